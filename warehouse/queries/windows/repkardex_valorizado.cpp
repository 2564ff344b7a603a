/*
 * Lays out the valued stock card, a wide report with one line per movement and a heading per
 * article. Small helpers turn character columns into controls, and makeLayout assembles them into
 * a page header, an article group and four one-line bands: inflow, outflow, opening balance and
 * closing balance. The same column constants place the heads and the figures, so a column moves in
 * both at once. CardReport receives the finished layout and the two title lines.
 */
#include "warehouse/queries/windows/repkardex_valorizado.h"

#include "shell/support/report/report_frame.h"
#include "warehouse/queries/windows/draft_columns.h"

namespace vlm::warehouse {

namespace {

using C = ReportControl;

// On 15-inch fanfold paper.
constexpr Mils kardexMargin = 250;

// Columns in characters, shared by the heads and the four bands.
constexpr int dateCol = 0;
// A left-aligned column starts one character after the end of the one before it, a right-aligned
// one directly at that end. FECHA is 8 wide from 0, so this one starts at 9; it is 7 wide, so the
// pieces start at 16. Widening a field means moving every column after it.
constexpr int movementCol = 9;
constexpr int piecesCol = 16;
constexpr int unitCol = 27;
constexpr int unitCostCol = 37;
constexpr int totalCol = 47;
constexpr int inCol = 57;
constexpr int outCol = 68;
constexpr int stockCol = 79;
constexpr int costCol = 91;
constexpr int valueCol = 101;
constexpr int transactionCol = 112;
constexpr int documentCol = 128;
constexpr int seriesCol = 131;
constexpr int numberCol = 135;
constexpr int contactCol = 143;
// The right edge rather than a column: the contact starts at 143 and is 30 wide, which gives 173.
// The rules and the page number end here.
constexpr int lastCol = 173;

C field(int column, int characters, std::string name, std::string picture, ReportAlign align = ReportAlign::Left)
{
    return C::field(draftColumn(column), 0, draftRoom(characters), std::move(name), std::move(picture), align);
}

// Figures are aligned right so that their decimals stand under each other, whatever their length.
C numberField(int column, int characters, std::string name, std::string picture)
{
    return field(column, characters, std::move(name), std::move(picture), ReportAlign::Right);
}

// The five running figures, in the columns of the heads.
std::vector<C> runningFigures(bool withIn)
{
    std::vector<C> controls;
    // Only the outflow band passes false and leaves this column empty; the inflow band and both
    // balances show it.
    if (withIn)
        controls.push_back(numberField(inCol, 11, "KAR:INGRESO", "@n11.3"));
    controls.push_back(numberField(outCol, 11, "KAR:SALIDA", "@n11.3"));
    // The balance is the one figure with a minus in its picture, and it gets 12 characters where
    // the quantities beside it get 11.
    controls.push_back(numberField(stockCol, 12, "KAR:SALDO", "@n-12.3"));
    controls.push_back(numberField(costCol, 10, "KAR:COSPRO", "@n10.2"));
    controls.push_back(numberField(valueCol, 10, "KAR:TOTVAL", "@n10.2"));
    return controls;
}

// Inflow and outflow lines differ only in the INGRESO figure; every other control stands in the
// same place in both.
ReportBand movementBand(bool inflow)
{
    ReportBand band;
    band.height = draftLine;
    band.controls = {
        field(dateCol, 8, "KAR:FECHA", "@d05b"),
        field(movementCol, 7, "KAR:NROMOV", "@p#######p"),
        numberField(piecesCol, 10, "KAR:PIEZAS", "@n10.3"),
        field(unitCol, 10, "UNI:UNDABR", "@s10"),
        numberField(unitCostCol, 10, "KAR:COSTO", "@n10.3"),
        numberField(totalCol, 10, "KAR:TOTAL", "@n10.2"),
    };
    for (C& figure : runningFigures(inflow))
        band.controls.push_back(std::move(figure));
    // The loop takes each control by value because the elements of a braced list are const: the
    // copy can be moved into the band, the element itself could not.
    for (C control : {
             field(transactionCol, 15, "TRA:TRANOM", "@s15"),
             field(documentCol, 2, "KAR:DOCCOD", "@s2"),
             field(seriesCol, 3, "KAR:SERIE", "@p###p"),
             field(numberCol, 7, "KAR:NUMERO", "@p#######p"),
             field(contactCol, 30, "CON:CONRAZ", "@s30"),
         })
        band.controls.push_back(std::move(control));
    return band;
}

// The text ends where the TOTAL column begins, 16 characters wide from column 31 to 47. It covers
// the unit and unit cost columns, which this band leaves out; the longer text, "SALDO INICIAL :",
// has 15 characters and fits.
ReportBand balanceBand(const char* text)
{
    ReportBand band;
    band.height = draftLine;
    band.controls = { C::label(draftColumn(totalCol) - draftRoom(16), 0, draftRoom(16), text, ReportAlign::Right) };
    for (C& figure : runningFigures(true))
        band.controls.push_back(std::move(figure));
    return band;
}

} // namespace

// makeLayout is called before the base class is built, so it can't use any member of the object.
// The two texts print through the LD_TITULO1 and LD_TITULO2 fields of the page header.
REPKARDEX_VALORIZADO::REPKARDEX_VALORIZADO(KardexHeading heading)
    : CardReport(makeLayout(), "KARDEX VALORIZADO DEL ALMACEN : " + formatted("@P##P", heading.warehouse),
        "DESDE : " + formatted("@D06B", heading.from) + "     HASTA : " + formatted("@D06B", heading.to))
{
}

ReportLayout REPKARDEX_VALORIZADO::makeLayout()
{
    ReportLayout layout;
    // Sizes are in thousandths of an inch: 15000 by 11000 is a sheet of 15 by 11 inches.
    layout.paper = ReportPaper::custom(15000, 11000, kardexMargin, 400, 400);
    layout.font = draftFont();

    const int heads = 4;
    layout.pageHeader.height = (heads + 1) * draftLine;
    layout.pageHeader.controls = {
        C::pageNumber(draftColumn(lastCol) - draftRoom(16), 0, draftRoom(16), "@pPágina <<<#p", ReportAlign::Right),
        C::field(0, 0, draftRoom(60), "LD_TITULO1", "@s60"),
        C::field(0, draftLine, draftRoom(60), "LD_TITULO2", "@s60"),
        C::line(0, 3 * draftLine - 20, draftColumn(lastCol), 0),
        C::line(0, (heads + 1) * draftLine - 20, draftColumn(lastCol), 0),
    };
    // The labels are aligned left, so the number added to a column pushes its head to the right
    // edge of the figures: width less letters. CANT has 4 letters over a width of 10, hence 6;
    // INGRESO has 7 over 11, hence 4. A new text or width needs a new offset.
    const std::pair<int, const char*> columnHeads[]
        = { { dateCol, "FECHA" }, { movementCol, "# MOV" }, { piecesCol + 6, "CANT" }, { unitCostCol + 6, "UNIT" },
              { totalCol + 5, "TOTAL" }, { inCol + 4, "INGRESO" }, { outCol + 5, "SALIDA" }, { stockCol + 7, "SALDO" },
              { costCol + 5, "COSTO" }, { unitCol, "UNIDAD" }, { valueCol + 2, "VALORIZA" } };
    for (const auto& [column, text] : columnHeads)
        layout.pageHeader.controls.push_back(C::label(draftColumn(column), 3 * draftLine, draftRoom(8), text));

    ReportGroup article;
    // The heading prints when the article code changes, so the rows of one article have to arrive
    // together.
    article.breakOn = "KAR:ARTCOD";
    article.header.height = 2 * draftLine;
    article.header.controls = {
        C::field(0, draftLine / 2, draftRoom(40), "ART:ARTNOM", "@s40"),
        C::field(draftColumn(44), draftLine / 2, draftRoom(40), "UNI:UNDNOM", "@s40"),
    };
    layout.groups = { article };

    layout.detail = movementBand(true);
    // These bands have no names, only positions: opening balance, closing balance, outflow.
    // REPMOV_ARTICULO, also a CardReport, lists its own in the same order.
    layout.alternativeDetails = { balanceBand("SALDO INICIAL :"), balanceBand("SALDO FINAL :"), movementBand(false) };
    return layout;
}

} // namespace vlm::warehouse
