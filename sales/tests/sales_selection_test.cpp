// Which sales the sales queries report, and the monthly quantities per article.

#include "dictionary/engine/file.h"
#include "dictionary/pass_stopped.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/detmov.h"
#include "dictionary/records/kardex.h"
#include "dictionary/records/repalm01.h"
#include "dictionary/work_file_run.h"
#include "sales/admin/credit_note_rows.h"
#include "sales/admin/line_progress.h"
#include "sales/admin/monthly_sales.h"
#include "sales/admin/sales_report_rows.h"
#include "sales/admin/sales_selection.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace vlm::test {
namespace {

// Turns a day number into a date of March 2026, so ranges and documents built with it compare by
// day alone.
StdDate march(unsigned day)
{
    return toStdDate(2026, 3, day);
}

// Writes one record through a file opened just for this call, with fill setting the fields of its
// buffer. A failed ASSERT leaves only this function: the calling test is marked failed but runs on
// without the record.
template <class R, class Fill> void add(Fill fill)
{
    File<R> file;
    ASSERT_TRUE(file.open());
    fill(file.rec);
    ASSERT_TRUE(file.add());
}

// Tests fill this by position, so the order of the fields is part of every table below. Only
// annulled has a default and may be left off, which makes a document count as not annulled.
struct Header {
    Long nromov;
    StdDate date;
    const char* kind;
    Long transaction;
    const char* document;
    Long warehouse;
    // Real rather than Long, because the tests need contacts such as 57.5 that differ from 57 only
    // in the fraction.
    Real contact;
    const char* annulled = "NO";
};

// Also filled by position. Quantity counts units as sold and factor says how many base units each
// one holds: a quantity of 2 with a factor of 12 is 24 base units.
struct Line {
    Long nromov;
    const char* line;
    Long article;
    Long unit;
    Real quantity = 1;
    Real factor = 1;
};

// Writes nromov as both movement and document number, so documents of one day sort by number in
// the same order as by movement.
void addHeader(const Header& h)
{
    add<CabMov>([&](CabMov& c) {
        c.NROMOV = h.nromov;
        c.NUMERO = h.nromov;
        c.FECHA = h.date;
        c.TIPMOV = h.kind;
        c.TRACOD = h.transaction;
        c.DOCCOD = h.document;
        c.ALMCOD = h.warehouse;
        c.CONCOD = h.contact;
        c.FLGANU = h.annulled;
    });
}

// The line belongs to the header with the same nromov. Price and amounts are not set here, so the
// tests about money fill DetMov themselves.
void addLine(const Line& l)
{
    add<DetMov>([&](DetMov& d) {
        d.NROMOV = l.nromov;
        d.LINCOD = l.line;
        d.ARTCOD = l.article;
        d.UNDCOD = l.unit;
        d.CANTID = l.quantity;
        d.EQUIVALENCIA = l.factor;
    });
}

// "movement:article" of each line the selection hands over, in the order handed.
std::vector<std::string> selected(const sales::SalesSelection& selection)
{
    std::vector<std::string> out;
    // The callback answers ok each time, so the walk runs to its end and the list holds everything
    // the selection lets through.
    const Status walked = sales::walkSales(selection, [&](const CabMov& header, const DetMov& line) {
        out.push_back(std::to_string(header.NROMOV) + ":" + std::to_string(line.ARTCOD));
        return Status::ok();
    });
    // EXPECT and not ASSERT, since ASSERT returns without a value and cannot stand in a function
    // that returns a vector. After a failure the caller still gets what was collected.
    EXPECT_TRUE(walked) << walked.message;
    return out;
}

class SalesSelectionTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so the store exists before the first
    // record is added and goes away after the body ends.
    StockTestStore store_;
};

