/*
 * Builds the paper and the controls a report layout is made of, and finds which fields of a record
 * buffer a layout uses. The factories stand on one another: sum() and count() start from field(),
 * field() from label(), box() from line(), each replacing the kind it inherited. The modifiers
 * then change a control in place. boundFields() reads the finished layout and relies on bound
 * names being kept in `text`.
 */
#include "shell/support/report/report_layout.h"

#include "dictionary/file_decl.h"

#include <algorithm>
#include <utility>

namespace vlm {

namespace {

// A sheet standing upright.
struct Sheet {
    Mils width;
    Mils height;
};

// Gives the sheet upright whatever the orientation; ReportPaper::width() and height() do the
// turning, so a landscape A4 is 11693 wide and 8268 high.
Sheet sheetOf(const ReportPaper& paper)
{
    switch (paper.size) {
    case PaperSize::A4:
        return { 8268, 11693 }; // 210 x 297 mm
    case PaperSize::Letter:
        return { 8500, 11000 };
    case PaperSize::Legal:
        return { 8500, 14000 };
    case PaperSize::Custom:
        return { paper.customWidth, paper.customHeight };
    }
    // Reached only by a value outside the enumeration, which is treated as A4.
    return { 8268, 11693 };
}

} // namespace

// The orientation stays portrait, so the measures hold as given: a form 9500 wide and 5500 high
// keeps that width.
ReportPaper ReportPaper::custom(Mils width, Mils height, Mils leftMargin, Mils topMargin, Mils bottomMargin)
{
    ReportPaper paper;
    paper.size = PaperSize::Custom;
    paper.leftMargin = leftMargin;
    paper.topMargin = topMargin;
    paper.bottomMargin = bottomMargin;
    paper.customWidth = width;
    paper.customHeight = height;
    return paper;
}

Mils ReportPaper::width() const
{
    const Sheet sheet = sheetOf(*this);
    return orientation == PaperOrientation::Portrait ? sheet.width : sheet.height;
}

Mils ReportPaper::height() const
{
    const Sheet sheet = sheetOf(*this);
    return orientation == PaperOrientation::Portrait ? sheet.height : sheet.width;
}

ReportControl ReportControl::label(Mils x, Mils y, Mils width, std::string text, ReportAlign align)
{
    ReportControl c;
    c.kind = ReportControlKind::Text;
    c.x = x;
    c.y = y;
    c.width = width;
    c.text = std::move(text);
    c.align = align;
    return c;
}

ReportControl ReportControl::field(Mils x, Mils y, Mils width, std::string name, std::string picture, ReportAlign align)
{
    ReportControl c = label(x, y, width, std::move(name), align);
    c.kind = ReportControlKind::Field;
    c.picture = std::move(picture);
    return c;
}

ReportControl ReportControl::line(Mils x, Mils y, Mils width, Mils height)
{
    ReportControl c;
    c.kind = ReportControlKind::Line;
    c.x = x;
    c.y = y;
    c.width = width;
    c.height = height;
    return c;
}

ReportControl ReportControl::box(Mils x, Mils y, Mils width, Mils height, std::optional<std::uint32_t> fill)
{
    ReportControl c = line(x, y, width, height);
    c.kind = ReportControlKind::Box;
    c.fill = fill;
    return c;
}

ReportControl ReportControl::pageNumber(Mils x, Mils y, Mils width, std::string picture, ReportAlign align)
{
    ReportControl c = label(x, y, width, {}, align);
    c.kind = ReportControlKind::PageNumber;
    c.picture = std::move(picture);
    return c;
}

ReportControl ReportControl::sum(Mils x, Mils y, Mils width, std::string name, std::string picture, ReportAlign align)
{
    ReportControl c = field(x, y, width, std::move(name), std::move(picture), align);
    c.kind = ReportControlKind::Total;
    c.total = ReportTotal::Sum;
    return c;
}

ReportControl ReportControl::runningSum(
    Mils x, Mils y, Mils width, std::string name, std::string picture, ReportAlign align)
{
    ReportControl c = sum(x, y, width, std::move(name), std::move(picture), align);
    c.running = true;
    return c;
}

// A count has no bound name: its `text` stays empty and boundFields() passes over it.
ReportControl ReportControl::count(Mils x, Mils y, Mils width, std::string picture, ReportAlign align)
{
    ReportControl c = field(x, y, width, {}, std::move(picture), align);
    c.kind = ReportControlKind::Total;
    c.total = ReportTotal::Count;
    return c;
}

// Returns the control itself, not a copy, so a chain begun on a factory's temporary has to be
// copied within the same expression.
ReportControl& ReportControl::withFont(ReportFont f)
{
    font = std::move(f);
    return *this;
}

ReportControl& ReportControl::withColour(std::uint32_t rgb)
{
    colour = rgb;
    return *this;
}

ReportControl& ReportControl::withHeight(Mils h)
{
    height = h;
    return *this;
}

// Shares `height` with withHeight(): the later of the two calls decides the box.
ReportControl& ReportControl::wrapped(Mils boxHeight)
{
    height = boxHeight;
    wrap = true;
    return *this;
}

ReportControl& ReportControl::withFractions(int places)
{
    fractionPlaces = places;
    return *this;
}

ReportControl& ReportControl::narrowedToFit()
{
    narrowsToFit = true;
    return *this;
}

std::vector<int> boundFields(const ReportLayout& layout, std::string_view prefix, const FileDecl& decl)
{
    std::vector<int> fields;
    const auto take = [&](std::string_view name) {
        // With the prefix "LIN", "LIN:LINCOD" passes: it is longer than 3, starts with the prefix
        // and has its colon at index 3, which leaves "LINCOD". The length test keeps that index
        // inside the name, and the colon test keeps "LIN" from matching a longer prefix such as
        // "LINE".
        if (name.size() <= prefix.size() || !name.starts_with(prefix) || name[prefix.size()] != ':')
            return;
        const int field = decl.fieldIndex(name.substr(prefix.size() + 1));
        // A negative index is dropped, and a field printed in the detail and summed in a footer is
        // entered once, at its first use.
        if (field >= 0 && std::find(fields.begin(), fields.end(), field) == fields.end())
            fields.push_back(field);
    };
    const auto takeBand = [&](const ReportBand& band) {
        // In the other kinds `text` is no binding: a label that happens to read "LIN:LINCOD" must
        // not count as a field.
        for (const ReportControl& control : band.controls)
            if (control.kind == ReportControlKind::Field || control.kind == ReportControlKind::Total)
                take(control.text);
    };
    takeBand(layout.pageHeader);
    for (const ReportGroup& group : layout.groups) {
        // A break field may be printed nowhere, yet the group depends on its value, so it is taken
        // in its own right.
        take(group.breakOn);
        takeBand(group.header);
        takeBand(group.footer);
    }
    takeBand(layout.detail);
    for (const ReportBand& band : layout.alternativeDetails)
        takeBand(band);
    takeBand(layout.pageFooter);
    takeBand(layout.reportFooter);
    return fields;
}

} // namespace vlm
