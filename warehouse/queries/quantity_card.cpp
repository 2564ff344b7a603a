/*
 * Follows an article's stock in quantities: its balance before a range, each movement within it,
 * the totals in and out, and the closing balance. articleCard runs one StockWalker in two legs, up
 * to the eve of the range and then through it, with addRangeLine building the card line by line.
 * cardRows flattens finished cards into typed records. A separate scan, undatedLinesOf, finds
 * lines whose date differs from their header's without walking the stock.
 */
#include "warehouse/queries/quantity_card.h"

#include "dictionary/records/cabmov.h"
#include "dictionary/records/detmov.h"
#include "dictionary/rounding.h"

namespace vlm::warehouse {

namespace {

CardMovement cardMovementOf(const WalkedLine& walked)
{
    const CabMov& h = walked.header;
    CardMovement m;
    m.date = h.FECHA;
    m.movement = h.NROMOV;
    m.transaction = h.TRACOD;
    m.document = h.DOCCOD;
    m.series = h.SERIE;
    m.number = h.NUMERO;
    m.contact = static_cast<Long>(h.CONCOD);
    // Pieces stay in the line's own unit, while the walked quantity goes to just one side: a
    // direction above zero to `in`, anything else to `out`.
    m.pieces = walked.line.CANTID;
    m.unit = walked.line.UNDCOD;
    (stockDirection(h) > 0 ? m.in : m.out) = walked.quantity;
    m.stock = walked.after.rec.SALACT;
    return m;
}

} // namespace

Status articleCard(
    const CardSelection& selection, Long article, std::optional<ArticleCard>& card, std::vector<LineDate>* undated)
{
    // Emptied first, so an invalid article, an error or an article without movements leaves no
    // earlier card behind.
    card.reset();
    if (article <= 0)
        return Status::ok();
    StockWalk walk;
    walk.costingWarehouse = 0; // quantities only
    // The balance is then kept under warehouse 0, even when one warehouse is selected, which is
    // why the lookups below use { 0, article }.
    walk.perWarehouse = false;
    walk.warehouse = selection.warehouse;
    walk.article = article;
    walk.codes = selection.codes;
    walk.progress = selection.progress;
    walk.lastDay = selection.to;
    if (undated)
        walk.lineRead = [undated](const CabMov& header, const DetMov& line, std::int64_t record) {
            if (line.FECHA != header.FECHA)
                undated->push_back({ record });
        };
    StockWalker walker(walk);

    if (Status s = walker.advanceTo(selection.from - 1); !s)
        return s;
    ArticleCard found;
    found.article = article;
    const bool opened = walker.balances().contains({ 0, article });
    if (opened)
        found.opening = walker.balances().at({ 0, article }).rec.SALACT;
    if (selection.to >= selection.from) {
        const Status walked
            = walker.advanceTo(selection.to, [&found](const WalkedLine& line) { addRangeLine(found, line); });
        if (!walked)
            return walked;
    }
    if (opened || found.inRange)
        card = std::move(found);
    return Status::ok();
}

void addRangeLine(ArticleCard& card, const WalkedLine& walked)
{
    card.inRange = true;
    card.movements.push_back(cardMovementOf(walked));
    // Rounding at each step keeps binary residue from building up in the totals: 0.1 plus 0.2 is
    // held as 0.3.
    card.in = roundThousandths(card.in + card.movements.back().in);
    card.out = roundThousandths(card.out + card.movements.back().out);
    // Overwritten by each line, so lines must come in walk order for the last stock to be the
    // closing one.
    card.closing = walked.after.rec.SALACT;
}

Status undatedLinesOf(Long article, std::vector<LineDate>& undated)
{
    File<CabMov> cab;
    File<DetMov> det;
    for (FileHandle* f : std::initializer_list<FileHandle*> { &cab, &det })
        if (Status s = f->open(); !s)
            return s;
    const JoinedFile header { &cab, cab.decl().keyIndex("CabMov01"), { static_cast<int>(DetMov::F::NROMOV) },
        { static_cast<int>(CabMov::F::NROMOV), static_cast<int>(CabMov::F::FECHA) } };
    if (Status s = det.join({ header }); !s)
        return s;
    det.readOnly({ static_cast<int>(DetMov::F::NROMOV), static_cast<int>(DetMov::F::ARTCOD),
        static_cast<int>(DetMov::F::FECHA) });
    det.clear();
    det.rec.ARTCOD = article;
    det.setAtPrefix("DetMov07", 1, PrefixEdge::BeforeFirst);
    det.endAtPrefix(1);
    det.joinScan();
    for (;;) {
        const Status read = det.next();
        if (read.code == ErrorCode::NoMoreRecords)
            return Status::ok();
        if (!read)
            return read;
        // Record 0 or another movement number means no header was joined to the line, so it is
        // passed over; a blank line date differs from a dated header and is reported.
        if (cab.currentRecord() != 0 && cab.rec.NROMOV == det.rec.NROMOV && det.rec.FECHA != cab.rec.FECHA)
            undated.push_back({ det.currentRecord() });
    }
}

std::vector<Kardex> cardRows(const std::vector<ArticleCard>& cards)
{
    std::vector<Kardex> rows;
    for (const ArticleCard& card : cards) {
        // Each row reference is filled before the next row is added, since growth may move the
        // rows and leave it dangling.
        Kardex& opening = rows.emplace_back();
        opening.TIPO = "A";
        opening.ARTCOD = card.article;
        opening.SALDO = card.opening;
        opening.CONTROL = card.inRange ? 1 : 0;
        for (const CardMovement& m : card.movements) {
            Kardex& d = rows.emplace_back();
            d.TIPO = "D";
            d.ARTCOD = card.article;
            d.FECHA = m.date;
            d.NROMOV = m.movement;
            d.TRACOD = m.transaction;
            d.DOCCOD = m.document;
            d.SERIE = m.series;
            d.NUMERO = m.number;
            d.CONCOD = m.contact;
            d.PIEZAS = m.pieces;
            d.UNDCOD = m.unit;
            d.INGRESO = m.in;
            d.SALIDA = m.out;
            d.SALDO = m.stock;
        }
        // A card without range lines gives a single A row; one with two movements gives four, A,
        // D, D and R.
        if (!card.inRange)
            continue;
        Kardex& closing = rows.emplace_back();
        closing.TIPO = "R";
        closing.ARTCOD = card.article;
        closing.INGRESO = card.in;
        closing.SALIDA = card.out;
        closing.SALDO = card.closing;
    }
    return rows;
}

} // namespace vlm::warehouse
