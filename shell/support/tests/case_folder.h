#pragma once

#include "dictionary/tests/support/case_tables.h"
#include "shell/support/report/page_document.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace vlm::test {

// What the case folders of the query reports share: a run's parameters (configuration.txt: one name|value per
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
        if (parts.size() == 2)
            values[parts[0]] = parts[1];
    }
    return values;
}

// The case folders below `root` whose names start with `prefix`, in name order.
inline std::vector<std::filesystem::path> caseFoldersIn(const std::filesystem::path& root, std::string_view prefix)
{
    std::vector<std::filesystem::path> folders;
    for (const auto& entry : std::filesystem::directory_iterator(root))
        if (entry.path().filename().string().starts_with(prefix))
            folders.push_back(entry.path());
    std::sort(folders.begin(), folders.end());
    return folders;
}

// A case folder's name as its test's name: dashes become underscores.
inline std::string caseTestName(const ::testing::TestParamInfo<std::filesystem::path>& info)
{
    std::string name = info.param.filename().string();
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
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
