#pragma once

#include "shell/support/report/page_document.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace vlm::test {

// A page document as a text a person can review: the paper, the fonts, then every placed item of every
// page with its position in thousandths of an inch, its font and its text.
inline std::string pageDocumentText(const PageDocument& document)
{
    std::ostringstream out;
    out << "paper " << document.paper.width() << " x " << document.paper.height() << "\n";
    for (std::size_t i = 0; i < document.fonts.size(); ++i) {
        const ReportFont& f = document.fonts[i];
        out << "font " << i << ": " << f.family << " " << f.pointSize << (f.bold ? " bold" : "")
            << (f.fixedPitch ? " fixed" : "") << "\n";
    }
    for (std::size_t p = 0; p < document.pages.size(); ++p) {
        out << "page " << p + 1 << "\n";
        for (const PlacedItem& item : document.pages[p].items) {
            if (item.kind == PlacedKind::Text)
                out << "  " << item.x << " " << item.y << " f" << item.font << " |" << item.text << "|\n";
            else
                out << "  " << (item.kind == PlacedKind::Line ? "line " : "box ") << item.x << " " << item.y << " "
                    << item.width << " " << item.height << "\n";
        }
    }
    return out.str();
}

// Compares a document with its golden file; VELMOR_UPDATE_GOLDEN=1 writes the file instead, for review.
inline void expectGoldenPages(const PageDocument& document, const std::filesystem::path& golden)
{
    const std::string text = pageDocumentText(document);
    if (std::getenv("VELMOR_UPDATE_GOLDEN")) {
        std::filesystem::create_directories(golden.parent_path());
        std::ofstream(golden) << text;
        return;
    }
    std::ifstream in(golden);
    ASSERT_TRUE(in.good()) << "no golden file " << golden;
    std::ostringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(text, expected.str()) << "the pages differ from " << golden;
}

} // namespace vlm::test
