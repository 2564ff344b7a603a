#include "warehouse/queries/valued_kardex.h"

#include "dictionary/rounding.h"
#include "warehouse/queries/stock_walk.h"

#include <algorithm>
#include <functional>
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
Kardex figuresRow(const char* tipo, Long article, const KardexFigures& f)
{
    Kardex row {};
    row.TIPO = tipo;
    row.ARTCOD = article;
    setFigures(row, f);
    return row;
}

// Walks the movements up to the range's end: `met` hears each line of the range as the walk meets it (by
// date, not by article), and `kardex` takes the openings and closings; its movements are left as they are.
Status walkKardex(
    const KardexSelection& selection, ValuedKardex& kardex, const std::function<void(const KardexMovement&)>& met)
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
    walk.openAtMonthEndBefore = selection.from;
    walk.linesRead = selection.linesRead;
    if (selection.linesRead)
        *selection.linesRead = 0;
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
            met(movementOf(line));
        });
        if (!walked)
            return walked;
    }
    for (const auto& [article, opening] : openings) {
        kardex.openings.push_back(opening);
        if (opening.inRange)
            kardex.closings.push_back({ article, figuresOf(walker.balances().at({ 0, article })) });
    }
    return Status::ok();
}

Kardex movementRow(const KardexMovement& movement)
{
    Kardex d {};
    d.TIPO = "D";
    d.FECHA = movement.date;
    d.NROMOV = movement.movement;
    d.TRACOD = movement.transaction;
    d.DOCCOD = movement.document;
    d.SERIE = movement.series;
    d.NUMERO = movement.number;
    d.CONCOD = movement.contact;
    d.LINCOD = movement.line;
    d.ARTCOD = movement.article;
    d.PIEZAS = movement.pieces;
    d.UNDCOD = movement.unit;
    d.COSTO = movement.unitCost;
    d.TOTAL = movement.total;
    setFigures(d, movement.after);
    d.INGRESO = movement.in;
    d.SALIDA = movement.out;
    return d;
}

// The rows of an article's opening and closing, around its lines.
Kardex openingRow(const KardexOpening& opening)
{
    Kardex row = figuresRow("A", opening.article, opening.figures);
    row.CONTROL = opening.inRange ? 1 : 0;
    return row;
}

bool stopped(const KardexSelection& selection)
{
    return selection.progress && selection.progress->stopped();
}

} // namespace

Status valuedKardex(const KardexSelection& selection, ValuedKardex& kardex)
{
    if (Status s = walkKardex(selection, kardex, [&](const KardexMovement& m) { kardex.movements.push_back(m); }); !s)
        return s;
    if (stopped(selection)) {
        kardex = {};
        return Status::ok();
    }
    std::stable_sort(kardex.movements.begin(), kardex.movements.end(),
        [](const KardexMovement& a, const KardexMovement& b) { return a.article < b.article; });
    return Status::ok();
}

// The lines go to the work file as the walk meets them, so that a run's memory does not grow with its
// lines: the report reads them back by article, type and date, and lines of one article and day in the
// order they were written, which is the walk's. A stopped or failed run takes its rows back.
Status fillValuedKardex(WorkFileRun& run, File<Kardex>& work, const KardexSelection& selection)
{
    if (Status taken = run.start(); !taken)
        return taken;
    Status written = Status::ok();
    const auto add = [&](const Kardex& row) {
        if (!written)
            return;
        work.rec = row;
        written = work.add();
    };
    ValuedKardex kardex;
    Status walked = walkKardex(selection, kardex, [&](const KardexMovement& m) { add(movementRow(m)); });
    if (walked && !stopped(selection)) {
        for (const KardexOpening& opening : kardex.openings)
            add(openingRow(opening));
        for (const KardexClosing& closing : kardex.closings)
            add(figuresRow("R", closing.article, closing.figures));
        walked = written;
    }
    if (!walked || stopped(selection)) {
        run.abandon();
        return walked;
    }
    return run.flush();
}

} // namespace vlm::warehouse
