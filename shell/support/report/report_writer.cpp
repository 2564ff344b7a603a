/*
 * Turns a layout and its bindings into pages of placed items. The constructor resolves each
 * control once to its getter, picture and font; printDetail() then closes the groups that broke,
 * opens the new ones, adds to the totals and prints the band, and finish() closes what is still
 * open. Body bands go through print(), which turns the page when needed and moves y_ down, while
 * place() makes the items and restarts totals. The bindings show only the current record, so texts
 * needed from an earlier one are held in the controls.
 */
#include "shell/support/report/report_writer.h"

#include "dictionary/fixed_string.h"
#include "shell/support/report/painted_face.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace vlm {

namespace {

std::string shortestFigure(double value)
{
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

// A text value counts as 0, so it adds nothing to a sum.
double numberOf(const ReportValue& value)
{
    if (const double* number = std::get_if<double>(&value))
        return *number;
    return 0;
}

std::string formatted(const ReportValue& value, const std::optional<Picture>& picture)
{
    if (const double* number = std::get_if<double>(&value))
        return picture ? picture->format(*number) : shortestFigure(*number);
    const std::string& text = std::get<std::string>(value);
    return picture ? picture->format(text) : text;
}

// A figure with its fraction to so many decimals, their trailing zeros dropped, grouped and signed; empty
// for a value those decimals write whole.
std::string fractionFigure(const ReportValue& value, int places)
{
    const double* number = std::get_if<double>(&value);
    if (!number)
        return {};
    std::string figure = Picture::parse("@n-30." + std::to_string(places))->format(*number);
    figure.erase(0, figure.find_first_not_of(' '));
    // The zeros stop at the decimal point: 12.50 becomes "12.5", while 100.00 becomes "100." and
    // so returns empty, leaving the caller's own text in place.
    figure.erase(figure.find_last_not_of('0') + 1);
    return figure.ends_with('.') ? std::string() : figure;
}

} // namespace

// The layout is kept by reference, and controls point into it and at the getters of the bindings,
// so both must outlive the writer. The layout's font goes in first and takes index 0.
ReportWriter::ReportWriter(const ReportLayout& layout, const ReportBindings& bindings, std::string title)
    : layout_(layout)
{
    document_.title = std::move(title);
    document_.paper = layout.paper;
    document_.fonts.push_back(layout.font);

    pageHeader_ = resolve(layout.pageHeader, bindings);
    for (const auto& group : layout.groups) {
        Group resolved;
        resolved.breakOn = bindings.find(group.breakOn);
        if (!resolved.breakOn)
            throw std::invalid_argument("Grupo sobre un nombre sin enlazar: " + group.breakOn);
        resolved.header = resolve(group.header, bindings);
        resolved.footer = resolve(group.footer, bindings);
        groups_.push_back(std::move(resolved));
    }
    details_.push_back(resolve(layout.detail, bindings));
    for (const ReportBand& band : layout.alternativeDetails)
        details_.push_back(resolve(band, bindings));
    pageFooter_ = resolve(layout.pageFooter, bindings);
    reportFooter_ = resolve(layout.reportFooter, bindings);

    // Pointers to the controls are taken only once every band is in its final place. Adding bands
    // or controls after this could leave accumulate() writing through dangling pointers.
    auto collect = [this](Band& band) {
        for (auto& control : band.controls)
            if (control.source->kind == ReportControlKind::Total)
                totals_.push_back(&control);
    };
    collect(pageHeader_);
    for (auto& group : groups_) {
        collect(group.header);
        collect(group.footer);
    }
    for (auto& band : details_)
        collect(band);
    collect(pageFooter_);
    collect(reportFooter_);
}

ReportWriter::Band ReportWriter::resolve(const ReportBand& band, const ReportBindings& bindings)
{
    Band out;
    out.height = band.height;
    for (const auto& control : band.controls) {
        out.controls.push_back(resolve(control, bindings));
        out.holdsTotals = out.holdsTotals || control.kind == ReportControlKind::Total;
    }
    return out;
}

ReportWriter::Control ReportWriter::resolve(const ReportControl& control, const ReportBindings& bindings)
{
    Control out;
    out.source = &control;
    out.font = fontIndex(control.font.value_or(layout_.font));
    // A Count total reads no value, so only fields and Sum totals must name something bound; for
    // the other controls the getter stays null.
    const bool bound = control.kind == ReportControlKind::Field
        || (control.kind == ReportControlKind::Total && control.total == ReportTotal::Sum);
    if (bound) {
        out.getter = bindings.find(control.text);
        if (!out.getter)
            throw std::invalid_argument("Control sobre un nombre sin enlazar: " + control.text);
    }
    if (!control.picture.empty()) {
        auto picture = Picture::parse(control.picture);
        if (!picture)
            throw std::invalid_argument("Formato del control " + control.text + ": " + picture.error());
        out.picture = *picture;
    }
    // A numeric picture needs the value itself, so such a field keeps to its getter. textOf() also
    // falls back on the getter when no text view is found.
    if (control.kind == ReportControlKind::Field && (!out.picture || out.picture->kind() == Picture::Kind::Text))
        out.text = bindings.findText(control.text);
    return out;
}

// Adds a font at its first use and otherwise returns the index it already has. Fonts are only
// appended, so the indexes stored in controls and items stay right.
int ReportWriter::fontIndex(const ReportFont& font)
{
    auto& fonts = document_.fonts;
    const auto it = std::find(fonts.begin(), fonts.end(), font);
    if (it != fonts.end())
        return static_cast<int>(it - fonts.begin());
    fonts.push_back(font);
    return static_cast<int>(fonts.size() - 1);
}

void ReportWriter::printDetail(std::size_t band)
{
    Band& detail = details_.at(band);
    // The bindings already hold the new record, so the groups it breaks are closed before it is
    // added to any total. accumulate() then runs ahead of print(), so a total in the detail band
    // includes this record, while one in a group header does not.
    const std::size_t broken = firstBrokenGroup();
    if (anyDetail_)
        closeGroups(broken);
    Mils needed = detail.height;
    for (std::size_t g = broken; g < groups_.size(); ++g)
        needed += groups_[g].header.height;
    // A group header never stays alone at the foot of a page: it moves over with its first detail.
    ensureRoom(needed);
    openGroups(broken);
    anyDetail_ = true;
    accumulate();
    print(detail);
    holdFooterTexts();
}

PageDocument ReportWriter::finish()
{
    // Closing from 0 prints the footers of all groups, innermost first, before the report footer.
    if (anyDetail_) {
        closeGroups(0);
        if (!reportFooter_.controls.empty() || reportFooter_.height > 0)
            print(reportFooter_);
        closePage();
    }
    anyDetail_ = false;
    // Pages and fonts leave with the document, so the writer must not print again after this.
    return std::move(document_);
}

std::size_t ReportWriter::firstBrokenGroup() const
{
    if (!anyDetail_)
        return 0;
    // The search stops at the outermost change, and the groups inside it count as broken even if
    // their own value repeats: going from (North, 1) to (South, 1) returns 0, and both groups
    // close.
    for (std::size_t g = 0; g < groups_.size(); ++g)
        if (groups_[g].current != (*groups_[g].breakOn)())
            return g;
    return groups_.size();
}

void ReportWriter::closeGroups(std::size_t from)
{
    // Counts down so inner footers print before outer ones: with three groups and from = 1, group
    // 2 closes, then 1. When from equals the number of groups, nothing prints.
    for (std::size_t g = groups_.size(); g-- > from;)
        printFooter(g);
}

// A subtotal that would start a page prints under its group's heading again, and the headings of the
// groups around it: a total alone at a page's top would not say whose it is.
void ReportWriter::printFooter(std::size_t group)
{
    Band& footer = groups_[group].footer;
    if (!fits(footer.height)) {
        closePage();
        openPage();
        for (std::size_t g = 0; g <= group; ++g)
            print(groups_[g].header);
    }
    print(footer);
}

void ReportWriter::openGroups(std::size_t from)
{
    for (std::size_t g = from; g < groups_.size(); ++g) {
        // Remembers the value that the next records are compared with in firstBrokenGroup().
        groups_[g].current = (*groups_[g].breakOn)();
        for (auto& control : groups_[g].footer.controls)
            control.heldText.reset();
        Band& header = groups_[g].header;
        // Cleared before printing, or the new heading would show the text held for the previous
        // group.
        for (auto& control : header.controls)
            control.heldText.reset();
        print(header);
        // Kept for a heading printed again over the group's total, when the buffers hold the next record.
        for (auto& control : header.controls)
            if (control.source->kind == ReportControlKind::Field)
                control.heldText = textOf(control);
    }
}

// Runs once for each detail printed and adds to the totals of all bands at once. Each total holds
// its own sum, and place() decides when it restarts.
void ReportWriter::accumulate()
{
    for (Control* total : totals_)
        total->total += total->source->total == ReportTotal::Count ? 1 : numberOf((*total->getter)());
}

// Repeated after every detail, since only the next record, or the end, shows which one was the
// group's last.
void ReportWriter::holdFooterTexts()
{
    for (auto& group : groups_)
        for (auto& control : group.footer.controls)
            if (control.source->kind == ReportControlKind::Field)
                control.heldText = textOf(control);
}

bool ReportWriter::fits(Mils height) const
{
    // On a page 11000 high with a bottom margin of 500 and a footer of 300, the body ends at
    // 10200: a band of 400 fits at 9800 but not at 9801.
    const Mils bodyBottom = layout_.paper.height() - layout_.paper.bottomMargin - pageFooter_.height;
    // A band taller than a whole page prints anyway rather than turning pages for ever.
    return pageOpen_ && (y_ + height <= bodyBottom || y_ <= bodyTop_);
}

void ReportWriter::ensureRoom(Mils height)
{
    // A page just opened has y_ at bodyTop_, where fits() accepts a band of any height, so there
    // is nothing more to check.
    if (!pageOpen_) {
        openPage();
        return;
    }
    if (!fits(height)) {
        closePage();
        openPage();
    }
}

void ReportWriter::openPage()
{
    if (!document_.pages.empty())
        itemsPerPage_ = std::max(itemsPerPage_, document_.pages.back().items.size());
    // The page is added before its header is placed, because place() writes to the last page of
    // the document.
    document_.pages.emplace_back().items.reserve(itemsPerPage_);
    pageOpen_ = true;
    y_ = layout_.paper.topMargin;
    place(pageHeader_, y_);
    y_ += pageHeader_.height;
    bodyTop_ = y_;
}

void ReportWriter::closePage()
{
    if (!pageOpen_)
        return;
    // Measured up from the bottom margin rather than from y_, so the footer sits at the same
    // height on a page that is only partly filled.
    place(pageFooter_, layout_.paper.height() - layout_.paper.bottomMargin - pageFooter_.height);
    pageOpen_ = false;
}

void ReportWriter::print(Band& band)
{
    // Page headers and footers go straight to place() instead: coming through here they could turn
    // the page while it is being opened or closed.
    ensureRoom(band.height);
    place(band, y_);
    y_ += band.height;
}

void ReportWriter::place(Band& band, Mils top)
{
    auto& items = document_.pages.back().items;
    for (auto& control : band.controls)
        items.push_back(itemFor(control, top));
    // Placing a band is what restarts its totals, so one in a group footer covers the group and
    // one in the page footer covers the page. A control marked running carries on.
    if (band.holdsTotals)
        for (auto& control : band.controls)
            if (!control.source->running)
                control.total = 0;
}

PlacedItem ReportWriter::itemFor(Control& control, Mils top)
{
    const ReportControl& source = *control.source;
    PlacedItem item;
    item.x = layout_.paper.leftMargin + source.x;
    item.y = top + source.y;
    item.width = source.width;
    item.height = source.height;
    item.font = control.font;
    item.align = source.align;
    item.colour = source.colour;
    item.wrap = source.wrap;
    switch (source.kind) {
    case ReportControlKind::Line:
        item.kind = PlacedKind::Line;
        break;
    case ReportControlKind::Box:
        item.kind = PlacedKind::Box;
        item.fill = source.fill;
        break;
    default:
        item.kind = PlacedKind::Text;
        item.text = control.heldText ? *control.heldText : textOf(control);
        // A held text belongs to an earlier record, while placeFraction() reads the bindings as
        // they are now, so the two must not mix.
        if (source.fractionPlaces > 0 && !control.heldText)
            placeFraction(control, item);
        if (source.narrowsToFit)
            narrowToFit(item);
        break;
    }
    return item;
}

// A field whose picture writes whole numbers keeps the fraction of a value that has one.
void ReportWriter::placeFraction(const Control& control, PlacedItem& item) const
{
    std::string figure = fractionFigure((*control.getter)(), control.source->fractionPlaces);
    if (!figure.empty())
        item.text = std::move(figure);
}

// Each value is measured on its own: a sale of ordinary amounts keeps the form's face, and only the
// figure too wide for its box is set smaller.
void ReportWriter::narrowToFit(PlacedItem& item)
{
    // For a text of blanks alone the search gives npos, which min() turns into the whole length,
    // so everything goes. On the empty text left, npos + 1 wraps to 0 and the next line erases
    // nothing.
    item.text.erase(0, std::min(item.text.find_first_not_of(' '), item.text.size()));
    item.text.erase(item.text.find_last_not_of(' ') + 1);
    if (item.text.empty())
        return;
    const ReportFont face = document_.fonts.at(static_cast<std::size_t>(item.font));
    // Only this item gets the narrower face. The control keeps its own font, so its next value is
    // measured from the full size again.
    item.font = fontIndex(faceThatHolds(face, item.width, item.text));
}

std::string ReportWriter::textOf(const Control& control) const
{
    const ReportControl& source = *control.source;
    std::string text;
    switch (source.kind) {
    case ReportControlKind::Text:
        return source.text;
    case ReportControlKind::Field:
        if (control.text) {
            // A text picture pads the cut text with blanks, which print nothing: the cut alone is kept.
            const std::string_view value = (*control.text)();
            return std::string(control.picture
                    ? value.substr(0, clippedLength(value, static_cast<std::size_t>(control.picture->width())))
                    : clip(value));
        }
        text = formatted((*control.getter)(), control.picture);
        break;
    case ReportControlKind::PageNumber:
        // This is the number of pages begun so far, not the total of the finished report.
        text = formatted(static_cast<double>(document_.pageCount()), control.picture);
        break;
    case ReportControlKind::Total:
        text = formatted(control.total, control.picture);
        break;
    default:
        return {};
    }
    // resize() cuts only at the end, so blanks that a picture puts before a number stay.
    text.resize(clip(text).size());
    return text;
}

} // namespace vlm
