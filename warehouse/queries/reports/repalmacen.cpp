#include "warehouse/queries/reports/repalmacen.h"

#include "dictionary/globals.h"
#include "dictionary/numbered_codes.h"
#include "dictionary/picture.h"
#include "dictionary/records/almacen.h"
#include "shell/support/report/report_frame.h"

#include <initializer_list>
#include <utility>

namespace vlm::warehouse {

namespace {

using C = ReportControl;

constexpr Mils almLine = 200;
constexpr Mils almWidth = 10500; // Letter across, inside its margins
// A face small enough for names at their full width beside quantities of millions and amounts of hundreds
// of millions.
const ReportFont almFont { "Arial", 7 };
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
        C::field(x + 600, 0, 600, "KAR:NUMERO", "@p#######p") };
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
        { almHead(0, 600, "Fecha"), almHead(650, 500, "# Mov", ReportAlign::Right), almHead(1200, 2300, "Transaccion"),
            almHead(3550, 1200, "Documento"), almHead(4750, 2650, "A R T I C U L O"),
            almHead(7400, 700, "Cantidad", ReportAlign::Right), almHead(8150, 600, "Unidad"),
            C::field(8750, 4 * almLine, 800, "LD_TITULO3", "@s10", ReportAlign::Right),
            almHead(9600, almAmountRoom, "Total", ReportAlign::Right) });
    layout.detail.controls = {
        C::field(0, 0, 600, "KAR:FECHA", "@d06b"),
        C::field(650, 0, 500, "KAR:NROMOV", "@p#######p", ReportAlign::Right),
        C::field(1200, 0, 2300, "TRA:TRANOM", "@s40"),
    };
    almAppend(layout.detail.controls, almDocument(3550));
    almAppend(layout.detail.controls,
        { C::field(4750, 0, 350, "KAR:ARTCOD", "@p####p"), C::field(5100, 0, 2300, "ART:ARTNOM", "@s40"),
            C::field(7400, 0, 700, "KAR:PIEZAS", "@n-14.3", ReportAlign::Right),
            C::field(8150, 0, 600, "UNI:UNDABR", "@s10"),
            C::field(9600, 0, almAmountRoom, "KAR:TOTAL", almAmount, ReportAlign::Right),
            C::field(8750, 0, 800, "KAR:COSTO", "@n-16.3", ReportAlign::Right) });
    layout.pageFooter.controls = almFooter(9600);
}

// One row a movement, with its contact.
void almMovementColumns(ReportLayout& layout)
{
    almAppend(layout.pageHeader.controls,
        { almHead(0, 600, "Fecha"), almHead(650, 500, "# Mov", ReportAlign::Right),
            almHead(2450, almAmountRoom, "Total", ReportAlign::Right), almHead(3400, 3550, "PROVEEDOR / CLIENTE"),
            almHead(1200, 1200, "Documento"), almHead(7000, 2350, "Transaccion") });
    layout.detail.controls = {
        C::field(3400, 0, 3550, "CON:CONRAZ", "@s60"),
        C::field(0, 0, 600, "KAR:FECHA", "@d06b"),
        C::field(650, 0, 500, "KAR:NROMOV", "@p#######p", ReportAlign::Right),
    };
    almAppend(layout.detail.controls, almDocument(1200));
    almAppend(layout.detail.controls,
        { C::field(2450, 0, almAmountRoom, "KAR:TOTAL", almAmount, ReportAlign::Right),
            C::field(7000, 0, 2350, "TRA:TRANOM", "@s40") });
    layout.pageFooter.controls = almFooter(2450);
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
        LD_TITULO1 = "REPORTE DE " + direction + "  DEL ALMACEN : " + codeInHeading(Almacen_file, call.warehouse)
            + texts.suffix;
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
    layout.font = almFont;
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
