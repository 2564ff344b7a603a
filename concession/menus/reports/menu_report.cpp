/*
 * Prints the menus of a period as a banded report, one row of the menu walk at a time. The
 * constructor binds the layout's field names to the members of a single row and to the computed
 * amounts; nextRecord refills that row and beforeDetail works out the amounts before the detail
 * prints. The variant decides how deep the walk goes, whether quantities are multiplied by the
 * rations and whether prices and totals appear. Files are opened before the headings are made and
 * before the view starts the walk, since both read from them.
 */
#include "concession/menus/reports/menu_report.h"

#include "dictionary/picture.h"
#include "shell/support/report/draft_columns.h"
#include "shell/support/report/report_frame.h"

#include <utility>

namespace vlm::concession {

namespace {

using C = ReportControl;

// Columns in characters on 15-inch fanfold paper.
constexpr int dishCol = 4;
// Two characters stay free between the names: the dish ends at 4 + 40 = 44 and the preparation
// starts at 46, ends at 46 + 60 = 106, and the rations start at 108.
constexpr int preparationCol = 46;
constexpr int rationsCol = 108;
constexpr int articleCol = 8;
constexpr int quantityCol = 50;
constexpr int unitCol = 65;
constexpr int priceCol = 76;
constexpr int remarkCol = 93;
constexpr int amountCol = 155;
// The right edge of the amounts, 155 + 15 = 170, where the rule under the page heading ends too.
constexpr int lastCol = 170;
// Costs, amounts and their totals up to hundreds of millions, sign and separators included.
constexpr int amountWidth = 15;
constexpr const char* amountPicture = "@n-15.2";

C menuField(int column, int characters, std::string name, std::string picture, Mils y = 0)
{
    return C::field(draftColumn(column), y, draftRoom(characters), std::move(name), std::move(picture));
}

// The room is the caption's own length, so a longer caption needs no other change here but may run
// into the next column.
C text(int column, const char* caption, Mils y = 0)
{
    return C::label(draftColumn(column), y, draftRoom(static_cast<int>(std::string_view(caption).size())), caption);
}

// A rule over the amounts, then the caption and the sum of the amounts since the band last printed.
ReportBand totalBand(const char* caption)
{
    ReportBand band;
    band.height = 2 * draftLine;
    // The caption starts at 155 - 24 = 131 and takes 23 characters, ending at 154, one short of
    // the amounts. The rule lies halfway down the first line and the caption with its sum on the
    // second.
    band.controls = {
        C::line(draftColumn(amountCol), draftLine / 2, draftRoom(amountWidth), 0),
        C::label(draftColumn(amountCol - 24), draftLine, draftRoom(23), caption, ReportAlign::Right),
        C::sum(draftColumn(amountCol), draftLine, draftRoom(amountWidth), "LD_TOTAL", amountPicture),
    };
    return band;
}

ReportGroup menuGroup()
{
    ReportGroup menu;
    menu.breakOn = "MEN:MENCOD";
    menu.header.height = 3 * draftLine;
    // The band is three lines high: the menu's own data sit half a line down and the dishes'
    // caption one and a half lines down, which leaves space above and below.
    menu.header.controls = {
        text(0, "MENU :", draftLine / 2),
        menuField(7, 4, "MEN:MENCOD", "@P####P", draftLine / 2),
        menuField(13, 60, "MEN:NOMBRE", "@s60", draftLine / 2),
        menuField(75, 2, "MEN:SEMANA", "@P##P", draftLine / 2),
        menuField(79, 10, "MEN:FECHA", "@D06B", draftLine / 2),
        menuField(91, 10, "MEN:DIA", "@s10", draftLine / 2),
        text(dishCol, "PLATOS :", 2 * draftLine - draftLine / 2),
    };
    return menu;
}

std::vector<C> dishNames()
{
    return {
        menuField(dishCol, 40, "COM:NOMBRE", "@s40"),
        menuField(preparationCol, 60, "PRP:NOMBRE", "@s60"),
        draftNumber(rationsCol, 4, "PLA:RACIONES", "@n4"),
    };
}

std::string clipped(std::string text)
{
    // For a text of blanks alone the search gives npos, and npos + 1 wraps to 0, so the text
    // becomes empty.
    text.resize(text.find_last_not_of(' ') + 1);
    return text;
}

} // namespace

MenuReport::MenuReport(const MenuReportVariant& variant, MenuReportRequest request)
    : variant_(variant)
    , request_(request)
    , layout_(makeLayout(variant))
{
    // The records are bound once, here, so every later row has to be read into this same row_. The
    // computed values are bound as functions that capture `this` and give the value held when they
    // are asked; the bindings therefore belong to this object at its present address.
    bindings_.bindRecord("MEN", row_.menu);
    bindings_.bindRecord("PLA", row_.dish);
    bindings_.bindRecord("PRP", row_.preparation);
    bindings_.bindRecord("COM", row_.component);
    bindings_.bindRecord("ING", row_.line);
    bindings_.bindRecord("UNI", row_.unit);
    bindings_.bindRecord("ART", row_.article);
    bindings_.bind("LD_TITULO1", [this] { return ReportValue(LD_TITULO1.str()); });
    bindings_.bind("LD_TITULO2", [this] { return ReportValue(LD_TITULO2.str()); });
    bindings_.bind("LD_CANTIDAD", [this] { return ReportValue(LD_CANTIDAD); });
    bindings_.bind("LD_COSTO", [this] { return ReportValue(LD_COSTO); });
    bindings_.bind("LD_TOTAL", [this] { return ReportValue(LD_TOTAL); });
}

ReportLayout MenuReport::makeLayout(const MenuReportVariant& variant)
{
    ReportLayout layout;
    layout.paper = ReportPaper::custom(15000, 11000, 250, 400, 400);
    layout.font = draftFont();

    layout.pageHeader.height = 3 * draftLine;
    layout.pageHeader.controls = {
        C::field(0, 0, draftRoom(80), "LD_TITULO1", "@s80"),
        C::field(0, draftLine, draftRoom(80), "LD_TITULO2", "@s80"),
        C::line(0, 3 * draftLine - 20, draftColumn(lastCol), 0),
    };

    // The menu group has to stay first: its footer is set below through groups.front(), after the
    // dish group may have been added behind it.
    layout.groups = { menuGroup() };
    // At dish depth each row is a dish and its names are the detail. At line depth the same names
    // move up into a group header per preparation, and the detail holds the recipe line.
    if (variant.depth == MenuDepth::Dishes) {
        layout.detail.height = draftLine;
        layout.detail.controls = dishNames();
    } else {
        ReportGroup dish;
        dish.breakOn = "PLA:PRECOD";
        dish.header.height = 2 * draftLine;
        dish.header.controls = dishNames();
        dish.header.controls.push_back(text(dishCol, "INGREDIENTES :", draftLine));
        if (variant.valued)
            dish.footer = totalBand("TOTAL PREPARACION S/. ");
        layout.groups.push_back(std::move(dish));

        layout.detail.height = draftLine;
        // The multiplied variant prints the quantity for all the rations, the others the quantity
        // as the recipe line holds it.
        layout.detail.controls = {
            menuField(articleCol, 40, "ART:ARTNOM", "@s40"),
            draftNumber(quantityCol, 13, variant.multiplied ? "LD_CANTIDAD" : "ING:CANTIDAD", "@n13.5"),
            menuField(unitCol, 10, "UNI:UNDABR", "@s10"),
        };
        // Valued, the cost takes columns 76 to 91, so the remark moves to 93 and ends at 153, just
        // before the amount at 155. Unvalued, the remark takes the cost's place at 76.
        if (variant.valued) {
            layout.detail.controls.push_back(draftNumber(priceCol, amountWidth, "LD_COSTO", amountPicture));
            layout.detail.controls.push_back(menuField(remarkCol, 60, "ING:OBSERVACION", "@s60"));
            layout.detail.controls.push_back(draftNumber(amountCol, amountWidth, "LD_TOTAL", amountPicture));
        } else {
            layout.detail.controls.push_back(menuField(priceCol, 60, "ING:OBSERVACION", "@s60"));
        }
    }
    if (variant.valued)
        layout.groups.front().footer = totalBand("TOTAL MENU S/.");

    layout.pageFooter.height = draftLine;
    layout.pageFooter.controls = { C::pageNumber(0, 0, draftRoom(20), "@pPAGINA :  <<<<#p").withFont({ "Arial", 8 }) };
    if (variant.valued) {
        layout.pageFooter.controls.push_back(
            C::label(draftColumn(amountCol - 24), 0, draftRoom(23), "TOTAL GENERAL S/.", ReportAlign::Right));
        // The page footer carries the total of the rows printed so far, where the bands' sums
        // cover their own group.
        layout.pageFooter.controls.push_back(
            C::runningSum(draftColumn(amountCol), 0, draftRoom(amountWidth), "LD_TOTAL", amountPicture));
    }
    return layout;
}

bool MenuReport::openFiles(ReportFrame& frame)
{
    std::vector<FileHandle*> files = walk_.files();
    files.push_back(&concessionaires);
    if (variant_.valued)
        files.push_back(&prices);
    // The uses of all the files are registered before the first is opened, and closeFiles lets go
    // of them only after closing the files.
    for (FileHandle* file : files)
        uses_.push_back(std::make_unique<FileUse>(file->decl()));
    for (FileHandle* file : files)
        if (!frame.openFile(*file))
            return false;
    // Has to follow the opening, because the concessionaire's name is read from its file.
    makeHeadings();
    return true;
}

void MenuReport::closeFiles()
{
    for (FileHandle* file : walk_.files())
        file->close();
    concessionaires.close();
    prices.close();
    uses_.clear();
}

// The heading names the concessionaire the menus are filtered on, read as the run starts, and none for
// code 0: never a name a pick list left behind.
void MenuReport::makeHeadings()
{
    String<40> name;
    if (request_.concessionaire != 0) {
        concessionaires.clear();
        concessionaires.rec.CCSCOD = request_.concessionaire;
        // A code that is not found leaves the name blank, and the heading still prints.
        if (concessionaires.get("KeyCCSCod"))
            name = concessionaires.rec.NOMBRE;
    }
    const Picture date = *Picture::parse("@D06B");
    const Picture time = *Picture::parse("@T04B");
    // Both headings are cut at 80 characters, never inside a letter.
    LD_TITULO1 = std::string(variant_.heading) + date.format(static_cast<double>(request_.today)) + " - "
        + time.format(static_cast<double>(request_.time));
    LD_TITULO2 = "DESDE : " + date.format(static_cast<double>(request_.from)) + " HASTA : "
        + date.format(static_cast<double>(request_.to)) + " - CONCESIONARIO : " + clipped(std::string(name.view()));
}

// The menus of exactly the code asked for: 0 reads the menus of no concessionaire, never every menu.
Status MenuReport::openView()
{
    const Long code = request_.concessionaire;
    // The code is captured by value, so the filter holds its own copy. `names` keeps its default
    // of true, which the layout needs for its dish, article and unit names.
    return walk_.start({ .from = request_.from,
        .to = request_.to,
        .keeps = [code](const Menu& menu) { return menu.CCSCOD == code; },
        .depth = variant_.depth });
}

Status MenuReport::nextRecord()
{
    return walk_.next(row_);
}

// A missing price costs 0 and the line still prints; the amounts stay unrounded until printed.
bool MenuReport::beforeDetail()
{
    // The quantity comes first because the total is built on it, whether or not the variant prints
    // it multiplied. With 0.25 in the recipe line and 80 rations it is 20, and at a cost of 3.50
    // the total is 70.
    LD_CANTIDAD = row_.line.CANTIDAD * row_.dish.RACIONES;
    if (variant_.valued) {
        LD_COSTO = concessionPrice(prices, row_.article.LINCOD, row_.line.ARTCOD, row_.article.UNDCOD);
        LD_TOTAL = LD_CANTIDAD * LD_COSTO;
    }
    return true;
}

} // namespace vlm::concession
