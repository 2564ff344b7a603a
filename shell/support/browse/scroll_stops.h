#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vlm {

// The 100 key values a browse list's scroll thumb stands for: the thumb at n means the n-th value, so
// dragging it halfway through a list of names lands near "M" without counting the records. Each
// sequence is one set-up followed by its 100 reads; the state is the caller's, so two lists never
// share a sequence.

struct RealStops {
    double lowLimit = 0;
    double highLimit = 0;
    double stepValue = 0;
    int currentStep = 0;
};

// Numbers and day numbers: the low limit, 98 evenly spaced values and the high limit.
RealStops SETUPREALSTOPS(double lowLimit, double highLimit);
double NEXTREALSTOP(RealStops& stops);

// Which characters spell the text stops; a list type is a sum of these.
enum StopCharacters : int {
    StopLetters = 1,
    StopPunctuation = 2,
    StopDigits = 4,
    StopLowerCase = 8,
};

struct StringStops {
    std::u32string sortCharacters; // the alphabet, in ascending character code of the Western code page
    std::u32string stringRoot; // the leading part both limits share
    std::u32string lowString; // the four characters after the root
    std::u32string highString;
    std::int64_t lowValue = 0;
    std::int64_t highValue = 0;
    std::int64_t stepValue = 0;
    int currentStep = 0;
};

// Texts (UTF-8): the four characters after the limits' common root are read as numbers in the base of
// the alphabet and the stops spread between them. `inputSize` is how many characters of the limits
// count.
StringStops SETUPSTRINGSTOPS(
    std::string_view lowLimit, std::string_view highLimit, int inputSize, int listType = StopLetters);
// The root followed by four characters, trailing blanks kept.
std::string NEXTSTRINGSTOP(StringStops& stops);
// The same stop at any step (1 to 100): its four characters appended to the root, encoded once
// (`encodedRoot`), so that a list makes only the stops it compares with.
std::string encodedRoot(const StringStops& stops);
void appendStringStop(std::string& out, const StringStops& stops, int step);

// The 100 stops at once.
std::vector<double> realStops(double lowLimit, double highLimit);
std::vector<std::string> stringStops(
    std::string_view lowLimit, std::string_view highLimit, int inputSize, int listType = StopLetters);

} // namespace vlm