// Stopped at the second document, the walk hands over the first alone and answers the user's stop: not
// ok, and no file's error (90) that a window would warn of.
TEST_F(SalesSelectionTest, AWalkStoppedThroughItsProgressAnswersAStopNotAFilesError)
{
    // The headers get no lines, because walkSaleHeaders is expected to hand over documents by
    // their header alone.
    for (Long nromov = 1; nromov <= 3; ++nromov)
        addHeader({ nromov, march(nromov), "SALIDA", 1, "BV", 1, 57 });
    // The callback answers true to go on and false to stop. It goes on while the text lacks
    // "MOVIMIENTO 2 ", and the blank after the 2 keeps numbers such as 20 from matching.
    PassProgress stopsAtTheSecond(
        [](std::string_view what, int, int) { return what.find("MOVIMIENTO 2 ") == std::string_view::npos; });
    // The progress is passed by address, so it must outlive the walk. The document list keeps a
    // blank on both sides of the type.
    sales::SalesSelection selection = sales::bookedSales(march(1), march(31), " BV ", &stopsAtTheSecond);
    std::vector<Long> taken;
    const Status walked = sales::walkSaleHeaders(selection, [&](const CabMov& header) {
        taken.push_back(header.NROMOV);
        return Status::ok();
    });
    EXPECT_FALSE(walked);
    EXPECT_TRUE(wasStopped(walked));
    EXPECT_NE(walked.code, ErrorCode::FileSystemError);
    EXPECT_EQ(taken, std::vector<Long> { 1 });
}

TEST_F(SalesSelectionTest, EachFilterNarrowsTheSalesAndBlankOrZeroMeansAll)
{
    // Movement 1 is the plain sale. Number 2 differs in document, warehouse and contact, 5 in
    // transaction, and 10 in having transaction 0, so each filter below has something to keep and
    // something to drop.
    const Header headers[] = {
        { 1, march(1), "SALIDA", 1, "BV", 1, 57 },
        { 2, march(2), "SALIDA", 1, "FA", 2, 57.5 },
        { 3, march(2), "SALIDA", 1, "BV", 1, 58, "SI" }, // annulled
        { 4, march(2), "SALIDA", 1, "NC", 1, 57 }, // a substring of " BV FA " neither
        { 5, march(3), "SALIDA", 2, "BV", 1, 57 },
        { 6, march(3), "SALIDA", 1, "  ", 1, 57 }, // blank and one-letter types are in no list (D7)
        { 7, march(3), "SALIDA", 1, "V ", 1, 57 },
        { 8, march(3), "INGRESO", 0, "FA", 1, 57 }, // a purchase typed as a factura
        { 9, march(4), "SALIDA", 1, "BV", 1, 57 }, // the day after the range ends the reading
        { 10, march(3), "SALIDA", 0, "FA", 1, 57 },
    };
    for (const Header& h : headers)
        addHeader(h);
    // Movement 1 gets its FER line before its ABA line, yet the cases expect 1:20 ahead of 1:10:
    // the order handed over is not the order of adding.
    const Line lines[] = { { 1, "FER", 10, 1 }, { 1, "ABA", 20, 3 }, { 2, "FER", 10, 3 }, { 3, "FER", 10, 1 },
        { 4, "FER", 10, 1 }, { 5, "ABA", 20, 1 }, { 6, "FER", 10, 1 }, { 7, "FER", 10, 1 }, { 8, "FER", 30, 1 },
        { 9, "FER", 10, 1 }, { 10, "ABA", 40, 1 } };
    for (const Line& l : lines)
        addLine(l);

    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. Each one changes
        // a single field of the selection it is given.
        void (*narrow)(sales::SalesSelection&);
        std::vector<std::string> expected;
    };
    // With zeroTransactionIsAll off and transaction left at 0, only movement 10 remains: 8 also
    // has transaction 0 but is an INGRESO. Contact 57 drops movement 2, whose 57.5 is compared
    // with its fraction. Moving the end to March 4 brings in 9:10, so the last day belongs to the
    // range.
    const Case cases[] = {
        { "everything of the range", [](sales::SalesSelection&) {}, { "1:20", "1:10", "2:10", "5:20", "10:40" } },
        { "transaction 1", [](sales::SalesSelection& s) { s.transaction = 1; }, { "1:20", "1:10", "2:10" } },
        { "transaction 0 taken exactly", [](sales::SalesSelection& s) { s.zeroTransactionIsAll = false; },
            { "10:40" } },
        { "warehouse 2", [](sales::SalesSelection& s) { s.warehouse = 2; }, { "2:10" } },
        { "document FA", [](sales::SalesSelection& s) { s.document = "FA"; }, { "2:10", "10:40" } },
        { "document NC, which the list never holds", [](sales::SalesSelection& s) { s.document = "NC"; }, {} },
        { "contact 57, not 57.5", [](sales::SalesSelection& s) { s.contact = 57; },
            { "1:20", "1:10", "5:20", "10:40" } },
        { "line FER", [](sales::SalesSelection& s) { s.line = "FER"; }, { "1:10", "2:10" } },
        { "article 20", [](sales::SalesSelection& s) { s.article = 20; }, { "1:20", "5:20" } },
        { "unit 3", [](sales::SalesSelection& s) { s.unit = 3; }, { "1:20", "2:10" } },
        { "stock entries, padded", [](sales::SalesSelection& s) { s.movementKind = "INGRESO   "; }, { "8:30" } },
        { "the last day is kept", [](sales::SalesSelection& s) { s.to = march(4); },
            { "1:20", "1:10", "2:10", "5:20", "10:40", "9:10" } },
        { "one day", [](sales::SalesSelection& s) { s.from = march(3); }, { "5:20", "10:40" } },
        { "a start after the end", [](sales::SalesSelection& s) { s.from = march(4); }, {} },
    };
    for (const Case& c : cases) {
        // A new selection for each case, so that no filter carries over into the next one.
        sales::SalesSelection selection;
        selection.from = march(1);
        selection.to = march(3);
        // Runs after the dates are set, because some cases replace from or to.
        c.narrow(selection);
        EXPECT_EQ(selected(selection), c.expected) << c.name;
    }
}

