#include "warehouse/queries/valued_kardex.h"

#include "dictionary/rounding.h"
#include "warehouse/queries/stock_walk.h"

#include <algorithm>
#include <map>

namespace vlm::warehouse {

namespace {

KardexFigures figuresOf(const ReplayedBalance& balance)
{
    const KrdexRes& r = balance.rec;
    return { r.TOTING, r.TOTSAL, r.SALACT, r.COSPRO, r.TOTVAL };
}

KardexMovement movementOf(const WalkedLine& walked)
{
    const CabMov& h = walked.header;
    const DetMov& l = walked.line;
    KardexMovement m;
    m.article = l.ARTCOD;
    m.date = h.FECHA;
    m.movement = h.NROMOV;
    m.transaction = h.TRACOD;
    m.document = h.DOCCOD;
    m.series = h.SERIE;
    m.number = h.NUMERO;
    m.contact = static_cast<Long>(h.CONCOD);
    m.line = l.LINCOD;
    m.pieces = l.CANTID;
    m.unit = l.UNDCOD;
    // A line of no quantity has no value per unit (D5).
    m.unitCost = roundCents(safeDivide(walked.value, walked.quantity));
    m.total = roundCents(m.unitCost * walked.quantity);
    (stockDirection(h) > 0 ? m.in : m.out) = walked.quantity;
    m.after = figuresOf(walked.after);
    return m;
}

void setFigures(Kardex& row, const KardexFigures& f)
{
    row.INGRESO = f.in;
    row.SALIDA = f.out;
    row.SALDO = f.stock;
    row.COSPRO = f.cost;
    row.TOTVAL = f.value;
}

// An opening or closing row: the article and its figures, nothing else.
Kardex& figuresRow(std::vector<Kardex>& rows, const char* tipo, Long article, const KardexFigures& f)
{
    Kardex& row = rows.emplace_back();
    row.TIPO = tipo;
    row.ARTCOD = article;
    setFigures(row, f);
    return row;
}

} // namespace

Status valuedKardex(const KardexSelection& selection, ValuedKardex& kardex)
{
    StockWalk walk;
    walk.costingWarehouse = selection.warehouse > 0 ? selection.warehouse : 0;
    walk.perWarehouse = false;
    walk.warehouse = selection.warehouse;
    walk.line = selection.line;
    walk.article = selection.article;
    walk.codes = selection.codes;
    walk.progress = selection.progress;
    walk.lastDay = selection.to;
    StockWalker walker(walk);

    // The opening is the walk up to the day before the range; the range's lines continue the same
    // balances, so an article's first line ever, met in the range, is the replay's first line.
    if (Status s = walker.advanceTo(selection.from - 1); !s)
        return s;
    std::map<Long, KardexOpening> openings;
    for (const auto& [pair, balance] : walker.balances())
        openings[pair.article] = { pair.article, figuresOf(balance), false };
    if (selection.to >= selection.from) {
        const Status walked = walker.advanceTo(selection.to, [&](const WalkedLine& line) {
            KardexOpening& opening = openings[line.line.ARTCOD];
            opening.article = line.line.ARTCOD;
            opening.inRange = true;
            kardex.movements.push_back(movementOf(line));
        });
        if (!walked)
            return walked;
    }
    if (selection.progress && selection.progress->stopped()) {
        kardex.movements.clear();
        return Status::ok();
    }
    std::stable_sort(kardex.movements.begin(), kardex.movements.end(),
        [](const KardexMovement& a, const KardexMovement& b) { return a.article < b.article; });
    for (const auto& [article, opening] : openings) {
        kardex.openings.push_back(opening);
        if (opening.inRange)
            kardex.closings.push_back({ article, figuresOf(walker.balances().at({ 0, article })) });
    }
    return Status::ok();
}

std::vector<Kardex> kardexRows(const ValuedKardex& kardex)
{
    std::vector<Kardex> rows;
    rows.reserve(kardex.openings.size() + kardex.movements.size() + kardex.closings.size());
    auto movement = kardex.movements.begin();
    auto closing = kardex.closings.begin();
    for (const KardexOpening& opening : kardex.openings) {
        figuresRow(rows, "A", opening.article, opening.figures).CONTROL = opening.inRange ? 1 : 0;
        for (; movement != kardex.movements.end() && movement->article == opening.article; ++movement) {
            Kardex& d = rows.emplace_back();
            d.TIPO = "D";
            d.FECHA = movement->date;
            d.NROMOV = movement->movement;
            d.TRACOD = movement->transaction;
            d.DOCCOD = movement->document;
            d.SERIE = movement->series;
            d.NUMERO = movement->number;
            d.CONCOD = movement->contact;
            d.LINCOD = movement->line;
            d.ARTCOD = movement->article;
            d.PIEZAS = movement->pieces;
            d.UNDCOD = movement->unit;
            d.COSTO = movement->unitCost;
            d.TOTAL = movement->total;
            setFigures(d, movement->after);
            d.INGRESO = movement->in;
            d.SALIDA = movement->out;
        }
        if (closing != kardex.closings.end() && closing->article == opening.article) {
            figuresRow(rows, "R", closing->article, closing->figures);
            ++closing;
        }
    }
    return rows;
}

Status fillValuedKardex(WorkFileRun& run, File<Kardex>& work, const KardexSelection& selection)
{
    ValuedKardex kardex;
    if (Status s = valuedKardex(selection, kardex); !s)
        return s;
    if (selection.progress && selection.progress->stopped())
        return Status::ok();
    return writeWorkRows(run, work, kardexRows(kardex));
}

} // namespace vlm::warehouse
