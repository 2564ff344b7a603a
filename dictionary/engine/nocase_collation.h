#pragma once

#include <string>
#include <string_view>

struct sqlite3;

namespace vlm {

// The collation of every key that compares text without regard to case. It folds Spanish letters as
// well as ASCII ("ñandu" matches "ÑANDU", "café" matches "CAFÉ") and orders by the folded letters.
inline constexpr const char* NoCaseCollation = "VLM_NOCASE";

int compareNoCase(std::string_view a, std::string_view b);
// A letter as the collation compares it: its capital, for the letters of Latin-1.
char32_t foldNoCase(char32_t c);
// UTF-8 text with every letter as the collation compares it ("peña" -> "PEÑA"); a malformed byte is
// kept as it is.
std::string foldedNoCase(std::string_view text);
void registerNoCaseCollation(sqlite3* db);

} // namespace vlm