// ---------------------------------------------------------------------------------------------------
// The sales report's rows

TEST_F(SalesSelectionTest, ALineInDollarsIsPricedAtTheDocumentsRateAndItsAmountWorkedOutAgain)
{
    // Dollars at 3.333: the price becomes 10 x 3.333 = 33.33 and the amount 3 x 33.33 = 99.99.
    add<CabMov>([](CabMov& c) {
        c.NROMOV = 1;
        c.FECHA = march(2);
        c.TIPMOV = "SALIDA";
        c.DOCCOD = "FA";
        c.SERIE = 2;
        c.NUMERO = 345;
        c.MONCOD = "ME";
        c.DOLVEN = 3.333;
    });
    add<CabMov>([](CabMov& c) {
        c.NROMOV = 2;
        c.FECHA = march(2);
        c.TIPMOV = "SALIDA";
        c.DOCCOD = "BV";
        c.NUMERO = 400; // after the factura in the order of date and number
        c.MONCOD = "MN";
    });
    add<DetMov>([](DetMov& d) {
        d.NROMOV = 1;
        d.ARTCOD = 10;
        d.CANTID = 3;
        d.PRECIO = 10;
        d.TOTAL = 30; // the line's own amount in dollars plays no part
    });
    add<DetMov>([](DetMov& d) {
        d.NROMOV = 2;
        d.ARTCOD = 20;
        d.CANTID = 3;
        d.PRECIO = 5;
        d.TOTAL = 14.99; // soles as entered
    });
    sales::SalesSelection selection;
    selection.from = march(1);
    selection.to = march(31);
    std::vector<sales::SoldLine> rows;
    ASSERT_TRUE(sales::collectSoldLines(selection, rows));
    // ASSERT, because the checks below index the rows and would read past the end of a shorter
    // vector.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_DOUBLE_EQ(rows[0].price, 33.33);
    EXPECT_DOUBLE_EQ(rows[0].total, 99.99);
    EXPECT_DOUBLE_EQ(rows[1].price, 5);
    // A document in soles keeps its entered amount, 14.99, although 3 x 5 would be 15.
    EXPECT_DOUBLE_EQ(rows[1].total, 14.99);
    const Kardex work = sales::workRow(rows[0]);
    // Ties the four numbers together to compare them in one check; the document type is text and
    // is checked apart.
    EXPECT_EQ(std::tie(work.NROMOV, work.SERIE, work.NUMERO, work.ARTCOD), std::make_tuple(1, 2, 345, 10));
    EXPECT_EQ(work.DOCCOD.str(), "FA");
    // In the work row the quantity goes to PIEZAS and the price in soles to COSTO.
    EXPECT_DOUBLE_EQ(work.PIEZAS, 3);
    EXPECT_DOUBLE_EQ(work.COSTO, 33.33);
    EXPECT_EQ(work.CONCOD, 0);
}

