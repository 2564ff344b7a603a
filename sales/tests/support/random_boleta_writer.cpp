/*
 * Runs random steps of boleta work against the sale actions and checks the last-sale prices they
 * leave. A step starts a new boleta or picks a stored one, hands one change to the matching action
 * and copies the answer into the step it returns. Choices are drawn from one generator seeded by
 * the caller, so they hang on the seed and on what the store holds. Prices climb by one with each
 * priced line and so serve as a clock: the closing check reads a lower price as an earlier sale.
 */
#include "sales/tests/support/random_boleta_writer.h"

#include "sales/tests/support/boleta_test_data.h"

#include <map>

namespace vlm::test {

namespace {

// The highest price any stored line or last sale carries.
Real highestPrice(sales::SaleFiles& files)
{
    Real highest = 0;
    files.stock.det.set();
    while (files.stock.det.next())
        highest = std::max(highest, files.stock.det.rec.PRECIO);
    files.equ.set();
    while (files.equ.next())
        highest = std::max(highest, files.equ.rec.PRECIO);
    return highest;
}

} // namespace

std::string BoletaStep::describe() const
{
    // Indexed by `kind`, so the texts must keep the order of the enum's values.
    static const char* names[] = { "new boleta", "add", "change", "delete", "annul", "change date" };
    return std::string(names[kind]) + " " + std::to_string(nromov) + " line " + std::to_string(lineRecord) + " art "
        + std::to_string(line.ARTCOD) + " unit " + std::to_string(line.UNDCOD) + " q " + std::to_string(line.CANTID)
        + (done ? " done" : " not done") + (refusal.empty() ? "" : " (" + refusal + ")");
}

RandomBoletaWriter::RandomBoletaWriter(std::uint64_t seed, StdDate firstDay, int days)
    : random_(seed)
    , firstDay_(firstDay)
    , days_(days)
{
}

int RandomBoletaWriter::below(int n)
{
    // Gives 0 to n - 1; `n` must be above zero, since the remainder of a division by zero is
    // undefined.
    return static_cast<int>(random_() % static_cast<std::uint64_t>(n));
}

Real RandomBoletaWriter::nextPrice(sales::SaleFiles& files)
{
    // A negative price means the store has not been scanned yet; later calls only count on. With
    // 12 as the highest stored price the first line gets 13 and the next 14, and a refused line
    // still uses up its price.
    if (lastPrice_ < 0)
        lastPrice_ = highestPrice(files);
    return lastPrice_ += 1;
}

DetMov RandomBoletaWriter::randomLine(const CabMov& header)
{
    const Long article = sale::Articles[static_cast<std::size_t>(below(static_cast<int>(sale::Articles.size())))];
    const sale::Unit unit = sale::Units[static_cast<std::size_t>(below(static_cast<int>(sale::Units.size())))];
    // The price stays 0 here because the caller sets it, which keeps a number from being drawn for
    // a line that is not used.
    return saleLine(header, article, 1 + below(5), unit.code, 0, chance(20) ? "SI" : "NO");
}

bool RandomBoletaWriter::pickBoleta(sales::SaleFiles& files, CabMov& header)
{
    const Long last = lastMovement(files.stock);
    if (last == 0)
        return false;
    files.stock.walk.clear();
    files.stock.walk.rec.NROMOV = 1 + below(static_cast<int>(last));
    // A number with no header, or one of another document type, counts as a miss, which makes the
    // step a new boleta. Annulled boletas are not filtered out.
    if (!files.stock.walk.get("CabMov01") || files.stock.walk.rec.DOCCOD != "BV")
        return false;
    header = files.stock.walk.rec;
    return true;
}

bool RandomBoletaWriter::pickLine(sales::SaleFiles& files, const CabMov& header, std::int64_t& record)
{
    const auto lines = warehouse::linesOf(files.stock.det, header.NROMOV);
    if (lines.empty())
        return false;
    // Hands back the record's place, so that the caller can read the line into a handle of its
    // own.
    record = lines[static_cast<std::size_t>(below(static_cast<int>(lines.size())))].record;
    return true;
}

BoletaStep RandomBoletaWriter::step(sales::SaleFiles& files)
{
    BoletaStep s;
    CabMov h;
    const int roll = below(100);
    // Out of 100 rolls, 8 go to a new boleta, 42 to adding a line, 25 to changing one, 15 to
    // deleting one, 5 to a new date and 5 to annulling. Misses of the pick add to the new boletas.
    if (roll < 8 || !pickBoleta(files, h)) {
        s.kind = BoletaStep::NewBoleta;
        s.nromov = lastMovement(files.stock) + 1;
        s.date = firstDay_ + below(days_);
        files.stock.cab.rec = boleta(s.nromov, s.date);
        const Status added = files.stock.cab.add();
        s.done = added.isOk();
        if (!s.done)
            s.refusal = std::to_string(added.number()) + " " + added.message;
        return s;
    }
    s.nromov = h.NROMOV;
    if (roll < 50) {
        s.kind = BoletaStep::AddLine;
        s.line = randomLine(h);
        s.line.PRECIO = nextPrice(files);
        warehouse::valueLine(h, s.line);
        const warehouse::ActionResult r = sales::addSaleLine(files, s.line);
        s.done = r.done();
        s.refusal = r.refusal;
        s.lineRecord = r.lineRecord;
        // A line taken is reported as the action returned it; a refused one stays as it was asked.
        if (s.done)
            s.line = r.line;
        return s;
    }
    if (roll < 90) {
        const bool change = roll < 75;
        s.kind = change ? BoletaStep::ChangeLine : BoletaStep::DeleteLine;
        File<DetMov> target;
        // A boleta without lines, or a failed open or read, ends the step as not done with an
        // empty refusal, and no price is used up.
        if (!pickLine(files, h, s.lineRecord) || !target.open() || !warehouse::reread(target, s.lineRecord))
            return s;
        if (change) {
            // Half of the changes swap in a whole new line, which may move it to another article
            // or unit; the others keep the stored line. Both get a new quantity and price.
            target.rec = chance(50) ? randomLine(h) : target.rec;
            target.rec.CANTID = 1 + below(5);
            target.rec.PRECIO = nextPrice(files);
            warehouse::valueLine(h, target.rec);
            s.line = target.rec;
        }
        const warehouse::ActionResult r
            = change ? sales::changeSaleLine(files, target) : sales::deleteSaleLine(files, target);
        s.done = r.done();
        s.refusal = r.refusal;
        if (s.done && change)
            s.line = r.line;
        return s;
    }
    if (roll < 95) {
        s.kind = BoletaStep::ChangeDate;
        File<CabMov> target;
        target.rec.NROMOV = h.NROMOV;
        if (!target.open() || !target.get("CabMov01"))
            return s;
        // Taken before the date is altered, so that the action receives the header's state as
        // stored.
        const LinkSnapshot snapshot = RISNAP(target);
        target.rec.FECHA = s.date = firstDay_ + below(days_);
        const warehouse::ActionResult r = sales::changeSaleHeader(files, target, snapshot);
        s.done = r.done();
        s.refusal = r.refusal;
        return s;
    }
    s.kind = BoletaStep::Annul;
    // One day past the latest date a boleta can get here: with 30 days, boletas fall on offsets 0
    // to 29 and annulments on 30.
    s.date = firstDay_ + days_;
    const warehouse::ActionResult r = sales::annulSale(files, h.NROMOV, s.date);
    s.done = r.done();
    s.refusal = r.refusal;
    return s;
}

std::vector<std::string> lastSaleProblems()
{
    std::vector<std::string> problems;
    sales::SaleFiles files;
    if (Status s = files.open(); !s)
        return { "cannot open: " + s.message };
    std::map<std::pair<Long, Long>, Real> newest; // the highest price of a stored line of each unit
    files.stock.det.set();
    while (files.stock.det.next()) {
        const DetMov d = files.stock.det.rec;
        files.stock.walk.clear();
        files.stock.walk.rec.NROMOV = d.NROMOV;
        if (!files.stock.walk.get("CabMov01") || files.stock.walk.rec.DOCCOD != "BV")
            continue;
        Real& n = newest[{ d.ARTCOD, d.UNDCOD }];
        n = std::max(n, d.PRECIO);
    }
    files.equ.set();
    while (files.equ.next()) {
        const Equivale e = files.equ.rec;
        const auto found = newest.find({ e.ARTCOD, e.UNDCOD });
        // With no boleta line left for the unit there is nothing to compare, as when its lines
        // were deleted.
        if (found == newest.end())
            continue;
        const std::string pair = std::to_string(e.ARTCOD) + "/" + std::to_string(e.UNDCOD);
        // Only a lower price is a problem. With stored lines at 13 and 15, a last sale at 13 is
        // reported; if the line at 15 is deleted, a last sale still at 15 passes.
        if (e.PRECIO < found->second)
            problems.push_back("last sale of " + pair + " at " + std::to_string(e.PRECIO)
                + " is older than a stored line at " + std::to_string(found->second));
    }
    files.close();
    return problems;
}

} // namespace vlm::test
