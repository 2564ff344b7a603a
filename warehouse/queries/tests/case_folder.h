/*
 * Reads a case folder's settings into a map and checks a printed document against the text kept
 * for that case. A test takes its parameters from the map, runs its query, and hands the resulting
 * pages over to be flattened to text and compared whole. With the update variable set, the kept
 * text is overwritten and nothing is compared.
 */
#pragma once

#include "dictionary/tests/support/case_tables.h"
#include "shell/support/report/page_document.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>

namespace vlm::test {

// What the stock query case folders share: the run's parameters (configuration.txt: one name|value per
// line, '#' a remark) and the printed pages, row by row, compared with pages.txt
// (VELMOR_UPDATE_GOLDEN=1 writes it for review).
inline std::map<std::string, std::string> configurationOf(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> values;
    std::ifstream in(folder / "configuration.txt");
    EXPECT_TRUE(in.good()) << folder;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line.front() == '#')
            continue;
        const auto parts = splitBars(line);
        // A line that does not split into exactly two parts is dropped without a failure, and a
        // repeated name keeps its last value.
        if (parts.size() == 2)
            values[parts[0]] = parts[1];
    }
    return values;
}

inline StdDate caseDate(const std::string& text)
{
    return static_cast<StdDate>(detail::asInt(caseValue(text)));
}

inline std::string pagesText(const PageDocument& document)
{
    std::string text;
    for (std::size_t p = 0; p < document.pages.size(); ++p) {
        text += "page " + std::to_string(p + 1) + "\n";
        for (const auto& row : document.pages[p].rows()) {
            std::string line;
            // An empty cell after the first text keeps its separators: A, empty, B prints as "A |
            // | B".
            for (const std::string& cell : row)
                line += (line.empty() ? "" : " | ") + cell;
            text += line + "\n";
        }
    }
    return text;
}

inline void expectPages(const PageDocument& document, const std::filesystem::path& golden)
{
    const std::string text = pagesText(document);
    if (std::getenv("VELMOR_UPDATE_GOLDEN")) {
        std::ofstream(golden) << text;
        return;
    }
    std::ifstream in(golden);
    ASSERT_TRUE(in.good()) << "no pages " << golden;
    std::ostringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(text, expected.str()) << "the pages differ from " << golden;
}

} // namespace vlm::test