TEST_F(SalesSelectionTest, ADocumentsSummaryAddsTheSolesOfTheLinesKeptOnly)
{
    // The fraction .9 shows how the client number is formed: cutting it gives 57, rounding would
    // give 58.
    addHeader({ 1, march(2), "SALIDA", 1, "FA", 1, 57.9 });
    addHeader({ 2, march(2), "SALIDA", 1, "BV", 1, 58 });
    // Fills TOTSOL, the amount this summary adds up, which addLine leaves unset.
    const auto line = [](Long nromov, const char* code, Real soles) {
        add<DetMov>([&](DetMov& d) {
            d.NROMOV = nromov;
            d.LINCOD = code;
            d.ARTCOD = 10;
            d.TOTSOL = soles;
        });
    };
    line(1, "FER", 10.25);
    line(1, "ABA", 5);
    line(1, "FER", 1.5);
    line(2, "ABA", 7); // no line kept: no row
    sales::SalesSelection selection;
    selection.from = march(1);
    selection.to = march(31);
    selection.line = "FER";
    std::vector<sales::SoldTotal> rows;
    ASSERT_TRUE(sales::collectSoldTotals(selection, rows));
    ASSERT_EQ(rows.size(), 1u);
    // 10.25 + 1.5 from the two FER lines; the 5 sold under ABA in the same document stays out.
    EXPECT_DOUBLE_EQ(rows[0].total, 11.75);
    EXPECT_EQ(rows[0].client, 57);
    const Kardex work = sales::workRow(rows[0]);
    EXPECT_EQ(work.CONCOD, 57);
    EXPECT_DOUBLE_EQ(work.TOTAL, 11.75);
    // A summary row stands for a whole document, so it names no article.
    EXPECT_EQ(work.ARTCOD, 0);
}

// ---------------------------------------------------------------------------------------------------
// Credit notes

TEST(CreditNoteRows, TheCorrectedDocumentKeepsItsTypesBlanksAndLeadingZeros)
{
    struct Case {
        const char* type;
        Long series;
        Long number;
        const char* written;
    };
    // The type is padded to two places, the series to three digits and the number to seven. An
    // empty type therefore still takes its places, and "B" is followed by two blanks: one of
    // padding and the separator.
    const Case cases[] = { { "FA", 2, 345, "FA 002-0000345" }, { "", 0, 0, "   000-0000000" },
        { "B", 12, 1234567, "B  012-1234567" } };
    for (const Case& c : cases) {
        // The record is filled in memory only, so this test needs no store and no file.
        CabMov note;
        note.REFCOD = c.type;
        note.REFSER = c.series;
        note.REFNUM = c.number;
        EXPECT_EQ(sales::correctedDocument(note), c.written);
    }
}

