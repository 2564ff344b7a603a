#pragma once

#include "shell/support/report/report_layout.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vlm {

enum class PlacedKind : std::uint8_t { Text, Line, Box };

// One thing placed on a page, in thousandths of an inch from the paper's top-left corner. A long
// report holds a million of them: the members are ordered to pack.
struct PlacedItem {
    std::string text; // as its picture wrote it, without trailing blanks (they print nothing)
    Mils x = 0;
    Mils y = 0;
    Mils width = 0;
    Mils height = 0; // texts: 0 is one line of their font
    int font = 0; // index into the document's fonts
    std::uint32_t colour = 0x000000;
    std::optional<std::uint32_t> fill;
    PlacedKind kind = PlacedKind::Text;
    ReportAlign align = ReportAlign::Left;
    bool wrap = false; // texts: broken into lines within the box
};

struct Page {
    std::vector<PlacedItem> items;

    // The texts in the order they were placed.
    std::vector<std::string> texts() const;
    // The texts line by line: items at the same height form a row, read left to right, rows top to
    // bottom. Blank texts stay, so a field that printed empty is seen as "".
    std::vector<std::vector<std::string>> rows() const;
    bool contains(std::string_view text) const;
};

// What a report run produces: its pages, ready to be painted into the preview, a printer or a PDF.
struct PageDocument {
    std::string title;
    ReportPaper paper;
    std::vector<ReportFont> fonts;
    std::vector<Page> pages;

    bool empty() const { return pages.empty(); }
    int pageCount() const { return static_cast<int>(pages.size()); }
};

} // namespace vlm
