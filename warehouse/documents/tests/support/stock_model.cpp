/*
 * Keeps its own picture of the stock documents and compares a store with it. StockModel::apply
 * mirrors each completed step in docs_, and balances and openTotals work everything out again from
 * there at each call, so no figure is carried from step to step. For balances, counts picks the
 * documents, a sort puts their lines in replay order, and value and replay work each line in.
 * modelDifferences then sets the results beside the stored records. Ask refusalFor before applying
 * the same step, since apply changes the flags it reads.
 */
#include "warehouse/documents/tests/support/stock_model.h"

#include "dictionary/rounding.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <sstream>

namespace vlm::test {

// Keeps the last six steps: the seventh pushes out the first.
void RecentSteps::add(std::string step)
{
    steps_.push_back(std::move(step));
    if (steps_.size() > 6)
        steps_.pop_front();
}

std::string RecentSteps::text() const
{
    std::string out;
    // The line break comes before each step, so the text can follow straight on a failure message,
    // and it is empty when there are no steps.
    for (const std::string& step : steps_)
        out += "\n  " + step;
    return out;
}

std::vector<std::uint64_t> replaySeeds(std::vector<std::uint64_t> fixed)
{
    // VELMOR_REPLAY_FIRST_SEED makes the seeds tried more those from it on, to try again a run's.
    const char* first = std::getenv("VELMOR_REPLAY_FIRST_SEED");
    // Counting from the time in thousands gives runs started in different seconds separate seeds,
    // up to 1000 each. With n = 3 at second 5 the seeds would be 5000, 5001 and 5002. The first
    // seed has no effect unless VELMOR_REPLAY_SEEDS asks for more.
    const std::uint64_t from
        = first ? std::strtoull(first, nullptr, 10) : static_cast<std::uint64_t>(std::time(nullptr)) * 1000;
    if (const char* more = std::getenv("VELMOR_REPLAY_SEEDS"))
        for (int i = 0, n = std::atoi(more); i < n; ++i)
            fixed.push_back(from + static_cast<std::uint64_t>(i));
    return fixed;
}

std::string upperCode(std::string code)
{
    for (char& c : code)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return code;
}

StockModel::StockModel(std::map<Long, bool> costing)
    : costing_(std::move(costing))
{
}

// Leaves `entry` and `lines` at their defaults, as a header carries neither; apply fills them in
// or brings them over.
StockModel::Doc StockModel::docFrom(const CabMov& h)
{
    Doc d;
    d.date = h.FECHA;
    d.numero = h.NUMERO;
    d.tracod = h.TRACOD;
    d.warehouse = h.ALMCOD;
    d.tipmov = h.TIPMOV.str();
    d.doccod = h.DOCCOD.str();
    d.moneda = h.MONCOD.str();
    d.incluye = h.INCLUYE.str();
    d.rate = h.DOLVEN;
    d.pigv = h.PIGV;
    d.discount = h.P_DSCTO;
    d.annulled = h.FLGANU == "SI";
    d.printed = h.IMPRESO == "SI";
    return d;
}

StockModel::Line StockModel::lineFrom(const DetMov& d, std::int64_t record)
{
    return { record, d.ARTCOD, d.LINCOD.str(), d.EXONERADO.str(), d.CANTID, d.TOTAL, d.EQUIVALENCIA };
}

// The printed test comes before the annulled one, so adding a line to a guide that is both gives
// the printed message. Annulling that same guide again passes the first test and gives the
// annulled message. Steps on a number the model does not know are not refused here.
std::optional<std::string> StockModel::refusalFor(const StockStep& step) const
{
    const bool onDocument
        = step.kind != StockStep::NewHeader && step.kind != StockStep::Print && step.kind != StockStep::Rebuild;
    const auto found = docs_.find(step.nromov);
    if (!onDocument || found == docs_.end())
        return std::nullopt;
    // A printed guide may still be annulled; nothing else of a printed document changes.
    const bool printedGuideAnnulled = step.kind == StockStep::Annul && found->second.doccod == "GR";
    if (found->second.printed && !printedGuideAnnulled)
        return "EL DOCUMENTO YA ESTA IMPRESO ||";
    if (found->second.annulled)
        return "EL DOCUMENTO ESTA ANULADO ||";
    return std::nullopt;
}

// Call it only for steps that were done and whose document is known: docs_[...] would otherwise
// create an empty document under that number.
void StockModel::apply(const StockStep& step)
{
    switch (step.kind) {
    case StockStep::NewHeader:
        docs_[step.nromov] = docFrom(step.header);
        // Numbers documents in the order they were entered, which settles the replay order between
        // those of the same date and NUMERO.
        docs_[step.nromov].entry = ++entries_;
        break;
    case StockStep::AddLine:
        docs_[step.nromov].lines.push_back(lineFrom(step.line, step.lineRecord));
        break;
    case StockStep::ChangeLine:
        // The line is found by its record, since a change may give it another article or LINCOD.
        for (Line& l : docs_[step.nromov].lines)
            if (l.record == step.lineRecord)
                l = lineFrom(step.line, step.lineRecord);
        break;
    case StockStep::DeleteLine:
        std::erase_if(docs_[step.nromov].lines, [&](const Line& l) { return l.record == step.lineRecord; });
        break;
    case StockStep::ChangeHeader: {
        Doc& d = docs_[step.nromov];
        // The header is replaced whole, flags included, but the lines and the entry number are
        // carried over. A new entry number would move the document behind others of the same date
        // and NUMERO and could change the replayed cost.
        Doc fresh = docFrom(step.header);
        fresh.entry = d.entry;
        fresh.lines = std::move(d.lines);
        d = std::move(fresh);
        break;
    }
    case StockStep::Annul:
        docs_[step.nromov].annulled = true;
        break;
    case StockStep::Print:
        docs_[step.nromov].printed = true;
        break;
    case StockStep::Rebuild:
        break;
    }
}

// A document turned down here adds nothing to any balance, yet openTotals still works out its
// totals, even when it is annulled.
bool StockModel::counts(const Doc& d) const
{
    if (d.date < toStdDate(2001, 1, 1))
        return false;
    if ((d.tracod == codes::Venta || d.tracod == codes::Compra) && d.tipmov.empty())
        return false;
    return !d.annulled && !(d.tipmov == "SALIDA" && d.doccod == "FA");
}

// A line's value in soles without tax, rounded after each step. A total of 10 at a rate of 3.5 is
// 35; on an FA that includes 18 percent tax, with a line that is not exempt, it becomes 35 * 100 /
// 118 = 29.66. In other cases the tax is 0 and the division changes nothing.
double StockModel::value(const Doc& d, const Line& l) const
{
    const double soles = d.moneda == "MN" ? l.total : roundCents(l.total * d.rate);
    const double igv = d.doccod == "FA" && d.incluye == "SI" && l.exonerado == "NO" ? d.pigv : 0;
    return roundCents(soles * 100 / (100 + igv));
}

// Works one line into a running balance. The result depends on the balance before it, so lines
// must come in replay order. `q` may be negative, for a return.
void StockModel::replay(Balance& b, bool& exists, int direction, double q, double v, bool costed) const
{
    // A pair's first movement meets an empty balance: no stock, no cost; a first issue leaves its whole
    // quantity short.
    if (!exists) {
        exists = true;
        b = {};
        if (direction < 0) {
            b.totsal = q;
            b.salact = -q;
            return;
        }
    }
    if (direction > 0) {
        // The cost rule depends on the stock before this receipt, which is overwritten two lines
        // on.
        const double before = b.salact;
        b.toting = roundThousandths(b.toting + q);
        b.salact = roundThousandths(b.salact + q);
        // With no stock before, the cost starts afresh from this line: from -4, a receipt of 10
        // worth 70 costs 7. With stock before, it is averaged: 10 worth 50 and then 10 worth 70
        // give 120 / 20 = 6. Otherwise the old cost stays, which also keeps a zero quantity from
        // dividing.
        if (costed && before <= 0 && q > 0)
            b.cospro = roundCents(v / q);
        else if (costed && before > 0 && b.salact > 0)
            b.cospro = std::abs(roundCents((b.totval + v) / b.salact));
    } else {
        b.totsal = roundThousandths(b.totsal + q);
        // A shortage of one thousandth is taken as rounding and becomes 0, while -0.002 stays. A
        // pair's first issue returns earlier and is not levelled this way.
        const double left = roundThousandths(b.salact - q);
        b.salact = left < 0 && left >= -0.001 ? 0 : left;
    }
    // Taken from the rounded cost, so it can differ from the values received: 3 units worth 10
    // cost 3.33 each and total 9.99. It is never negative, even for stock below zero.
    b.totval = std::abs(roundCents(b.salact * b.cospro));
}

namespace {

// Header sums the recomputation leaves unrounded (the base holds an exempt line's total whole, to the
// half cent) are compared as sums: adding the same terms in another order may change their last bits,
// and rounding each side to the cent would then set a half cent a whole cent apart.
bool sameSum(double stored, double wanted)
{
    return std::abs(stored - wanted) < 1e-6;
}

} // namespace

std::vector<std::string> modelDifferences(warehouse::StockFiles& files, const StockModel& model)
{
    std::vector<std::string> out;
    auto expected = model.balances();
    files.kre.set();
    while (files.kre.next()) {
        const KrdexRes& s = files.kre.rec;
        const std::string name = "balance " + std::to_string(s.ALMCOD) + "/" + std::to_string(s.ARTCOD);
        const auto found = expected.find({ s.ALMCOD, s.ARTCOD });
        // A stored row without movements is fine while its quantities and value are zero; its cost
        // is not looked at.
        if (found == expected.end()) {
            if (s.TOTING != 0 || s.TOTSAL != 0 || s.SALACT != 0 || s.TOTVAL != 0)
                out.push_back(name + " has stock without movements");
            continue;
        }
        const StockModel::Balance& m = found->second;
        if (!sameQuantity(s.TOTING, m.toting) || !sameQuantity(s.TOTSAL, m.totsal) || !sameQuantity(s.SALACT, m.salact)
            || !sameAmount(s.COSPRO, m.cospro) || !sameAmount(s.TOTVAL, m.totval)) {
            std::ostringstream o;
            o << name << ": store " << s.TOTING << "/" << s.TOTSAL << "/" << s.SALACT << " @ " << s.COSPRO << " = "
              << s.TOTVAL << ", model " << m.toting << "/" << m.totsal << "/" << m.salact << " @ " << m.cospro << " = "
              << m.totval;
            out.push_back(o.str());
        }
        // Struck off once compared, so what remains in `expected` has no stored row.
        expected.erase(found);
    }
    for (const auto& [pair, b] : expected)
        out.push_back("balance " + std::to_string(pair.first) + "/" + std::to_string(pair.second) + " missing");

    for (const auto& [nromov, t] : model.openTotals()) {
        files.walk.clear();
        files.walk.rec.NROMOV = nromov;
        if (!files.walk.get("CabMov01")) {
            out.push_back("header " + std::to_string(nromov) + " missing");
            continue;
        }
        const CabMov& h = files.walk.rec;
        // Both arrays must list the figures in the same order, as they are compared by position.
        const double stored[] = { h.BI, h.BIOG, h.BIOE, h.DESCUENTO, h.SUBTOT, h.IGV, h.TOTAL };
        const double wanted[] = { t.bi, t.biog, t.bioe, t.descuento, t.subtot, t.igv, t.total };
        for (int i = 0; i < 7; ++i)
            if (!sameSum(stored[i], wanted[i])) {
                out.push_back("totals of " + std::to_string(nromov) + ": store " + std::to_string(h.TOTAL) + ", model "
                    + std::to_string(t.total));
                // One line a document is enough. It shows only TOTAL, so the two numbers may look
                // alike when another figure is the one that differs.
                break;
            }
    }
    return out;
}

std::map<std::pair<Long, Long>, StockModel::Balance> StockModel::balances() const
{
    // Points into docs_, which does not change while this method runs.
    struct Move {
        const Doc* doc;
        Long nromov;
        const Line* line;
    };
    std::vector<Move> moves;
    for (const auto& [nromov, d] : docs_)
        if (counts(d))
            for (const Line& l : d.lines)
                moves.push_back({ &d, nromov, &l });
    // Documents go by date, NUMERO and entry, and no two share an entry, so they never tie. Within
    // a document lines go by LINCOD without regard to case, then by record.
    std::sort(moves.begin(), moves.end(), [](const Move& a, const Move& b) {
        if (a.doc != b.doc)
            return std::tie(a.doc->date, a.doc->numero, a.doc->entry)
                < std::tie(b.doc->date, b.doc->numero, b.doc->entry);
        const std::string la = upperCode(a.line->lincod), lb = upperCode(b.line->lincod);
        return la != lb ? la < lb : a.line->record < b.line->record;
    });

    std::map<std::pair<Long, Long>, Balance> out;
    // Kept apart from `out`, because out[pair] creates an empty balance that would look the same
    // as one already begun.
    std::map<std::pair<Long, Long>, bool> exists;
    for (const Move& m : moves) {
        const int direction = m.doc->tipmov == "INGRESO" ? 1 : m.doc->tipmov == "SALIDA" ? -1 : 0;
        // Skipped before out[pair] is touched, or the pair would be expected in the store without
        // having moved.
        if (direction == 0)
            continue;
        const auto pair = std::make_pair(m.doc->warehouse, m.line->article);
        // Only purchases and inventories in a costing warehouse set the cost; other receipts
        // change the quantity and are valued at the cost in force. A warehouse not given to the
        // constructor makes at() throw.
        const bool costed
            = costing_.at(m.doc->warehouse) && (m.doc->tracod == codes::Compra || m.doc->tracod == codes::Inventario);
        // Quantities are replayed in base units: 3 of a unit of factor 12 are 36. A factor of 0
        // moves nothing but still begins the pair's balance.
        replay(out[pair], exists[pair], direction, roundThousandths(m.line->quantity * m.line->factor),
            value(*m.doc, *m.line), costed);
    }
    return out;
}

// For one taxable line of 118, tax of 18 percent included and a discount of 10: bi is 100, the net
// 106.20 gives biog 90, descuento is 10, subtot 90, igv 16.20 and total 106.20.
std::map<Long, StockModel::Totals> StockModel::openTotals() const
{
    std::map<Long, Totals> out;
    for (const auto& [nromov, d] : docs_) {
        if (d.printed)
            continue;
        Totals t;
        const double divisor = 1 + (d.incluye == "SI" ? d.pigv : 0) / 100;
        for (const Line& l : d.lines) {
            const double net = l.total * (1 - d.discount / 100);
            if (l.exonerado == "NO") {
                t.bi += roundCents(l.total / divisor);
                t.biog += roundCents(net / divisor);
            } else {
                // An exempt line enters bi whole and unrounded, and its net goes to bioe, which
                // the tax below leaves out.
                t.bi += l.total;
                t.bioe += roundCents(net);
            }
        }
        t.descuento = roundCents(t.bi * d.discount / 100);
        t.subtot = t.bi - t.descuento;
        t.igv = roundCents(t.biog * d.pigv / 100);
        t.total = t.subtot + t.igv;
        out[nromov] = t;
    }
    return out;
}

} // namespace vlm::test