TEST_F(SalesSelectionTest, EachNoteOfTheRangeGivesItsStoredTotalAndItsLinesGoInSoles)
{
    // Every note shares the rate 3.5, the client 57.9 and the corrected document FA 1-77. TIPMOV
    // stays unset, and the notes are found all the same.
    const auto note = [](Long nromov, const char* type, const char* annulled, const char* currency, Real total) {
        add<CabMov>([&](CabMov& c) {
            c.NROMOV = nromov;
            c.NUMERO = nromov;
            c.FECHA = march(2);
            c.DOCCOD = type;
            c.FLGANU = annulled;
            c.MONCOD = currency;
            c.DOLVEN = 3.5;
            c.TOTAL = total;
            c.CONCOD = 57.9;
            c.REFCOD = "FA";
            c.REFSER = 1;
            c.REFNUM = 77;
        });
    };
    note(1, "NC", "NO", "ME", 20.02); // in dollars: its total as stored
    note(2, "NC", "SI", "MN", 5); // annulled
    note(3, "BV", "NO", "MN", 9); // not a note
    note(4, "NC", "NO", "MN", 3); // without lines: a summary row all the same
    // The only line of the test, belonging to note 1. Its TOTAL is left unset, so the amount in
    // soles has to come from quantity, price and rate.
    add<DetMov>([](DetMov& d) {
        d.NROMOV = 1;
        d.ARTCOD = 10;
        d.CANTID = 2;
        d.PRECIO = 10.01;
    });
    const sales::SalesSelection selection = sales::creditNoteSelection(march(1), march(31), 0, 0, 57);
    std::vector<sales::CreditNoteTotal> totals;
    ASSERT_TRUE(sales::collectCreditNoteTotals(selection, totals));
    ASSERT_EQ(totals.size(), 0u) << "the client is 57.9, not 57";
    // A client of 0 asks for all clients, so notes 1 and 4 now appear; 2 is annulled and 3 is a
    // BV.
    ASSERT_TRUE(sales::collectCreditNoteTotals(sales::creditNoteSelection(march(1), march(31), 0, 0, 0), totals));
    ASSERT_EQ(totals.size(), 2u);
    // Still 20.02 in dollars: the summary does not apply the rate that the lines further down are
    // multiplied by.
    EXPECT_DOUBLE_EQ(totals[0].total, 20.02);
    EXPECT_EQ(totals[0].client, 57);
    const Kardex work = sales::workRow(totals[0]);
    EXPECT_EQ(work.LINEA2.str(), "FA 001-0000077");
    EXPECT_EQ(work.CONCOD, 57);
    EXPECT_DOUBLE_EQ(work.TOTAL, 20.02);
    EXPECT_EQ(totals[1].document.movement, 4);

    std::vector<sales::SoldLine> lines;
    ASSERT_TRUE(sales::collectSoldLines(sales::creditNoteSelection(march(1), march(31), 0, 0, 0), lines));
    // Note 4 has a summary row but no line, so only the line of note 1 comes back.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_DOUBLE_EQ(lines[0].price, 35.04); // 10.01 x 3.5 = 35.035, rounded half away from zero
    // The amount is worked out from the rounded price, 2 x 35.04 = 70.08. Multiplying first, 2 x
    // 35.035, would give 70.07.
    EXPECT_DOUBLE_EQ(lines[0].total, 70.08);
}

// ---------------------------------------------------------------------------------------------------
// Monthly quantities

class MonthlySalesTest : public SalesSelectionTest {
protected:
    // Puts a line code in the list that decides which sales are counted. A test that adds none
    // gets no rows at all.
    static void listLine(const char* code)
    {
        add<RepAlm01>([&](RepAlm01& r) { r.LINCOD = code; });
    }
    // The line and unit given here are the article's own, and these are what its monthly row
    // shows, even when the sale was made under another line.
    static void article(Long code, const char* line, Long unit)
    {
        add<Articulo>([&](Articulo& a) {
            a.ARTCOD = code;
            a.LINCOD = line;
            a.UNDCOD = unit;
        });
    }
    // Only the range and the transaction vary between callers. A failed collection is reported
    // through EXPECT and the rows gathered so far are still returned.
    static std::vector<sales::ArticleMonths> monthly(StdDate from, StdDate to, Long transaction = 1)
    {
        std::vector<sales::ArticleMonths> rows;
        const Status collected
            = sales::collectMonthlySales(sales::monthlySelection(from, to, 0, "", 0, transaction), rows);
        EXPECT_TRUE(collected) << collected.message;
        return rows;
    }
};

