#include "warehouse/queries/windows/repalmacen.h"

#include "dictionary/globals.h"
#include "dictionary/picture.h"
#include "shell/support/report/report_frame.h"

#include <initializer_list>
#include <utility>

namespace vlm::warehouse {

namespace {

using C = ReportControl;

constexpr Mils almLine = 200;
constexpr Mils almWidth = 10500; // Letter across, inside its margins
// Amounts and their sums up to hundreds of millions, sign and separators included, in a box that holds them.
constexpr const char* almAmount = "@n15.2";
constexpr Mils almAmountRoom = 900;
// The foot's label whole, and the count after it under "# Mov".
constexpr Mils almLabelRoom = 1000;
constexpr Mils almCountEnd = 1450;

struct ModeTexts {
    const char* suffix;
    const char* priceHead;
};

// What the mode says the price column holds; the amounts are the caller's whatever the mode.
ModeTexts textsOf(Long mode)
{
    switch (mode) {
    case 0:
        return { "", "Costo" };
    case 1:
        return { "   - COMPRAS ", "P.Compra" };
    case 2:
        return { "   - VENTAS ", "P.Venta" };
    case 3:
        return { "   - ULTIMA COMPRA ", "Ult.Comp" };
    default:
        return { "", "" };
    }
}

bool knownMode(Long mode)
{
    return mode >= 0 && mode <= 3;
}

// A row the date order leaves out: no date, line or article (a movement dated 0 by an older version).
bool outsideDateOrder(const Kardex& row)
{
    return row.FECHA == 0 && row.LINCOD.blank() && row.ARTCOD == 0;
}

std::string shownAlmDate(StdDate date)
{
    static const Picture picture = *Picture::parse("@d06b");
    return picture.format(static_cast<double>(date));
}

// A column head over [x, x + width), numbers' heads at the right as their figures.
C almHead(Mils x, Mils width, const char* text, ReportAlign align = ReportAlign::Left)
{
    return C::label(x, 4 * almLine, width, text, align);
}

C almRunningCount(Mils x, Mils y, Mils width)
{
    C count = C::count(x, y, width, "@n7");
    count.running = true;
    return count;
}

// The rows printed and their amounts from the first page to this one, the count under "# Mov" and the
// sum under "Total".
std::vector<C> almFooter(Mils totalX)
{
    return {
        C::line(0, almLine / 4, almWidth, 0),
        C::label(0, almLine / 2, almLabelRoom, "TOTAL GENERAL :"),
        almRunningCount(almLabelRoom, almLine / 2, almCountEnd - almLabelRoom),
        C::runningSum(totalX, almLine / 2, almAmountRoom, "KAR:TOTAL", almAmount),
    };
}

std::vector<C> almDocument(Mils x)
{
    return { C::field(x, 0, 250, "KAR:DOCCOD", "@s2"), C::field(x + 250, 0, 350, "KAR:SERIE", "@p###p"),
        C::field(x + 600, 0, 700, "KAR:NUMERO", "@p#######p") };
}

void almAppend(std::vector<C>& controls, std::vector<C> more)
{
    for (C& control : more)
        controls.push_back(std::move(control));
}

// One row a movement line, the price column headed by the mode.
void almLineColumns(ReportLayout& layout)
{
    almAppend(layout.pageHeader.controls,
        { almHead(0, 750, "Fecha"), almHead(800, 650, "# Mov", ReportAlign::Right), almHead(1500, 1900, "Transaccion"),
            almHead(3450, 1300, "Documento"), almHead(4800, 2650, "A R T I C U L O"),
            almHead(7450, 800, "Cantidad", ReportAlign::Right), almHead(8350, 550, "Unidad"),
            C::field(8900, 4 * almLine, 650, "LD_TITULO3", "@s10", ReportAlign::Right),
            almHead(9600, almAmountRoom, "Total", ReportAlign::Right) });
    layout.detail.controls = {
        C::field(0, 0, 750, "KAR:FECHA", "@d06b"),
        C::field(800, 0, 650, "KAR:NROMOV", "@p#######p", ReportAlign::Right),
        C::field(1500, 0, 1900, "TRA:TRANOM", "@s40"),
    };
    almAppend(layout.detail.controls, almDocument(3450));
    almAppend(layout.detail.controls,
        { C::field(4800, 0, 450, "KAR:ARTCOD", "@p####p"), C::field(5300, 0, 2150, "ART:ARTNOM", "@s40"),
            C::field(7450, 0, 800, "KAR:PIEZAS", "@n10.3", ReportAlign::Right),
            C::field(8350, 0, 550, "UNI:UNDABR", "@s10"),
            C::field(9600, 0, almAmountRoom, "KAR:TOTAL", almAmount, ReportAlign::Right),
            C::field(8900, 0, 650, "KAR:COSTO", "@n10.3", ReportAlign::Right) });
    layout.pageFooter.controls = almFooter(9600);
}

// One row a movement, with its contact.
void almMovementColumns(ReportLayout& layout)
{
    almAppend(layout.pageHeader.controls,
        { almHead(0, 750, "Fecha"), almHead(800, 650, "# Mov", ReportAlign::Right),
            almHead(2850, almAmountRoom, "Total", ReportAlign::Right), almHead(3900, 3400, "PROVEEDOR / CLIENTE"),
            almHead(1500, 1300, "Documento"), almHead(7400, 2500, "Transaccion") });
    layout.detail.controls = {
        C::field(3900, 0, 3400, "CON:CONRAZ", "@s60"),
        C::field(0, 0, 750, "KAR:FECHA", "@d06b"),
        C::field(800, 0, 650, "KAR:NROMOV", "@p#######p", ReportAlign::Right),
    };
    almAppend(layout.detail.controls, almDocument(1500));
    almAppend(layout.detail.controls,
        { C::field(2850, 0, almAmountRoom, "KAR:TOTAL", almAmount, ReportAlign::Right),
            C::field(7400, 0, 2500, "TRA:TRANOM", "@s40") });
    layout.pageFooter.controls = almFooter(2850);
}

template <class R, class Code> void readOrBlank(File<R>& file, Code R::*code, Code value, const char* key)
{
    file.clear();
    file.rec.*code = value;
    if (!file.get(key))
        file.clear();
}

} // namespace

REPALMACEN::REPALMACEN(bool detailed, const MovementReportCall& call)
    : detailed_(detailed)
    , view_(KAR, "KeyFecha_Linea_Articulo", outsideDateOrder)
    , layout_(makeLayout(detailed))
{
    const ModeTexts texts = textsOf(call.mode);
    std::string direction = call.movementKind;
    direction.resize(direction.find_last_not_of(' ') + 1);
    // An unknown mode names no report: the first line stays blank, as the price head does.
    if (knownMode(call.mode))
        LD_TITULO1 = "REPORTE DE " + direction
            + "  DEL ALMACEN : " + Picture::parse("@p##p")->format(static_cast<double>(call.warehouse)) + texts.suffix;
    LD_TITULO2 = std::string(detailed ? "DETALLADO     DESDE EL : " : "RESUMIDO  DESDE EL : ") + shownAlmDate(call.from)
        + "  HASTA EL : " + shownAlmDate(call.to);
    LD_TITULO3 = texts.priceHead;
    bindings_.bindRecord("KAR", KAR.rec);
    bindings_.bindRecord("TRA", TRA.rec);
    bindings_.bindRecord("UNI", UNI.rec);
    bindings_.bindRecord("CON", CON.rec);
    bindings_.bindRecord("ART", ART.rec);
    bindings_.bind("LD_TITULO1", [this] { return ReportValue(LD_TITULO1); });
    bindings_.bind("LD_TITULO2", [this] { return ReportValue(LD_TITULO2); });
    bindings_.bind("LD_TITULO3", [this] { return ReportValue(LD_TITULO3); });
    bindings_.bind("Gd_CFG_Empresa", [] { return ReportValue(Gd_CFG_Empresa.str()); });
}

ReportLayout REPALMACEN::makeLayout(bool detailed)
{
    ReportLayout layout;
    layout.paper = { PaperSize::Letter, PaperOrientation::Landscape, 250, 400, 400 };
    layout.font = { "Arial", 8 };
    layout.pageHeader.height = 6 * almLine;
    layout.pageHeader.controls = {
        C::field(0, 0, 6000, "Gd_CFG_Empresa", "@s60"),
        C::pageNumber(almWidth - 1500, 0, 1500, "@pPágina <<<#p", ReportAlign::Right),
        C::field(0, almLine, 8000, "LD_TITULO1", "@s80"),
        C::field(0, 2 * almLine, 8000, "LD_TITULO2", "@s80"),
        C::line(0, 4 * almLine - 20, almWidth, 0),
        C::line(0, 5 * almLine + 20, almWidth, 0),
    };
    layout.detail.height = almLine;
    layout.pageFooter.height = 2 * almLine;
    if (detailed)
        almLineColumns(layout);
    else
        almMovementColumns(layout);
    return layout;
}

bool REPALMACEN::openFiles(ReportFrame& frame)
{
    for (const FileDecl* decl : { &Kardex_file, &Transac_file, &Unidades_file, &Contacto_file, &Articulo_file })
        uses_.push_back(std::make_unique<FileUse>(*decl));
    for (FileHandle* file : std::initializer_list<FileHandle*> { &KAR, &TRA, &UNI, &CON, &ART })
        if (!frame.openFile(*file))
            return false;
    return true;
}

void REPALMACEN::closeFiles()
{
    for (FileHandle* file : std::initializer_list<FileHandle*> { &KAR, &TRA, &UNI, &CON, &ART })
        file->close();
    uses_.clear();
}

// A transaction, unit, contact or article that is gone prints blank. A line names no contact and a
// movement no unit, so each report reads only its own.
bool REPALMACEN::beforeDetail()
{
    readOrBlank(TRA, &Transac::TRACOD, KAR.rec.TRACOD, "Transa01");
    readOrBlank(ART, &Articulo::ARTCOD, KAR.rec.ARTCOD, "Articu06");
    if (detailed_)
        readOrBlank(UNI, &Unidades::UNDCOD, KAR.rec.UNDCOD, "KeyUndCod");
    else
        readOrBlank(CON, &Contacto::CONCOD, KAR.rec.CONCOD, "Contac01");
    return true;
}

} // namespace vlm::warehouse
