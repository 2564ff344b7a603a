/*
 * Draws a card of stock movements: under each article's name come its opening balance, its inflows
 * and outflows and its closing balance. The class hands CardReport a finished layout and two
 * heading lines and adds no step of its own to the run, so the choice of band for a row stays with
 * CardReport::detailBand. The bands name the values they print, such as KAR:SALDO. One set of
 * column constants places both the heads and the bands, which keeps figures under their heads when
 * a column moves.
 */
#include "warehouse/queries/reports/repmov_articulo.h"

#include "dictionary/numbered_codes.h"
#include "dictionary/records/almacen.h"
#include "warehouse/queries/reports/draft_columns.h"

namespace vlm::warehouse {

namespace {

using C = ReportControl;

// Columns in characters of the condensed face on 15-inch fanfold paper, shared by the heads and the four
// bands: names at their full width beside quantities of millions with three decimals.
constexpr int cardDateCol = 0;
// A column starts one character after the field before it ends: the transaction's name takes 40
// characters from 9 to 49, so the contact starts at 50. Widening a field means shifting the
// columns to its right.
constexpr int cardTransactionCol = 9;
constexpr int cardContactCol = 50;
constexpr int cardPiecesCol = 111;
constexpr int cardUnitCol = 126;
constexpr int cardInCol = 137;
constexpr int cardOutCol = 152;
constexpr int cardStockCol = 167;
// The right edge of the card: the stock starts at 167 and takes 14, which gives 181. The page
// number and both rules end here too.
constexpr int cardLastCol = 181;
// Fourteen characters hold -9,999,999.999, sign and separators included, the same 14 that the
// quantity fields are given.
constexpr const char* cardQuantity = "@n-14.3";

C cardField(int column, int characters, std::string name, std::string picture)
{
    return C::field(condensedColumn(column), 0, condensedRoom(characters), std::move(name), std::move(picture));
}

C cardNumber(int column, int characters, std::string name, std::string picture)
{
    return C::field(
        condensedColumn(column), 0, condensedRoom(characters), std::move(name), std::move(picture), ReportAlign::Right);
}

ReportBand cardBand(std::vector<C> controls)
{
    ReportBand band;
    band.height = draftLine;
    band.controls = std::move(controls);
    return band;
}

// The stock-out keeps its place here, but its picture ends in B, so a zero leaves the column
// blank.
ReportBand cardInflow()
{
    return cardBand({
        cardField(cardDateCol, 8, "KAR:FECHA", "@D05B"),
        cardField(cardTransactionCol, 40, "TRA:TRANOM", "@s40"),
        cardField(cardContactCol, 60, "CON:CONRAZ", "@s60"),
        cardNumber(cardPiecesCol, 14, "KAR:PIEZAS", cardQuantity),
        cardField(cardUnitCol, 10, "UNI:UNDABR", "@s10"),
        cardNumber(cardInCol, 14, "KAR:INGRESO", cardQuantity),
        cardNumber(cardOutCol, 14, "KAR:SALIDA", "@N-14.3B"),
        cardNumber(cardStockCol, 14, "KAR:SALDO", cardQuantity),
    });
}

// There is no stock-in control, so that column stays empty whatever KAR:INGRESO holds. A control's
// column decides where it prints, not its place in this list.
ReportBand cardOutflow()
{
    return cardBand({
        cardField(cardDateCol, 8, "KAR:FECHA", "@D05B"),
        cardNumber(cardPiecesCol, 14, "KAR:PIEZAS", cardQuantity),
        cardField(cardUnitCol, 10, "UNI:UNDABR", "@s10"),
        cardNumber(cardOutCol, 14, "KAR:SALIDA", cardQuantity),
        cardField(cardTransactionCol, 40, "TRA:TRANOM", "@s40"),
        cardField(cardContactCol, 60, "CON:CONRAZ", "@s60"),
        cardNumber(cardStockCol, 14, "KAR:SALDO", cardQuantity),
    });
}

// The opening leaves its quantities blank when they are 0 (they always are); the closing shows them.
ReportBand cardBalance(const char* text, const char* quantities)
{
    // The label ends where the unit column begins: 16 characters back from 126, it covers 110 to
    // 126, free because a balance prints no pieces. The stock ignores the picture passed in and
    // shows even a 0.
    return cardBand({
        C::label(condensedColumn(cardUnitCol) - condensedRoom(16), 0, condensedRoom(16), text, ReportAlign::Right),
        cardNumber(cardInCol, 14, "KAR:INGRESO", quantities),
        cardNumber(cardOutCol, 14, "KAR:SALIDA", quantities),
        cardNumber(cardStockCol, 14, "KAR:SALDO", cardQuantity),
    });
}

} // namespace

// makeLayout runs before the base is built, so it must stay static and use no member.
REPMOV_ARTICULO::REPMOV_ARTICULO(KardexHeading heading)
    : CardReport(makeLayout(), "MOVIMIENTOS DEL ALMACEN : " + codeInHeading(Almacen_file, heading.warehouse),
        "DESDE : " + formatted("@D06B", heading.from) + "  HASTA : " + formatted("@D06B", heading.to))
{
}

ReportLayout REPMOV_ARTICULO::makeLayout()
{
    ReportLayout layout;
    layout.paper = ReportPaper::custom(15000, 11000, 250, 400, 400);
    layout.font = condensedFont();

    const int heads = 4;
    // Five lines: two titles, a blank one, the heads on the fourth, and one more that holds the
    // lower rule.
    layout.pageHeader.height = (heads + 1) * draftLine;
    layout.pageHeader.controls = {
        C::pageNumber(condensedColumn(cardLastCol - 14), 0, condensedRoom(14), "@pPAGINA :  <<<#p", ReportAlign::Right),
        C::field(0, 0, condensedRoom(60), "LD_TITULO1", "@s60"),
        C::field(0, draftLine, condensedRoom(60), "LD_TITULO2", "@s60"),
        C::line(0, 3 * draftLine - 20, condensedColumn(cardLastCol), 0),
        C::line(0, (heads + 1) * draftLine - 20, condensedColumn(cardLastCol), 0),
    };
    // Heads of figures are left-aligned labels moved right to end with their figures: CANT has 4
    // letters and starts 10 in, INGRESO has 7 and starts 7 in, and both end at 14.
    const std::pair<int, const char*> columnHeads[] = { { cardDateCol, "FECHA" }, { cardTransactionCol, "TRANSACCION" },
        { cardContactCol, "CLIENT / PROV" }, { cardPiecesCol + 10, "CANT" }, { cardInCol + 7, "INGRESO" },
        { cardOutCol + 8, "SALIDA" }, { cardStockCol + 9, "SALDO" }, { cardUnitCol, "UND" } };
    for (const auto& [column, text] : columnHeads)
        layout.pageHeader.controls.push_back(C::label(condensedColumn(column), 3 * draftLine, condensedRoom(13), text));

    ReportGroup article;
    article.breakOn = "KAR:ARTCOD";
    article.header.height = 2 * draftLine;
    article.header.controls = { C::field(0, draftLine / 2, condensedRoom(40), "ART:ARTNOM", "@s40") };
    layout.groups = { article };

    layout.detail = cardInflow();
    // The order is the bands' numbering: after the inflow come opening, closing and outflow, as
    // CardReport counts them. Reordering the list would print rows through the wrong band.
    layout.alternativeDetails
        = { cardBalance("SALDO INICIAL :", "@N-14.3B"), cardBalance("SALDO FINAL :", cardQuantity), cardOutflow() };
    return layout;
}

} // namespace vlm::warehouse