TEST_F(MonthlySalesTest, ALineCountsInBaseUnitsIntoItsMonthWhenTheLineItWasSoldUnderIsListed)
{
    listLine("fer"); // the list ignores case
    article(10, "FER", 1);
    article(20, "ABA", 2);
    article(30, "FER", 1);
    addHeader({ 1, march(5), "SALIDA", 1, "BV", 1, 0 });
    addLine({ 1, "FER", 10, 1, 2, 12 }); // two boxes of twelve
    addLine({ 1, "FER", 20, 2, 1.5, 1 }); // sold under FER: counted, in its own line ABA
    addLine({ 1, "OLD", 30, 1, 7, 1 }); // sold under a line no longer listed: not counted
    addLine({ 1, "FER", 40, 1, 3, 0 }); // a factor of 0 adds nothing, a gone article has no line
    addHeader({ 2, toStdDate(2026, 1, 31), "SALIDA", 1, "FA", 1, 0 });
    addLine({ 2, "FER", 10, 1, 1, 1 });
    addHeader({ 3, march(6), "SALIDA", 0, "FA", 1, 0 }); // another transaction
    addLine({ 3, "FER", 10, 1, 100, 1 });

    const std::vector<sales::ArticleMonths> rows = monthly(toStdDate(2026, 1, 1), toStdDate(2026, 12, 31));
    // Articles 10, 20 and 40. Article 30 was sold only under OLD, so it gets no row.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].article, 10);
    // months counts from 0: the January sale is in months[0] and the March one in months[2]. The
    // 100 of movement 3 would show here if transaction 0 were let through.
    EXPECT_DOUBLE_EQ(rows[0].months[0], 1);
    EXPECT_DOUBLE_EQ(rows[0].months[2], 24);
    EXPECT_DOUBLE_EQ(rows[0].total, 25);
    EXPECT_EQ(rows[1].line.str(), "ABA");
    EXPECT_EQ(rows[1].unit, 2);
    EXPECT_DOUBLE_EQ(rows[1].months[2], 1.5);
    // A line that adds nothing still gives its article a row: 3 x 0 leaves the total at 0.
    EXPECT_EQ(rows[2].article, 40);
    EXPECT_TRUE(rows[2].line.blank());
    EXPECT_DOUBLE_EQ(rows[2].total, 0);

    const Kardex work = sales::workRow(rows[0]);
    // ENECAN takes months[0], MARCAN takes months[2], and SALIDA takes the total of the row.
    EXPECT_DOUBLE_EQ(work.ENECAN, 1);
    EXPECT_DOUBLE_EQ(work.MARCAN, 24);
    EXPECT_DOUBLE_EQ(work.DICCAN, 0);
    EXPECT_DOUBLE_EQ(work.SALIDA, 25);
    EXPECT_EQ(work.LINCOD.str(), "FER");
    // The row covers the whole range, so it carries no date of its own.
    EXPECT_EQ(work.FECHA, 0);
}

TEST_F(MonthlySalesTest, TheRunPutsOneRowPerArticleInTheWorkFile)
{
    listLine("FER");
    article(10, "FER", 1);
    addHeader({ 1, march(5), "SALIDA", 1, "BV", 1, 0 });
    addLine({ 1, "FER", 10, 1, 2, 12 });
    addLine({ 1, "FER", 10, 1, 1, 1 });
    // Declared outside the block because the run holds its address, and because the rows are read
    // from it after the run has ended.
    File<Kardex> work;
    {
        // The block ends the run before the work file is opened again for reading.
        WorkFileRun run({ &work });
        const Status filled
            = sales::fillMonthlySalesWorkFile(run, work, sales::monthlySelection(march(1), march(31), 0, "", 0, 1));
        ASSERT_TRUE(filled) << filled.message;
    }
    ASSERT_TRUE(work.open());
    // Starts the reading at the beginning; next() then loads one row at a time into rec and
    // answers false when none is left.
    work.set();
    std::vector<Kardex> rows;
    while (work.next())
        rows.push_back(work.rec);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].ARTCOD, 10);
    // Both lines of article 10 fall into one row: 2 x 12 + 1 x 1 = 25.
    EXPECT_DOUBLE_EQ(rows[0].MARCAN, 25);
    EXPECT_DOUBLE_EQ(rows[0].SALIDA, 25);
}

TEST_F(MonthlySalesTest, AnEmptyListCountsNothing)
{
    // The article and its sale are in place and only the list is missing, so an empty result can
    // come from nothing else.
    article(10, "FER", 1);
    addHeader({ 1, march(5), "SALIDA", 1, "BV", 1, 0 });
    addLine({ 1, "FER", 10, 1, 2, 1 });
    EXPECT_TRUE(monthly(march(1), march(31)).empty());
}

