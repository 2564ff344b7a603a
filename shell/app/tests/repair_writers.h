#pragma once

#include "dictionary/records/cabmov.h"
#include "dictionary/records/detmov.h"
#include "dictionary/records/estado.h"
#include "dictionary/records/krdexmes.h"
#include "shell/app/tools/document_tools.h"
#include "shell/app/windows/typed_movement_store.h"
#include "warehouse/documents/stock_files.h"
#include "warehouse/documents/tests/support/stock_test_store.h"
#include "warehouse/queries/movement_cards.h"
#include "warehouse/queries/query_marks.h"
#include "warehouse/queries/valued_kardex.h"

#include <gtest/gtest.h>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

namespace vlm::test {

// The writers that change movements without the postings: the record editors (through the store their
// forms write with) and "Borrar Compras Temporales". A line moved under another header comes last: the
// random history of the replay draws from the others.
enum class Repair {
    LineQuantity,
    LineCost,
    LineAdded,
    LineDeleted,
    HeaderDate,
    HeaderWarehouse,
    DeleteMovement,
    LineMoved
};

inline const char* repairName(Repair repair)
{
    switch (repair) {
    case Repair::LineQuantity:
        return "the line editor's quantity";
    case Repair::LineCost:
        return "the line editor's cost";
    case Repair::LineAdded:
        return "a line added in the line editor";
    case Repair::LineDeleted:
        return "a line deleted in the line editor";
    case Repair::HeaderDate:
        return "the header editor's date";
    case Repair::HeaderWarehouse:
        return "the header editor's warehouse";
    case Repair::DeleteMovement:
        return "Borrar Compras Temporales";
    case Repair::LineMoved:
        return "a line moved under another header in the line editor";
    }
    return "";
}

// What a repair aims at and types: the movement and the first line of it, a quantity, a total, a date
// (a header's, or the one a clerk types on a line added: its header's when none), a warehouse, an
// article and the movement a line is moved under, each used by the repairs that type it.
struct RepairTyped {
    Long nromov = 0;
    double quantity = 0;
    Real total = 0;
    StdDate date = 0;
    Long warehouse = 0;
    Long article = 0;
    Long movedTo = 0;
};

inline std::int64_t firstLineOf(Long nromov)
{
    File<DetMov> det;
    EXPECT_TRUE(det.open());
    const auto lines = warehouse::linesOf(det, nromov);
    return lines.empty() ? 0 : lines.front().record;
}

// A line written through the line editor's store: read, snapshot, `edit`, written.
template <class Edit> bool onLineAsTheEditorWrites(std::int64_t record, Edit edit)
{
    File<DetMov> det;
    EXPECT_TRUE(det.open());
    if (record == 0 || !warehouse::reread(det, record))
        return false;
    TypedMovementStore store(det);
    store.snapshot();
    edit(det.rec);
    return store.update().done();
}

template <class Edit> bool onHeaderAsTheEditorWrites(Long nromov, Edit edit)
{
    File<CabMov> cab;
    EXPECT_TRUE(cab.open());
    cab.rec.NROMOV = nromov;
    if (!cab.get("CabMov01"))
        return false;
    TypedMovementStore store(cab);
    store.snapshot();
    edit(cab.rec);
    return store.update().done();
}

// Makes the repair; whether it wrote.
inline bool repair(Repair kind, const RepairTyped& typed)
{
    switch (kind) {
    case Repair::LineQuantity:
        return onLineAsTheEditorWrites(firstLineOf(typed.nromov), [&](DetMov& l) { l.CANTID = typed.quantity; });
    case Repair::LineCost:
        return onLineAsTheEditorWrites(firstLineOf(typed.nromov), [&](DetMov& l) {
            l.TOTAL = typed.total;
            l.TOTSOL = typed.total;
        });
    case Repair::LineAdded: {
        File<DetMov> det;
        EXPECT_TRUE(det.open());
        const CabMov header = storedHeader(typed.nromov);
        det.rec = line(header, typed.article, typed.quantity, typed.total);
        det.rec.NROMOV = typed.nromov;
        det.rec.FECHA = typed.date != 0 ? typed.date : header.FECHA; // as the clerk types it "for the reports"
        TypedMovementStore store(det);
        return store.add().isOk();
    }
    case Repair::LineDeleted: {
        File<DetMov> det;
        EXPECT_TRUE(det.open());
        const std::int64_t record = firstLineOf(typed.nromov);
        if (record == 0 || !warehouse::reread(det, record))
            return false;
        TypedMovementStore store(det);
        return store.erase().done();
    }
    case Repair::LineMoved: // its date left as it stood
        return onLineAsTheEditorWrites(firstLineOf(typed.nromov), [&](DetMov& l) { l.NROMOV = typed.movedTo; });
    case Repair::HeaderDate:
        return onHeaderAsTheEditorWrites(typed.nromov, [&](CabMov& h) { h.FECHA = typed.date; });
    case Repair::HeaderWarehouse:
        return onHeaderAsTheEditorWrites(typed.nromov, [&](CabMov& h) { h.ALMCOD = typed.warehouse; });
    case Repair::DeleteMovement: {
        File<CabMov> cab;
        File<DetMov> det;
        EXPECT_TRUE(cab.open());
        EXPECT_TRUE(det.open());
        const Long numbers[] = { typed.nromov, 0, 0, 0, 0 };
        const tools::PassReport report = tools::deleteMovements(cab, det, numbers);
        return report.complete() && report.written == 1;
    }
    }
    return false;
}

// A card run as the daily cards' window makes it: the lines dated, the store marked, the run's marks
// written.
inline void cardRun(Long almcod, StdDate day)
{
    std::vector<warehouse::ArticleCard> cards;
    warehouse::RunMarks marks;
    ASSERT_TRUE(warehouse::dailyMovements({ almcod, day, day, testCodes() }, cards, marks));
    warehouse::MarksWritten written;
    ASSERT_TRUE(warehouse::writeRunMarks(marks, written));
}

// A figure as the comparison reads it: a zero reached from below by one road and from above by the
// other is the same zero, which a stream would write as "-0" and "0".
inline double cardFigure(double figure)
{
    return figure == 0 ? 0.0 : figure;
}

inline std::string kardexText(const warehouse::ValuedKardex& kardex)
{
    std::ostringstream out;
    out << std::setprecision(12);
    const auto figures = [&out](const warehouse::KardexFigures& f) {
        out << " in " << cardFigure(f.in) << " out " << cardFigure(f.out) << " stock " << cardFigure(f.stock)
            << " cost " << cardFigure(f.cost) << " value " << cardFigure(f.value) << "\n";
    };
    for (const auto& o : kardex.openings) {
        out << "A " << o.article << (o.inRange ? " moved" : " still");
        figures(o.figures);
    }
    for (const auto& m : kardex.movements) {
        out << "D " << m.article << " " << m.movement << "@" << m.date << " " << cardFigure(m.pieces) << " at "
            << cardFigure(m.unitCost) << " = " << cardFigure(m.total) << ", +" << cardFigure(m.in) << " -"
            << cardFigure(m.out) << ";";
        figures(m.after);
    }
    for (const auto& c : kardex.closings) {
        out << "R " << c.article;
        figures(c.figures);
    }
    return out.str();
}

// An article's kardex in a warehouse over a range, every figure.
inline std::string articleKardex(Long almcod, Long article, StdDate from, StdDate to)
{
    warehouse::KardexSelection selection { almcod, {}, article, from, to, testCodes() };
    warehouse::ValuedKardex kardex;
    EXPECT_TRUE(warehouse::valuedKardex(selection, kardex));
    return kardexText(kardex);
}

// A warehouse's daily cards over a range, every figure, one card to a line.
inline std::string dailyCards(Long almcod, StdDate from, StdDate to)
{
    std::vector<warehouse::ArticleCard> cards;
    warehouse::RunMarks marks;
    EXPECT_TRUE(warehouse::dailyMovements({ almcod, from, to, testCodes() }, cards, marks));
    std::ostringstream out;
    out << std::setprecision(12);
    for (const auto& card : cards) {
        out << card.article << ": opening " << cardFigure(card.opening) << (card.inRange ? " moved" : " still")
            << ", in " << cardFigure(card.in) << ", out " << cardFigure(card.out) << ", closing "
            << cardFigure(card.closing) << ";";
        for (const auto& m : card.movements)
            out << " " << m.movement << "@" << m.date << " +" << cardFigure(m.in) << " -" << cardFigure(m.out) << " ="
                << cardFigure(m.stock);
        out << "\n";
    }
    return out.str();
}

inline std::vector<KrdexMes> keptMonthEnds()
{
    std::vector<KrdexMes> kept;
    File<KrdexMes> krm;
    EXPECT_TRUE(krm.open());
    krm.set("KrdexM01");
    while (krm.next())
        kept.push_back(krm.rec);
    return kept;
}

// What `query` answers from every pair's first movement: the month ends taken out while it runs and put
// back as they were after.
template <class Query> auto fromFirstMovements(Query query)
{
    const std::vector<KrdexMes> kept = keptMonthEnds();
    {
        File<KrdexMes> krm;
        EXPECT_TRUE(krm.open());
        krm.set();
        while (krm.next())
            EXPECT_TRUE(krm.remove());
    }
    auto answer = query();
    File<KrdexMes> krm;
    EXPECT_TRUE(krm.open());
    for (const KrdexMes& end : kept) {
        krm.rec = end;
        EXPECT_TRUE(krm.add());
    }
    return answer;
}

// What `query` answers walking every header from the first day, as in a store whose lines' dates nobody
// vouches for: the store's lines-dated mark taken out while it runs and put back after.
template <class Query> auto byHeaders(Query query)
{
    File<Estado> est;
    EXPECT_TRUE(est.open());
    est.clear();
    est.rec.MARCA = "FECHAS DE LINEAS";
    EXPECT_TRUE(est.get("Estado01"));
    const Estado mark = est.rec;
    EXPECT_TRUE(est.remove());
    auto answer = query();
    est.rec = mark;
    EXPECT_TRUE(est.add());
    return answer;
}

} // namespace vlm::test
