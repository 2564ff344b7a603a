/*
 * Prints the Kardex work file as a landscape price list, two articles to a row. The constructor
 * builds the layout and binds its field names to KAR.rec, so whichever row was read last is what
 * the controls show. openFiles stamps the day and hour and opens the file; openView then rewinds
 * it. From there nextRecord serves the rows in two passes: those with a blank LINEA in file order,
 * then the rest through named_.
 */
#include "sales/admin/reports/replista_precios.h"

#include "shell/support/report/report_frame.h"

namespace vlm::sales {

namespace {

using C = ReportControl;

// A4 across, two columns of prices side by side.
constexpr Mils priceListMargin = 400;
// 11693 less 400 on either side leaves 10893 to print on.
constexpr Mils priceListWidth = 11693 - 2 * priceListMargin;
// The left column ends at 5250 and the right one runs from 5500 to 10750, inside the 10893 of the
// page.
constexpr Mils rightColumn = 5500;
constexpr Mils priceRowHeight = 180;

// Places within a column, shared by its titles, its group heading and its prices. The price has room
// for hundreds of millions, sign and separators included: no price prints cut.
constexpr Mils markX = 0;
constexpr Mils codeX = 200;
constexpr Mils nameX = 700;
constexpr Mils unitX = 3650;
constexpr Mils priceX = 4350;
constexpr Mils priceWidth = 900;
constexpr Mils columnWidth = priceX + priceWidth;

const ReportFont priceListFont { "Arial", 8 };
const ReportFont priceListBold { "Arial", 8, true };

// One column's controls, the left one at 0 and the right one moved across.
std::vector<C> inColumn(Mils column, std::vector<C> controls)
{
    // Only x moves; the controls came in by value, so the caller's own list keeps its places.
    for (C& control : controls)
        control.x += column;
    return controls;
}

// Both halves get the very same fields, which suits titles, headings and rules. Prices differ from
// side to side, so the detail calls inColumn twice instead.
std::vector<C> bothColumns(const std::vector<C>& column)
{
    std::vector<C> both = inColumn(0, column);
    for (C& control : inColumn(rightColumn, column))
        both.push_back(std::move(control));
    return both;
}

std::vector<C> priceEntry(const char* mark, const char* code, const char* codePicture, const char* name,
    const char* unit, const char* price, const char* pricePicture)
{
    // Each width is the distance to the next place, as 700 - 200 = 500 for the code, so moving one
    // place resizes its neighbour too.
    return { C::field(markX, 0, codeX - markX, mark, "@s3"), C::field(codeX, 0, nameX - codeX, code, codePicture),
        C::field(nameX, 0, unitX - nameX, name, "@s40"), C::field(unitX, 0, priceX - unitX, unit, "@s10"),
        C::field(priceX, 0, priceWidth, price, pricePicture, ReportAlign::Right) };
}

} // namespace

// KAR is declared ahead of named_ in the class and so exists when the view is built on it; keep
// that order.
REPLISTA_PRECIOS::REPLISTA_PRECIOS()
    : named_(KAR, "KeyLinNom")
    , layout_(makeLayout())
{
    bindings_.bindRecord("KAR", KAR.rec);
    // The lambdas read the members when called, so the values openFiles sets later are the ones
    // printed.
    bindings_.bind("LD_FECHA", [this] { return ReportValue(static_cast<double>(startDay_)); });
    bindings_.bind("LD_HORA", [this] { return ReportValue(static_cast<double>(startTime_)); });
}

ReportLayout REPLISTA_PRECIOS::makeLayout()
{
    ReportLayout layout;
    layout.paper = { PaperSize::A4, PaperOrientation::Landscape, priceListMargin, 400, 400 };
    layout.font = priceListFont;

    layout.pageHeader.height = 800;
    layout.pageHeader.controls = {
        C::label(0, 0, priceListWidth, "LISTA DE PRECIOS", ReportAlign::Center).withFont({ "Arial", 14, true }),
        C::label(priceListWidth - 1800, 0, 1000, "PAGINA : ", ReportAlign::Right),
        C::pageNumber(priceListWidth - 800, 0, 800, "@n4", ReportAlign::Right),
        C::field(priceListWidth - 1800, 200, 1000, "LD_FECHA", "@d06b", ReportAlign::Right),
        C::field(priceListWidth - 800, 200, 800, "LD_HORA", "@t03b", ReportAlign::Right),
    };
    for (C& title : bothColumns({ C::label(nameX, 550, unitX - nameX, "ARTICULO").withFont(priceListBold),
             C::label(unitX, 550, priceX - unitX, "UND").withFont(priceListBold),
             C::label(priceX, 550, priceWidth, "PRECIO", ReportAlign::Right).withFont(priceListBold),
             C::line(0, 750, columnWidth, 0) }))
        layout.pageHeader.controls.push_back(std::move(title));

    ReportGroup line;
    // The group turns on LINEA, the field nextUnnamed tests, while the heading shows LINEA2. The
    // blank ones all come in the first pass and so stay together in one group.
    line.breakOn = "KAR:LINEA";
    line.header.height = 300;
    line.header.controls = bothColumns({ C::label(markX, 50, nameX - markX, "LINEA : ").withFont(priceListBold),
        C::field(nameX, 50, columnWidth - nameX, "KAR:LINEA2", "@s40").withFont(priceListBold) });
    line.footer.height = 150;
    line.footer.controls = bothColumns({ C::line(0, 50, columnWidth, 0), C::line(0, 80, columnWidth, 0) });
    layout.groups = { line };

    layout.detail.height = priceRowHeight;
    layout.detail.controls = inColumn(
        0, priceEntry("KAR:DIALUN", "KAR:ARTCOD", "@p####p", "KAR:ARTICULO", "KAR:UNIDAD1", "KAR:PRECIO1", "@n-15.2"));
    // The right half is the same Kardex row through its second set of fields. Their code and price
    // pictures end in b, which leaves a zero blank, so a row with no second article shows no
    // zeros.
    for (C& right : inColumn(rightColumn,
             priceEntry(
                 "KAR:DIAMAR", "KAR:ARTCOD2", "@p####pb", "KAR:ARTNOM", "KAR:UNIDAD2", "KAR:PRECIO2", "@n-15.2b")))
        layout.detail.controls.push_back(std::move(right));

    layout.pageFooter.height = 400;
    layout.pageFooter.controls = {
        C::line(0, 50, priceListWidth, 0),
        C::label(0, 120, rightColumn, "LOS PRECIOS INCLUYEN EL IGV"),
        C::label(rightColumn, 120, priceListWidth - rightColumn, "*  SUJETO A VARIACION DE PRECIO"),
    };
    return layout;
}

bool REPLISTA_PRECIOS::openFiles(ReportFrame& frame)
{
    // Taken once per run, so every page carries the same day and hour.
    startDay_ = today();
    startTime_ = clockNow();
    karUse_.emplace(Kardex_file);
    return frame.openFile(KAR);
}

void REPLISTA_PRECIOS::closeFiles()
{
    // The file is closed before its use is given up, the reverse of openFiles.
    KAR.close();
    karUse_.reset();
}

// The rows without a second name are in no order of names: they are read first, in the order written.
Status REPLISTA_PRECIOS::openView()
{
    // Without this reset a second run would skip the first pass.
    unnamedDone_ = false;
    KAR.set();
    return Status::ok();
}

Status REPLISTA_PRECIOS::nextRecord()
{
    if (!unnamedDone_) {
        const Status unnamed = nextUnnamed();
        // A row found and a real read error both leave here; only the end of the first pass goes
        // on, and the same call then returns the view's first row.
        if (unnamed.code != ErrorCode::NoMoreRecords)
            return unnamed;
        unnamedDone_ = true;
        if (Status opened = named_.open(); !opened)
            return opened;
    }
    return named_.next();
}

Status REPLISTA_PRECIOS::nextUnnamed()
{
    // Named rows are passed over, as the view brings them later. The record is looked at only
    // after a good read; the end of the file goes back as NoMoreRecords.
    for (;;) {
        const Status read = KAR.next();
        if (!read || KAR.rec.LINEA.blank())
            return read;
    }
}

} // namespace vlm::sales