TEST_F(MonthlySalesTest, RandomSalesGiveTheMonthsAnIndependentSumGives)
{
    listLine("FER");
    listLine("ABA");
    for (Long code = 1; code <= 6; ++code)
        article(code, code % 2 ? "FER" : "ABA", 1);
    // The fixed seed gives the same sequence on every run, so a failure can be repeated. Adding,
    // removing or reordering a draw changes all the data after it.
    std::mt19937 random(641);
    std::map<std::pair<Long, int>, Real> expected; // (article, month) -> quantity
    // XXX is never listed and NC is not a sale, so both lists contain a value that must be left
    // out.
    const char* lineCodes[] = { "FER", "ABA", "XXX" };
    const char* documents[] = { "BV", "FA", "NC" };
    // The files are opened once and kept open for all 60 movements, where add would reopen them
    // for every record.
    File<CabMov> cab;
    File<DetMov> det;
    ASSERT_TRUE(cab.open());
    ASSERT_TRUE(det.open());
    for (Long nromov = 1; nromov <= 60; ++nromov) {
        const unsigned month = 1 + random() % 12;
        const char* document = documents[random() % 3];
        const bool annulled = random() % 10 == 0;
        // Empties the buffer so that nothing of the previous movement stays in fields not set
        // below.
        cab.clear();
        cab.rec.NROMOV = nromov;
        cab.rec.NUMERO = nromov;
        // Days run from 1 to 28, which exist in every month.
        cab.rec.FECHA = toStdDate(2025, month, 1 + random() % 28);
        cab.rec.TIPMOV = "SALIDA";
        cab.rec.TRACOD = 1;
        cab.rec.DOCCOD = document;
        cab.rec.FLGANU = annulled ? "SI" : "NO";
        ASSERT_TRUE(cab.add());
        // Draws 0 to 3 lines once, before the loop; a draw inside the condition would change the
        // limit at every step.
        for (int l = 0, lines = static_cast<int>(random() % 4); l < lines; ++l) {
            // A braced list is evaluated from left to right, so the order of the draws is fixed.
            // Quantities are quarters from 0 to 12.25, and the factor runs from 1 to 3.
            const Line line { nromov, lineCodes[random() % 3], Long(1 + random() % 6), 1, Real(random() % 50) / 4,
                Real(1 + random() % 3) };
            det.clear();
            det.rec.NROMOV = line.nromov;
            det.rec.LINCOD = line.line;
            det.rec.ARTCOD = line.article;
            det.rec.UNDCOD = line.unit;
            det.rec.CANTID = line.quantity;
            det.rec.EQUIVALENCIA = line.factor;
            ASSERT_TRUE(det.add());
            // States the counting rules without the code under test: not annulled, not a credit
            // note, and sold under a listed line. The article's own line plays no part.
            if (!annulled && std::string(document) != "NC" && std::string(line.line) != "XXX")
                expected[{ line.article, static_cast<int>(month) }] += line.quantity * line.factor;
        }
    }
    const std::vector<sales::ArticleMonths> rows = monthly(toStdDate(2025, 1, 1), toStdDate(2025, 12, 31));
    std::map<std::pair<Long, int>, Real> got;
    for (const sales::ArticleMonths& row : rows) {
        Real sum = 0;
        for (int month = 1; month <= 12; ++month) {
            // Months without sales are skipped, so that got holds only quantities other than zero,
            // like expected once its zeros are erased.
            if (row.months[month - 1] != 0)
                got[{ row.article, month }] = row.months[month - 1];
            sum += row.months[month - 1];
        }
        EXPECT_NEAR(sum, row.total, 1e-9) << "article " << row.article;
    }
    // A drawn quantity of 0 can leave an entry of 0 in expected. erase returns the next iterator,
    // so the loop goes on safely past the removed entry.
    for (auto it = expected.begin(); it != expected.end();)
        it = it->second == 0 ? expected.erase(it) : std::next(it);
    // Must come before the loop, because got[key] inserts a 0 for a missing key. With equal sizes,
    // any key that differs shows up there as 0 against a quantity that is not.
    ASSERT_EQ(got.size(), expected.size());
    for (const auto& [key, quantity] : expected)
        EXPECT_NEAR(got[key], quantity, 1e-9) << "article " << key.first << ", month " << key.second;
}

// ---------------------------------------------------------------------------------------------------
// Progress against each article's objective

