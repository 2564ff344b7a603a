#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vlm {

struct FileDecl;

// Lengths of a report layout are in thousandths of an inch, the unit the firm's pre-printed forms are
// measured in; a page document keeps the same unit and only the painter turns it into device dots.
using Mils = int;

inline constexpr Mils milsPerInch = 1000;

// Forms measured with a ruler give their positions in millimetres: the nearest thousandth of an inch.
constexpr Mils mm(double millimetres)
{
    return static_cast<Mils>(millimetres * milsPerInch / 25.4 + 0.5);
}

// Custom: a sheet of its own size, such as a pre-printed form cut to measure.
enum class PaperSize { A4, Letter, Legal, Custom };
enum class PaperOrientation { Portrait, Landscape };

struct ReportPaper {
    PaperSize size = PaperSize::A4;
    PaperOrientation orientation = PaperOrientation::Portrait;
    Mils leftMargin = 0;
    Mils topMargin = 0;
    Mils bottomMargin = 0;
    // The sheet of a custom size, as it stands upright (portrait); a standard size ignores them.
    Mils customWidth = 0;
    Mils customHeight = 0;

    static ReportPaper custom(Mils width, Mils height, Mils leftMargin = 0, Mils topMargin = 0, Mils bottomMargin = 0);

    // The sheet as it lies under the print head: landscape swaps width and height.
    Mils width() const;
    Mils height() const;
};

struct ReportFont {
    std::string family = "Arial";
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    // Printer fonts of dot-matrix stationery (the draft 12 cpi face) are fixed pitch: the painter asks
    // for a typewriter face so the columns of a picture stay under each other.
    bool fixedPitch = false;

    bool operator==(const ReportFont&) const = default;
};

enum class ReportControlKind {
    Text, // a fixed text
    Field, // a bound value written in its picture
    Line, // from (x, y) to (x + width, y + height)
    Box, // a rectangle, filled when it has a fill colour
    PageNumber, // the page's number written in its picture
    Total, // the sum or count of a bound value over the details since the band last printed, or since the
           // report began for a running total
};

enum class ReportAlign : std::uint8_t { Left, Right, Center };
enum class ReportTotal { Sum, Count };

// One control of a band. x is measured from the paper's left edge plus the layout's left margin, y from
// the top of its band.
struct ReportControl {
    ReportControlKind kind = ReportControlKind::Text;
    Mils x = 0;
    Mils y = 0;
    Mils width = 0;
    Mils height = 0;
    std::string text; // Text: the text; Field and Total: the bound name ("LIN:LINCOD")
    std::string picture; // Field, Total, PageNumber
    ReportAlign align = ReportAlign::Left;
    std::optional<ReportFont> font; // the layout's font when empty
    std::uint32_t colour = 0x000000; // 0xRRGGBB: text and pen
    std::optional<std::uint32_t> fill; // boxes only
    ReportTotal total = ReportTotal::Sum;
    // A total that printing does not reset: a page footer's running total of every row printed so far.
    bool running = false;
    bool wrap = false; // texts: broken into lines within the control's box instead of cut at its edge
    // Fields of a whole-number picture on stationery (a quantity in units): a value with a fraction prints
    // with up to so many decimals, its sign and separators; a whole value prints in its picture. None
    // when 0.
    int fractionPlaces = 0;
    // Figures on stationery, whose boxes cannot move: printed without the picture's padding, in the
    // control's face when the value fits its box; only a value that does not fit narrows, as far as it
    // needs and no further than the smallest face a figure takes.
    bool narrowsToFit = false;

    static ReportControl label(Mils x, Mils y, Mils width, std::string text, ReportAlign align = ReportAlign::Left);
    static ReportControl field(
        Mils x, Mils y, Mils width, std::string name, std::string picture, ReportAlign align = ReportAlign::Left);
    static ReportControl line(Mils x, Mils y, Mils width, Mils height);
    static ReportControl box(Mils x, Mils y, Mils width, Mils height, std::optional<std::uint32_t> fill = {});
    static ReportControl pageNumber(
        Mils x, Mils y, Mils width, std::string picture, ReportAlign align = ReportAlign::Left);
    static ReportControl sum(
        Mils x, Mils y, Mils width, std::string name, std::string picture, ReportAlign align = ReportAlign::Right);
    static ReportControl count(Mils x, Mils y, Mils width, std::string picture, ReportAlign align = ReportAlign::Right);
    static ReportControl runningSum(
        Mils x, Mils y, Mils width, std::string name, std::string picture, ReportAlign align = ReportAlign::Right);

    ReportControl& withFont(ReportFont f);
    ReportControl& withColour(std::uint32_t rgb);
    ReportControl& withHeight(Mils h);
    ReportControl& wrapped(Mils boxHeight);
    ReportControl& withFractions(int places);
    ReportControl& narrowedToFit();
};

struct ReportBand {
    Mils height = 0;
    std::vector<ReportControl> controls;

    bool empty() const { return height == 0 && controls.empty(); }
};

// A group prints its header before the first detail of each run of equal break values and its footer
// after the last one; groups are listed outermost first.
struct ReportGroup {
    std::string breakOn; // a bound name
    ReportBand header;
    ReportBand footer;
};

struct ReportLayout {
    ReportPaper paper;
    ReportFont font;
    ReportBand pageHeader;
    std::vector<ReportGroup> groups;
    ReportBand detail;
    // Detail bands of reports whose records print in several forms (an opening row, a stock-in, a
    // stock-out, a closing row). A report using them answers, for each record it prints, which band
    // that record takes through ReportJob::detailBand(): 0 for `detail`, n for the n-th of these.
    // Group breaks, page breaks and totals treat every one of them as the record's detail band.
    std::vector<ReportBand> alternativeDetails;
    ReportBand pageFooter;
    ReportBand reportFooter;
};

// The fields of one record buffer the layout prints, sums or breaks on (it binds them as
// "<prefix>:<field>"), by their index in the file's layout.
std::vector<int> boundFields(const ReportLayout& layout, std::string_view prefix, const FileDecl& decl);

} // namespace vlm
