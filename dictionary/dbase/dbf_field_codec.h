#pragma once

#include "dictionary/dbase/code_page.h"
#include "dictionary/dbase/dbf_error.h"
#include "dictionary/std_date.h"

#include <string>
#include <string_view>

namespace vlm {

// The text of the columns of a dBase record, read and written one value at a time.
namespace dbfcodec {

// A character column as UTF-8 without its trailing blanks.
std::string decodeCharacter(std::string_view raw, CodePage page);
// UTF-8 text as a character column of `width` bytes: cut to `width` characters and padded.
std::string encodeCharacter(std::string_view utf8, CodePage page, int width, std::string* lost = nullptr);

// A numeric column: right-aligned digits with an optional sign and point; all blanks is 0. Other programs
// write a decimal comma now and then, which reads too. Anything else (the asterisks of an overflowed value,
// letters) is refused.
DbfResult<double> decodeNumeric(std::string_view raw);
// A number rounded to `decimals` places and right-aligned in `width`; refused when it does not fit, since
// the asterisks other writers put there would lose the value.
DbfResult<std::string> encodeNumeric(double value, int width, int decimals);

// A date column "YYYYMMDD"; blanks (and zeros) are the empty date, standard date 0.
DbfResult<StdDate> decodeDate(std::string_view raw);
DbfResult<std::string> encodeDate(StdDate date);

} // namespace dbfcodec

} // namespace vlm
