/*
 * Plays random stock work on an open store, one action per step: headers, lines, annulments,
 * prints and rebuilds. A step picks an existing header, draws a number that chooses the action,
 * and carries it out through the warehouse functions or, for new and printed headers, by writing
 * the record itself. What was tried and how it ended comes back as a StockStep, which describe
 * turns into text. The choices share one seeded generator, so an added or removed draw changes the
 * steps after it.
 */
#include "warehouse/documents/tests/support/random_stock_writer.h"

#include "dictionary/movement_number.h"
#include "warehouse/documents/stock_rebuild.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <array>
#include <sstream>

namespace vlm::test {

namespace {

// Wraps the index round the table. A value listed twice is drawn twice as often, which is how the
// tables below set their weights.
template <class T, std::size_t N> const T& oneOf(const std::array<T, N>& values, int index)
{
    return values[static_cast<std::size_t>(index) % N];
}

} // namespace

std::string StockStep::describe() const
{
    // Indexed by kind, so the names must stay in the order of the kinds' values.
    static const char* names[]
        = { "new header", "add line", "change line", "delete line", "change header", "annul", "print", "rebuild" };
    std::ostringstream out;
    out << names[kind] << " of " << nromov;
    if (kind == AddLine || kind == ChangeLine)
        out << " (article " << line.ARTCOD << ", " << line.CANTID << " x " << line.EQUIVALENCIA << " @ " << line.PRECIO
            << ")";
    if (kind == ChangeHeader || kind == NewHeader)
        out << " (" << header.TIPMOV.str() << ", tra " << header.TRACOD << ", alm " << header.ALMCOD << ", "
            << header.DOCCOD.str() << ", day " << header.FECHA << ", " << header.MONCOD.str() << ")";
    // Three outcomes: done, refused with a reason, or failed when the action did not succeed and
    // left no reason.
    out << (done ? " done" : refusal.empty() ? " failed" : " refused");
    return out.str();
}

RandomStockWriter::RandomStockWriter(std::uint64_t seed, StdDate firstDay, int days)
    : random_(seed)
    , firstDay_(firstDay)
    , days_(days)
{
}

// Gives 0 to n - 1. n must be positive, as it is the divisor: an empty list has to be caught
// before the call.
int RandomStockWriter::below(int n)
{
    return static_cast<int>(random_() % static_cast<std::uint64_t>(n));
}

CabMov RandomStockWriter::randomHeader(Long nromov)
{
    static const std::array<const char*, 6> kinds { "INGRESO", "INGRESO", "SALIDA", "SALIDA", "SALIDA", "" };
    static const std::array<Long, 4> transactions { codes::Venta, codes::Compra, codes::Inventario, codes::Otra };
    static const std::array<const char*, 4> documents { "FA", "BV", "GR", "NI" };
    // The usual day runs from firstDay_ to firstDay_ + days_ - 1, so days_ must be at least 1.
    const StdDate day = chance(3) ? toStdDate(2000, 12, 31) : firstDay_ + below(days_);
    CabMov h = header(nromov, day, oneOf(kinds, below(6)), oneOf(transactions, below(4)), 1 + below(3),
        oneOf(documents, below(4)), 1 + below(4));
    if (chance(25)) {
        h.MONCOD = "ME";
        h.DOLVEN = chance(50) ? 3.333 : 2.95;
    }
    h.INCLUYE = chance(70) ? "SI" : "NO";
    h.P_DSCTO = chance(20) ? 10 : 0;
    return h;
}

DetMov RandomStockWriter::randomLine(const CabMov& h, Long article)
{
    // Half the draws give 1; the 0 makes lines whose quantity times factor is nothing.
    static const std::array<Real, 6> factors { 1, 1, 1, 12, 0.5, 0 };
    // Now and then a return: a negative line, which the line forms accept.
    static const std::array<Real, 13> quantities { 1, 2, 3, 2.999, 3.001, 0.001, 10, 0.25, 1.75, 5, 1.0005, -2, -0.25 };
    static const std::array<Real, 6> prices { 0, 1.5, 5, 7.35, 10.25, 118 };
    static const std::array<const char*, 5> marks { "NO", "NO", "NO", "SI", "" };
    return line(h, article, oneOf(quantities, below(13)), oneOf(prices, below(6)), oneOf(factors, below(6)),
        oneOf(marks, below(5)));
}

// Reads the last header for the highest number, draws a number from 1 to it, and takes the first
// header at or after that. With headers 1, 2 and 5, a draw of 3 lands on 5, so gaps do no harm.
// False when the store has no header.
bool RandomStockWriter::pickHeader(warehouse::StockFiles& files, CabMov& h, std::int64_t& record)
{
    files.walk.set("CabMov01");
    if (!files.walk.previous())
        return false;
    const Long last = files.walk.rec.NROMOV;
    // The buffer still holds the last header; cleared, it leaves only the drawn number to seek by.
    files.walk.clear();
    files.walk.rec.NROMOV = 1 + below(last);
    files.walk.setAtBuffer("CabMov01");
    if (!files.walk.next())
        return false;
    h = files.walk.rec;
    record = files.walk.currentRecord();
    return true;
}

bool RandomStockWriter::pickLine(warehouse::StockFiles& files, const CabMov& h, std::int64_t& record)
{
    const auto lines = warehouse::linesOf(files.det, h.NROMOV);
    if (lines.empty())
        return false;
    record = lines[static_cast<std::size_t>(below(static_cast<int>(lines.size())))].record;
    return true;
}

StockStep RandomStockWriter::step(warehouse::StockFiles& files, File<CCtaCte>& ccc, bool withRebuilds)
{
    StockStep s;
    // Rebuilds take 97 to 99, so drawing below 97 leaves them out without changing the other
    // ranges.
    const int pick = below(withRebuilds ? 100 : 97);
    CabMov picked;
    std::int64_t headerRecord = 0;
    const bool any = pickHeader(files, picked, headerRecord);
    s.nromov = picked.NROMOV;
    auto finish = [&](const warehouse::ActionResult& r) {
        s.done = r.done();
        s.refusal = r.refusal;
    };

    // With no header to work on, whatever was drawn becomes a new header.
    if (!any || pick < 15) {
        s.kind = StockStep::NewHeader;
        const MovementNumber n = nextMovementNumber(files.cab, ccc);
        s.nromov = n.number;
        s.header = randomHeader(n.number);
        files.cab.rec = s.header;
        // The header is added only if a number was obtained.
        s.done = n.status && files.cab.add();
    } else if (pick < 55 || (pick >= 91 && pick < 97)) {
        s.kind = StockStep::AddLine;
        s.line = randomLine(picked, 1 + below(4));
        const auto r = warehouse::addLine(files, s.line);
        s.lineRecord = r.lineRecord;
        finish(r);
    } else if (pick < 76) {
        s.kind = pick < 68 ? StockStep::ChangeLine : StockStep::DeleteLine;
        // A header without lines has nothing to change or delete, so the whole step is drawn
        // again, header included.
        if (!pickLine(files, picked, s.lineRecord))
            return step(files, ccc, withRebuilds);
        File<DetMov> target;
        target.open();
        warehouse::reread(target, s.lineRecord);
        if (s.kind == StockStep::DeleteLine) {
            finish(warehouse::deleteLine(files, target));
        } else {
            // Keeps the article or draws one of 1 to 4, so a change can also move the line to
            // another article.
            s.line = randomLine(picked, chance(60) ? target.rec.ARTCOD : 1 + below(4));
            target.rec = s.line;
            finish(warehouse::changeLine(files, target));
        }
    } else if (pick < 88) {
        s.kind = StockStep::ChangeHeader;
        File<CabMov> target;
        target.open();
        warehouse::reread(target, headerRecord);
        // Taken after the reread and before any field changes: changeHeader needs the header as it
        // was beside the new values in target.
        const LinkSnapshot snapshot = RISNAP(target);
        const CabMov fresh = randomHeader(picked.NROMOV);
        // One group of fields changes at a time; those drawn together, such as TRACOD with TIPMOV,
        // also change together.
        switch (below(5)) {
        case 0:
            target.rec.FECHA = fresh.FECHA;
            break;
        case 1:
            target.rec.ALMCOD = fresh.ALMCOD;
            break;
        case 2:
            target.rec.TRACOD = fresh.TRACOD;
            target.rec.TIPMOV = fresh.TIPMOV;
            break;
        case 3:
            target.rec.DOCCOD = fresh.DOCCOD;
            target.rec.NUMERO = fresh.NUMERO;
            break;
        default:
            target.rec.MONCOD = fresh.MONCOD;
            target.rec.DOLVEN = fresh.DOLVEN;
            target.rec.P_DSCTO = fresh.P_DSCTO;
        }
        s.header = target.rec;
        finish(warehouse::changeHeader(files, target, snapshot));
    } else if (pick < 90) {
        s.kind = StockStep::Annul;
        // Guides are annulled from their list printed or not.
        const auto lock
            = picked.DOCCOD == "GR" ? warehouse::HeaderLock::AnnulledOnly : warehouse::HeaderLock::PrintedOrAnnulled;
        // Dated the day after the latest day randomHeader can draw.
        finish(warehouse::annul(files, picked.NROMOV, firstDay_ + days_, lock));
    } else if (pick < 91) {
        s.kind = StockStep::Print;
        warehouse::reread(files.cab, headerRecord);
        files.cab.rec.IMPRESO = "SI";
        s.done = files.cab.put().isOk();
    } else {
        s.kind = StockStep::Rebuild;
        // Past every day used above, since a cutoff before the last movement is refused.
        s.cutoff = firstDay_ + days_ + 10;
        // The rebuild needs the balances to itself, so this writer's own handles close first and
        // open again afterwards, whether it succeeded or not.
        files.close();
        ccc.close();
        s.done = warehouse::rebuildBalances(s.cutoff, files.codes).done();
        files.open();
        ccc.open();
    }
    return s;
}

} // namespace vlm::test
