#include "dictionary/code_list.h"

#include <gtest/gtest.h>

namespace {

TEST(CodeList, MatchesOnlyAWholeClippedCode)
{
    struct Case {
        const char* code;
        const char* list;
        bool member;
    };
    const Case cases[] = {
        { "FA", " FA BV TK ", true },
        { "TK", " FA BV TK ", true },
        { "BV  ", " FA BV TK ", true }, // a stored code carries trailing blanks
        { " BV", "BV FA", true },
        { "NC", " FA BV TK ", false },
        { "", " FA BV TK ", false }, // a blank code is in no list
        { "   ", " FA BV TK ", false },
        { "F", " FA BV TK ", false }, // nor is a one-letter code, though "FA" holds its letter
        { "A ", " FA BV TK ", false },
        { "FAB", " FA BV TK ", false },
        { "A B", " A B ", false },
        { "EF", "", false },
        { "CH", "CH", true },
        { "CH", "CHEF", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(vlm::codeInList(c.code, c.list), c.member) << '"' << c.code << "\" in \"" << c.list << '"';
}

} // namespace
