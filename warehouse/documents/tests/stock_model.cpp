/*
 * Holds stock documents in memory and works out from them, afresh on each call, the balances and
 * header totals that the stored files are compared with. A step is first put to refusalFor() and,
 * when nothing is refused, passed to apply(), which changes only docs_ and the entry counter.
 * balances() picks the lines that count, puts them in replay order and feeds them to replay();
 * openTotals() adds up each unprinted document by itself. No balance is kept between calls, so
 * only the documents carry state from step to step.
 */
#include "stock_model.h"

#include "dictionary/rounding.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace vlm::test {

namespace {

std::string upper(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

StockModel::StockModel(std::map<Long, bool> costing)
    : costing_(std::move(costing))
{
}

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

std::optional<std::string> StockModel::refusalFor(const StockStep& step) const
{
    const bool onDocument
        = step.kind != StockStep::NewHeader && step.kind != StockStep::Print && step.kind != StockStep::Rebuild;
    const auto found = docs_.find(step.nromov);
    if (!onDocument || found == docs_.end())
        return std::nullopt;
    // Printed is asked first, so a document both printed and annulled is refused as printed.
    if (found->second.printed)
        return "EL DOCUMENTO YA ESTA IMPRESO ||";
    if (found->second.annulled)
        return "EL DOCUMENTO ESTA ANULADO ||";
    return std::nullopt;
}

void StockModel::apply(const StockStep& step)
{
    switch (step.kind) {
    case StockStep::NewHeader:
        docs_[step.nromov] = docFrom(step.header);
        // Last tie-breaker of the replay order, for documents that share date and number.
        docs_[step.nromov].entry = ++entries_;
        break;
    case StockStep::AddLine:
        docs_[step.nromov].lines.push_back(lineFrom(step.line, step.lineRecord));
        break;
    case StockStep::ChangeLine:
        for (Line& l : docs_[step.nromov].lines)
            if (l.record == step.lineRecord)
                l = lineFrom(step.line, step.lineRecord);
        break;
    case StockStep::DeleteLine:
        std::erase_if(docs_[step.nromov].lines, [&](const Line& l) { return l.record == step.lineRecord; });
        break;
    case StockStep::ChangeHeader: {
        Doc& d = docs_[step.nromov];
        Doc fresh = docFrom(step.header);
        // docFrom() fills neither the entry nor the lines, so both are carried over before d is
        // overwritten; otherwise the change would lose the lines and the document's place among
        // its equals.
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
    // Nothing to change: balances() replays everything anyway.
    case StockStep::Rebuild:
        break;
    }
}

bool StockModel::counts(const Doc& d) const
{
    if (d.date < toStdDate(2001, 1, 1))
        return false;
    if ((d.tracod == codes::Venta || d.tracod == codes::Compra) && d.tipmov.empty())
        return false;
    return !d.annulled && !(d.tipmov == "SALIDA" && d.doccod == "FA");
}

double StockModel::value(const Doc& d, const Line& l) const
{
    // Converts and rounds first, then takes out the IGV where an invoice line includes it: 118 at
    // rate 3.00 is 354.00, and at 18 percent 354 * 100 / 118 = 300.00.
    const double soles = d.moneda == "MN" ? l.total : roundCents(l.total * d.rate);
    const double igv = d.doccod == "FA" && d.incluye == "SI" && l.exonerado == "NO" ? d.pigv : 0;
    return roundCents(soles * 100 / (100 + igv));
}

void StockModel::replay(Balance& b, bool& exists, int direction, double q, double v, bool costed) const
{
    if (!exists) {
        exists = true;
        b = {};
        if (direction > 0) {
            b.toting = b.salact = q;
            b.cospro = costed && q != 0 ? roundCents(v / q) : 0;
            b.totval = roundCents(b.salact * b.cospro);
        } else {
            b.totsal = q;
            b.salact = -q;
        }
        return;
    }
    if (direction > 0) {
        // Read before the stock changes, since it decides the cost. At zero or below there is
        // nothing to average with: 10 units for 80 into a stock of -2 cost 8. Above zero the
        // values are pooled: (50 + 70) / 20 = 6. Otherwise the standing cost stays.
        const double before = b.salact;
        b.toting = roundThousandths(b.toting + q);
        b.salact = roundThousandths(b.salact + q);
        if (costed && before <= 0 && q > 0)
            b.cospro = roundCents(v / q);
        else if (costed && before > 0 && b.salact > 0)
            b.cospro = std::abs(roundCents((b.totval + v) / b.salact));
    } else {
        b.totsal = roundThousandths(b.totsal + q);
        // Issuing 3 from 2.999 leaves -0.001, which becomes 0; a remainder of -0.002 is kept.
        const double left = roundThousandths(b.salact - q);
        b.salact = left < 0 && left >= -0.001 ? 0 : left;
    }
    b.totval = std::abs(roundCents(b.salact * b.cospro));
}

std::map<std::pair<Long, Long>, StockModel::Balance> StockModel::balances() const
{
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
    // Costs depend on this order. Within a document the lines go by line code, ignoring case, then
    // by record.
    std::sort(moves.begin(), moves.end(), [](const Move& a, const Move& b) {
        if (a.doc != b.doc)
            return std::tie(a.doc->date, a.doc->numero, a.doc->entry)
                < std::tie(b.doc->date, b.doc->numero, b.doc->entry);
        const std::string la = upper(a.line->lincod), lb = upper(b.line->lincod);
        return la != lb ? la < lb : a.line->record < b.line->record;
    });

    std::map<std::pair<Long, Long>, Balance> out;
    std::map<std::pair<Long, Long>, bool> exists;
    for (const Move& m : moves) {
        // A document with neither direction is skipped before out[pair] is touched, so it cannot
        // create an empty balance.
        const int direction = m.doc->tipmov == "INGRESO" ? 1 : m.doc->tipmov == "SALIDA" ? -1 : 0;
        if (direction == 0)
            continue;
        const auto pair = std::make_pair(m.doc->warehouse, m.line->article);
        const bool costed
            = costing_.at(m.doc->warehouse) && (m.doc->tracod == codes::Compra || m.doc->tracod == codes::Inventario);
        replay(out[pair], exists[pair], direction, roundThousandths(m.line->quantity * m.line->factor),
            value(*m.doc, *m.line), costed);
    }
    return out;
}

std::map<Long, StockModel::Totals> StockModel::openTotals() const
{
    std::map<Long, Totals> out;
    for (const auto& [nromov, d] : docs_) {
        if (d.printed)
            continue;
        Totals t;
        // With 18 percent included the divisor is 1.18, so a taxed line of 118 gives a base of
        // 100, IGV 18 and total 118. Not included, the base is 118 and the total 139.24.
        const double divisor = 1 + (d.incluye == "SI" ? d.pigv : 0) / 100;
        for (const Line& l : d.lines) {
            const double net = l.total * (1 - d.discount / 100);
            if (l.exonerado == "NO") {
                t.bi += roundCents(l.total / divisor);
                t.biog += roundCents(net / divisor);
            } else {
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
