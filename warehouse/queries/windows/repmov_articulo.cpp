/*
 * Lays out the movement card of a warehouse in quantities only, without costs or values. Each
 * article has a heading, then lines for its opening balance, its inflows and outflows with the
 * contact's name, and its closing balance. The helpers build one-line bands from shared character
 * columns; makeLayout puts them together with the page header and passes the result to CardReport,
 * which also takes the titles.
 */
#include "warehouse/queries/windows/repmov_articulo.h"

#include "warehouse/queries/windows/draft_columns.h"

namespace vlm::warehouse {

namespace {

using C = ReportControl;

// Columns in characters on 15-inch fanfold paper, shared by the heads and the four bands.
constexpr int cardDateCol = 0;
// Every column starts one character after the end of the one before: the date is 8 wide from 0, so
// this starts at 9, and its 40 characters put the contact at 50. A changed width shifts all the
// columns that follow.
constexpr int cardTransactionCol = 9;
constexpr int cardContactCol = 50;
constexpr int cardPiecesCol = 111;
constexpr int cardUnitCol = 122;
constexpr int cardInCol = 133;
constexpr int cardOutCol = 145;
constexpr int cardStockCol = 157;
// Right edge of the last column, 157 plus its 12 characters; the rules and the page number stop
// here.
constexpr int cardLastCol = 169;

C cardField(int column, int characters, std::string name, std::string picture)
{
    return C::field(draftColumn(column), 0, draftRoom(characters), std::move(name), std::move(picture));
}

// Same as cardField but aligned right, so that the decimals of a column line up.
C cardNumber(int column, int characters, std::string name, std::string picture)
{
    return C::field(
        draftColumn(column), 0, draftRoom(characters), std::move(name), std::move(picture), ReportAlign::Right);
}

// Each band is a single line high, which is why the field helpers place their controls at height
// 0.
ReportBand cardBand(std::vector<C> controls)
{
    ReportBand band;
    band.height = draftLine;
    band.controls = std::move(controls);
    return band;
}

// SALIDA has a place here too, but its picture ends in B, so a zero prints as blank on an inflow
// line.
ReportBand cardInflow()
{
    return cardBand({
        cardField(cardDateCol, 8, "KAR:FECHA", "@D05B"),
        cardField(cardTransactionCol, 40, "TRA:TRANOM", "@s40"),
        cardField(cardContactCol, 60, "CON:CONRAZ", "@s60"),
        cardNumber(cardPiecesCol, 10, "KAR:PIEZAS", "@n10.3"),
        cardField(cardUnitCol, 10, "UNI:UNDABR", "@s10"),
        cardNumber(cardInCol, 11, "KAR:INGRESO", "@n11.3"),
        cardNumber(cardOutCol, 11, "KAR:SALIDA", "@N11.3B"),
        cardNumber(cardStockCol, 12, "KAR:SALDO", "@n-12.3"),
    });
}

// There is no INGRESO control, and SALIDA uses the picture without B, so a zero outflow still
// prints. The controls come in another order than in cardInflow, which changes nothing: each
// carries its own column.
ReportBand cardOutflow()
{
    return cardBand({
        cardField(cardDateCol, 8, "KAR:FECHA", "@D05B"),
        cardNumber(cardPiecesCol, 10, "KAR:PIEZAS", "@n10.3"),
        cardField(cardUnitCol, 10, "UNI:UNDABR", "@s10"),
        cardNumber(cardOutCol, 11, "KAR:SALIDA", "@n11.3"),
        cardField(cardTransactionCol, 40, "TRA:TRANOM", "@s40"),
        cardField(cardContactCol, 60, "CON:CONRAZ", "@s60"),
        cardNumber(cardStockCol, 12, "KAR:SALDO", "@n-12.3"),
    });
}

// The opening leaves its quantities blank when they are 0 (they always are); the closing shows them.
ReportBand cardBalance(const char* text, const char* quantities)
{
    // The text is set against the start of the unit column, from 106 to 122, over the end of the
    // contact and the pieces, which a balance line doesn't print.
    return cardBand({
        C::label(draftColumn(cardUnitCol) - draftRoom(16), 0, draftRoom(16), text, ReportAlign::Right),
        cardNumber(cardInCol, 11, "KAR:INGRESO", quantities),
        cardNumber(cardOutCol, 11, "KAR:SALIDA", quantities),
        cardNumber(cardStockCol, 12, "KAR:SALDO", "@n-12.3"),
    });
}

} // namespace

// The layout is made before the base class exists, so makeLayout must not touch the object's
// members.
REPMOV_ARTICULO::REPMOV_ARTICULO(KardexHeading heading)
    : CardReport(makeLayout(), "MOVIMIENTOS DEL ALMACEN : " + formatted("@P##P", heading.warehouse),
        "DESDE : " + formatted("@D06B", heading.from) + "  HASTA : " + formatted("@D06B", heading.to))
{
}

ReportLayout REPMOV_ARTICULO::makeLayout()
{
    ReportLayout layout;
    layout.paper = ReportPaper::custom(15000, 11000, 250, 400, 400);
    layout.font = draftFont();

    const int heads = 4;
    layout.pageHeader.height = (heads + 1) * draftLine;
    // The page number starts 14 characters before the right edge, at 155, and is 14 wide, so it
    // ends level with the rules at 169.
    layout.pageHeader.controls = {
        C::pageNumber(draftColumn(cardLastCol - 14), 0, draftRoom(14), "@pPAGINA :  <<<#p", ReportAlign::Right),
        C::field(0, 0, draftRoom(60), "LD_TITULO1", "@s60"),
        C::field(0, draftLine, draftRoom(60), "LD_TITULO2", "@s60"),
        C::line(0, 3 * draftLine - 20, draftColumn(cardLastCol), 0),
        C::line(0, (heads + 1) * draftLine - 20, draftColumn(cardLastCol), 0),
    };
    // Heads over figures are pushed right by the column's width less their letters: SALDO has 5
    // letters over 12 characters, hence 7, and ends at 169 as its figures do.
    const std::pair<int, const char*> columnHeads[] = { { cardDateCol, "FECHA" }, { cardTransactionCol, "TRANSACCION" },
        { cardContactCol, "CLIENT / PROV" }, { cardPiecesCol + 6, "CANT" }, { cardInCol + 4, "INGRESO" },
        { cardOutCol + 5, "SALIDA" }, { cardStockCol + 7, "SALDO" }, { cardUnitCol, "UND" } };
    // All heads share a room of 13 characters, just enough for the longest, "CLIENT / PROV".
    for (const auto& [column, text] : columnHeads)
        layout.pageHeader.controls.push_back(C::label(draftColumn(column), 3 * draftLine, draftRoom(13), text));

    ReportGroup article;
    // A change of article code starts a new heading; rows of one article that came apart would
    // print it again.
    article.breakOn = "KAR:ARTCOD";
    article.header.height = 2 * draftLine;
    article.header.controls = { C::field(0, draftLine / 2, draftRoom(40), "ART:ARTNOM", "@s40") };
    layout.groups = { article };

    layout.detail = cardInflow();
    // Position tells these bands apart: opening, closing, outflow. Only the opening gets the
    // picture that blanks a zero.
    layout.alternativeDetails
        = { cardBalance("SALDO INICIAL :", "@N11.3B"), cardBalance("SALDO FINAL :", "@n11.3"), cardOutflow() };
    return layout;
}

} // namespace vlm::warehouse
