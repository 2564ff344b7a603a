#include "warehouse/queries/reports/repkardex_valorizado.h"

#include "dictionary/numbered_codes.h"
#include "dictionary/records/almacen.h"
#include "shell/support/report/painted_face.h"
#include "shell/support/report/report_frame.h"
#include "warehouse/queries/reports/draft_columns.h"

namespace vlm::warehouse {

namespace {

using C = ReportControl;

// On 15-inch fanfold paper, in the condensed draft face: at 12 characters to the inch a value of
// hundreds of millions, the running figures and the contact do not fit across.
constexpr Mils kardexMargin = 250;

// Columns in characters, shared by the heads and the four bands, a blank between neighbours.
constexpr int dateCol = 0;
constexpr int movementCol = 9;
constexpr int piecesCol = 17;
constexpr int unitCol = 32;
constexpr int unitCostCol = 43;
constexpr int totalCol = 60;
constexpr int inCol = 76;
constexpr int outCol = 91;
constexpr int stockCol = 106;
constexpr int costCol = 121;
constexpr int valueCol = 137;
constexpr int transactionCol = 153;
constexpr int documentCol = 169;
constexpr int seriesCol = 172;
constexpr int numberCol = 176;
constexpr int contactCol = 184;
constexpr int lastCol = 214;
// The room the names have beside the figures, as the firm's card always gave them.
constexpr int transactionRoom = 15;
constexpr int contactRoom = 30;
// The second line of a movement: the transaction's name under the movement's number, the contact's after it.
constexpr int namesContactCol = movementCol + 41;

// Amounts and running values up to hundreds of millions, quantities up to millions with three decimals,
// sign and separators included.
constexpr int amountWidth = 15;
constexpr const char* amountPicture = "@n15.2";
constexpr int quantityWidth = 14;
constexpr const char* quantityPicture = "@n-14.3";

C field(int column, int characters, std::string name, std::string picture, ReportAlign align = ReportAlign::Left)
{
    return C::field(condensedColumn(column), 0, condensedRoom(characters), std::move(name), std::move(picture), align);
}

C numberField(int column, int characters, std::string name, std::string picture)
{
    return field(column, characters, std::move(name), std::move(picture), ReportAlign::Right);
}

// The five running figures, in the columns of the heads.
std::vector<C> runningFigures(bool withIn)
{
    std::vector<C> controls;
    if (withIn)
        controls.push_back(numberField(inCol, quantityWidth, "KAR:INGRESO", quantityPicture));
    controls.push_back(numberField(outCol, quantityWidth, "KAR:SALIDA", quantityPicture));
    controls.push_back(numberField(stockCol, quantityWidth, "KAR:SALDO", quantityPicture));
    controls.push_back(numberField(costCol, amountWidth, "KAR:COSPRO", amountPicture));
    controls.push_back(numberField(valueCol, amountWidth, "KAR:TOTVAL", amountPicture));
    return controls;
}

// A movement's figures and document across its line, with its transaction's and its contact's names
// beside them when they fit there; when either does not, both go whole on a second line, under them.
ReportBand movementBand(bool inflow, bool namesBelow)
{
    ReportBand band;
    band.height = (namesBelow ? 2 : 1) * draftLine;
    band.controls = {
        field(dateCol, 8, "KAR:FECHA", "@d05b"),
        field(movementCol, 7, "KAR:NROMOV", "@p#######p"),
        numberField(piecesCol, quantityWidth, "KAR:PIEZAS", quantityPicture),
        field(unitCol, 10, "UNI:UNDABR", "@s10"),
        numberField(unitCostCol, 16, "KAR:COSTO", "@n-16.3"),
        numberField(totalCol, amountWidth, "KAR:TOTAL", amountPicture),
    };
    for (C& figure : runningFigures(inflow))
        band.controls.push_back(std::move(figure));
    for (C control : {
             field(documentCol, 2, "KAR:DOCCOD", "@s2"),
             field(seriesCol, 3, "KAR:SERIE", "@p###p"),
             field(numberCol, 7, "KAR:NUMERO", "@p#######p"),
         })
        band.controls.push_back(std::move(control));
    if (namesBelow) {
        band.controls.push_back(
            C::field(condensedColumn(movementCol), draftLine, condensedRoom(40), "TRA:TRANOM", "@s40"));
        band.controls.push_back(
            C::field(condensedColumn(namesContactCol), draftLine, condensedRoom(60), "CON:CONRAZ", "@s60"));
    } else {
        band.controls.push_back(field(transactionCol, transactionRoom, "TRA:TRANOM", "@s40"));
        band.controls.push_back(field(contactCol, contactRoom, "CON:CONRAZ", "@s60"));
    }
    return band;
}

ReportBand balanceBand(const char* text)
{
    ReportBand band;
    band.height = draftLine;
    band.controls
        = { C::label(condensedColumn(totalCol) - condensedRoom(16), 0, condensedRoom(16), text, ReportAlign::Right) };
    for (C& figure : runningFigures(true))
        band.controls.push_back(std::move(figure));
    return band;
}

} // namespace

REPKARDEX_VALORIZADO::REPKARDEX_VALORIZADO(KardexHeading heading)
    : CardReport(makeLayout(), "KARDEX VALORIZADO DEL ALMACEN : " + codeInHeading(Almacen_file, heading.warehouse),
        "DESDE : " + formatted("@D06B", heading.from) + "     HASTA : " + formatted("@D06B", heading.to))
{
}

ReportLayout REPKARDEX_VALORIZADO::makeLayout()
{
    ReportLayout layout;
    layout.paper = ReportPaper::custom(15000, 11000, kardexMargin, 400, 400);
    layout.font = condensedFont();

    const int heads = 4;
    layout.pageHeader.height = (heads + 1) * draftLine;
    layout.pageHeader.controls = {
        C::pageNumber(
            condensedColumn(lastCol) - condensedRoom(16), 0, condensedRoom(16), "@pPágina <<<#p", ReportAlign::Right),
        C::field(0, 0, condensedRoom(60), "LD_TITULO1", "@s60"),
        C::field(0, draftLine, condensedRoom(60), "LD_TITULO2", "@s60"),
        C::line(0, 3 * draftLine - 20, condensedColumn(lastCol), 0),
        C::line(0, (heads + 1) * draftLine - 20, condensedColumn(lastCol), 0),
    };
    const std::pair<int, const char*> columnHeads[]
        = { { dateCol, "FECHA" }, { movementCol, "# MOV" }, { piecesCol + 10, "CANT" }, { unitCostCol + 12, "UNIT" },
              { totalCol + 10, "TOTAL" }, { inCol + 7, "INGRESO" }, { outCol + 8, "SALIDA" }, { stockCol + 9, "SALDO" },
              { costCol + 10, "COSTO" }, { unitCol, "UNIDAD" }, { valueCol + 7, "VALORIZA" } };
    for (const auto& [column, text] : columnHeads)
        layout.pageHeader.controls.push_back(C::label(condensedColumn(column), 3 * draftLine, condensedRoom(8), text));

    ReportGroup article;
    article.breakOn = "KAR:ARTCOD";
    article.header.height = 2 * draftLine;
    article.header.controls = {
        C::field(0, draftLine / 2, condensedRoom(40), "ART:ARTNOM", "@s40"),
        C::field(condensedColumn(44), draftLine / 2, condensedRoom(40), "UNI:UNDNOM", "@s40"),
    };
    layout.groups = { article };

    layout.detail = movementBand(true, false);
    layout.alternativeDetails = { balanceBand("SALDO INICIAL :"), balanceBand("SALDO FINAL :"),
        movementBand(false, false), movementBand(true, true), movementBand(false, true) };
    return layout;
}

// A name fits beside the figures when it prints within its room there, measured in the face that paints
// it (D60): a fixed-pitch face gives each letter, accented or not, one column.
bool REPKARDEX_VALORIZADO::fitsBeside(const char* name, int characters) const
{
    const ReportBindings::Getter* value = bindings().find(name);
    if (!value)
        return true;
    std::string text = std::get<std::string>((*value)());
    text.resize(text.find_last_not_of(' ') + 1);
    return printedWidth(layout().font, text) <= condensedRoom(characters);
}

std::size_t REPKARDEX_VALORIZADO::detailBand()
{
    const std::size_t band = CardReport::detailBand();
    if (band != Inflow && band != Outflow)
        return band;
    if (fitsBeside("TRA:TRANOM", transactionRoom) && fitsBeside("CON:CONRAZ", contactRoom))
        return band;
    return band == Inflow ? InflowWithNamesBelow : OutflowWithNamesBelow;
}

} // namespace vlm::warehouse
