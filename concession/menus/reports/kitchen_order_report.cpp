#include "concession/menus/reports/kitchen_order_report.h"

#include "concession/menus/kitchen_order.h"
#include "concession/menus/menu_walk.h"
#include "dictionary/engine/read_or_blank.h"
#include "dictionary/fixed_string.h"
#include "dictionary/picture.h"
#include "shell/support/report/draft_columns.h"
#include "shell/support/report/report_frame.h"

#include <utility>

namespace vlm::concession {

namespace {

using C = ReportControl;

// Columns in characters on 15-inch fanfold paper; a row per concessionaire name starts with it.
constexpr int orderNameCol = 4;
constexpr int orderArticleCol = 4;
constexpr int orderArticleAfterName = 16;
constexpr int orderQuantityGap = 41;
constexpr int orderUnitGap = 56;
constexpr int orderPriceGap = 67;
constexpr int orderAmountGap = 84;
// Costs, amounts and their totals up to hundreds of millions, sign and separators included.
constexpr int orderAmountWidth = 15;
constexpr const char* orderAmountPicture = "@n-15.2";

} // namespace

// The preview and the printer's queue name the order as its paper is headed, without the date and time
// that follow in the heading.
std::string KitchenOrderReport::title() const
{
    const std::string_view heading = variant_.heading;
    return std::string(heading.substr(0, heading.rfind(" (")));
}

KitchenOrderReport::KitchenOrderReport(const KitchenOrderReportVariant& variant, KitchenOrderReportRequest request)
    : variant_(variant)
    , request_(std::move(request))
    , view_(REP, std::string(KitchenOrderReadBy),
          [](const RepCNC01& row) { return row.LINNOM.blank() && row.ARTNOM.blank(); })
    , layout_(makeLayout(variant))
{
    bindings_.bindRecord("REP", REP.rec);
    bindings_.bindRecord("ART", ART.rec);
    bindings_.bindRecord("UNI", UNI.rec);
    bindings_.bind("LD_TITULO1", [this] { return ReportValue(LD_TITULO1); });
    bindings_.bind("LD_TITULO2", [this] { return ReportValue(LD_TITULO2); });
    bindings_.bind("LD_COSTO", [this] { return ReportValue(LD_COSTO); });
    bindings_.bind("LD_TOTAL", [this] { return ReportValue(LD_TOTAL); });
}

ReportLayout KitchenOrderReport::makeLayout(const KitchenOrderReportVariant& variant)
{
    ReportLayout layout;
    layout.paper = ReportPaper::custom(15000, 11000, 250, 400, 400);
    layout.font = draftFont();
    const std::string heading = "@s" + std::to_string(variant.width);
    layout.pageHeader.height = 3 * draftLine;
    layout.pageHeader.controls = {
        C::field(0, 0, draftRoom(variant.width), "LD_TITULO1", heading),
        C::field(0, draftLine, draftRoom(variant.width), "LD_TITULO2", heading),
        C::line(0, 3 * draftLine - 20, draftColumn(variant.width), 0),
    };

    ReportGroup line;
    line.breakOn = "REP:LINNOM";
    line.header.height = draftLine;
    line.header.controls = {
        C::label(0, 0, draftRoom(7), "LINEA :"),
        draftField(8, 40, "REP:LINNOM", "@s40"),
    };

    const int article = variant.perConcessionaire ? orderArticleAfterName : orderArticleCol;
    layout.detail.height = draftLine;
    if (variant.perConcessionaire)
        layout.detail.controls.push_back(draftField(orderNameCol, 10, "REP:TIPO", "@s10"));
    layout.detail.controls.push_back(draftField(article, 40, "REP:ARTNOM", "@s40"));
    layout.detail.controls.push_back(draftNumber(article + orderQuantityGap, 13, "REP:CANTIDAD", "@n13.5"));
    layout.detail.controls.push_back(draftField(article + orderUnitGap, 10, "UNI:UNDABR", "@s10"));

    layout.pageFooter.height = draftLine;
    layout.pageFooter.controls = { C::pageNumber(0, 0, draftRoom(20), "@pPAGINA :  <<<<#p").withFont({ "Arial", 8 }) };
    if (variant.valued) {
        const int amount = article + orderAmountGap;
        layout.detail.controls.push_back(
            draftNumber(article + orderPriceGap, orderAmountWidth, "LD_COSTO", orderAmountPicture));
        layout.detail.controls.push_back(draftNumber(amount, orderAmountWidth, "LD_TOTAL", orderAmountPicture));
        line.footer.height = 2 * draftLine;
        line.footer.controls = {
            C::line(draftColumn(amount), draftLine / 2, draftRoom(orderAmountWidth), 0),
            C::label(draftColumn(amount - 24), draftLine, draftRoom(23), "TOTAL POR LINEA S/.", ReportAlign::Right),
            C::sum(draftColumn(amount), draftLine, draftRoom(orderAmountWidth), "LD_TOTAL", orderAmountPicture),
        };
        layout.pageFooter.controls.push_back(
            C::label(draftColumn(amount - 24), 0, draftRoom(23), "TOTAL GENERAL S/.", ReportAlign::Right));
        layout.pageFooter.controls.push_back(
            C::runningSum(draftColumn(amount), 0, draftRoom(orderAmountWidth), "LD_TOTAL", orderAmountPicture));
    }
    layout.groups = { std::move(line) };
    return layout;
}

std::vector<FileHandle*> KitchenOrderReport::files()
{
    std::vector<FileHandle*> files { &REP, &ART, &UNI };
    if (variant_.valued)
        files.push_back(&PRE);
    return files;
}

bool KitchenOrderReport::openFiles(ReportFrame& frame)
{
    for (FileHandle* file : files())
        uses_.push_back(std::make_unique<FileUse>(file->decl()));
    for (FileHandle* file : files())
        if (!frame.openFile(*file))
            return false;
    prices_.emplace(PRE);
    makeHeadings();
    return true;
}

void KitchenOrderReport::closeFiles()
{
    prices_.reset();
    for (FileHandle* file : files())
        file->close();
    uses_.clear();
}

// Both headings are cut at the report's width, never inside a letter; the concessionaire text keeps
// what room the fixed part leaves it.
void KitchenOrderReport::makeHeadings()
{
    const Picture date = *Picture::parse("@D06B");
    const Picture time = *Picture::parse("@T04B");
    const auto width = static_cast<std::size_t>(variant_.width);
    LD_TITULO1 = clipToWidth(std::string(variant_.heading) + date.format(static_cast<double>(request_.today)) + " - "
            + time.format(static_cast<double>(request_.time)) + " ) ",
        width);
    LD_TITULO2 = clipToWidth("DESDE : " + date.format(static_cast<double>(request_.from)) + " HASTA : "
            + date.format(static_cast<double>(request_.to)) + " - CONCESIONARIO : " + std::string(clip(request_.name)),
        width);
}

// A row without a price for its article's own line and unit costs 0 and still prints; amounts stay
// unrounded until printed, and the totals add them so.
bool KitchenOrderReport::beforeDetail()
{
    if (variant_.valued) {
        LD_COSTO = prices_->of(REP.rec.LINCOD, REP.rec.ARTCOD, REP.rec.UNDCOD);
        LD_TOTAL = REP.rec.CANTIDAD * LD_COSTO;
    }
    // The unit abbreviation is the row's own unit's, blank for a unit no longer kept.
    readOrBlank(ART, "Articu06", [this](Articulo& article) { article.ARTCOD = REP.rec.ARTCOD; });
    readOrBlank(UNI, "KeyUndCod", [this](Unidades& unit) { unit.UNDCOD = REP.rec.UNDCOD; });
    return true;
}

} // namespace vlm::concession