TEST(LineProgress, ThePercentageStandsAboveOrBelowTheObjective)
{
    struct Case {
        const char* name;
        Real sold;
        Real objective;
        Real percentage;
    };
    // The result is the difference from the objective as a share of it: (120 - 100) / 100 gives
    // 20, and (-10 - 100) / 100 gives -110. An objective of 0 answers 0, as there is nothing to
    // divide by.
    const Case cases[] = {
        { "120 sold on 100", 120, 100, 20 },
        { "nothing sold on 100", 0, 100, -100 },
        { "the objective met", 100, 100, 0 },
        { "no objective", 50, 0, 0 },
        { "a return beyond the sales", -10, 100, -110 },
    };
    for (const Case& c : cases) {
        const Real percentage = sales::progressPercentage(c.sold, c.objective);
        EXPECT_DOUBLE_EQ(percentage, c.percentage) << c.name;
        // Needs its own check, because -0.0 equals 0 and passes the comparison above; only the
        // sign bit tells them apart.
        EXPECT_FALSE(std::signbit(percentage) && percentage == 0) << c.name << ": a negative zero prints -0.00";
    }
}

TEST_F(MonthlySalesTest, EachArticlesProgressCountsFromItsFirstLine)
{
    listLine("FER");
    add<Articulo>([](Articulo& a) {
        a.ARTCOD = 10;
        a.ARTNOM = "ALICATE";
        a.LINCOD = "FER";
        a.UNDCOD = 1;
        a.ARTSTKMAX = 100;
    });
    // This article has no line of its own, yet its sale counts because it was made under the
    // listed FER.
    add<Articulo>([](Articulo& a) {
        a.ARTCOD = 20;
        a.ARTNOM = "BROCA";
        a.UNDCOD = 1;
        a.ARTSTKMAX = 100;
    });
    addHeader({ 1, march(5), "SALIDA", 1, "BV", 1, 0 });
    addLine({ 1, "FER", 10, 1, 10, 12 }); // 120 on 100 at once
    addLine({ 1, "FER", 20, 1, 5, 0 }); // a factor of 0 adds nothing
    addLine({ 1, "FER", 30, 1, 4, 1 }); // an article that is gone has no objective
    std::vector<sales::ArticleProgress> rows;
    const Status collected
        = sales::collectLineProgress(sales::monthlySelection(march(1), march(31), 0, "", 0, 1), rows);
    ASSERT_TRUE(collected) << collected.message;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_DOUBLE_EQ(rows[0].percentage, 20);
    EXPECT_EQ(rows[0].name.str(), "ALICATE");
    EXPECT_DOUBLE_EQ(rows[1].sold, 0);
    // Nothing sold on an objective of 100 stands a full 100 percent below it.
    EXPECT_DOUBLE_EQ(rows[1].percentage, -100);
    EXPECT_DOUBLE_EQ(rows[2].sold, 4);
    // With the article gone the objective is 0, so the 4 sold give a percentage of 0.
    EXPECT_DOUBLE_EQ(rows[2].percentage, 0);
    const Kardex work = sales::workRow(rows[0]);
    EXPECT_EQ(work.ARTNOM.str(), "ALICATE");
    EXPECT_DOUBLE_EQ(work.SALIDA, 120);
    // SALDO carries the objective, next to the quantity sold in SALIDA.
    EXPECT_DOUBLE_EQ(work.SALDO, 100);
    EXPECT_DOUBLE_EQ(work.PORCENTAJE, 20);
    // Stays blank even though article 10 belongs to FER: the progress row does not pass the line
    // on.
    EXPECT_TRUE(work.LINCOD.blank());
}

TEST(MonthlySalesRange, OnlyAForwardRangeInsideOneYearIsReported)
{
    struct Case {
        const char* name;
        StdDate from;
        StdDate to;
        bool allowed;
    };
    // Both ends belong to the range, so a single day is valid. The first case spans less than a
    // month and is still refused, because it is the change of year that counts and not the length.
    const Case cases[] = {
        { "across a new year", toStdDate(2016, 12, 15), toStdDate(2017, 1, 10), false },
        { "a start after the end", toStdDate(2017, 3, 2), toStdDate(2017, 3, 1), false },
        { "one day", toStdDate(2017, 3, 1), toStdDate(2017, 3, 1), true },
        { "the whole year", toStdDate(2017, 1, 1), toStdDate(2017, 12, 31), true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(sales::monthlyRangeAllowed(c.from, c.to), c.allowed) << c.name;
}

} // namespace
} // namespace vlm::test
