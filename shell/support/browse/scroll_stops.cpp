/*
 * Spreads 100 stops between two limits, as evenly spaced numbers or as texts. Text limits are
 * decoded from UTF-8 and split into a shared root and the four characters after it; those four are
 * read as a number, stepped by plain arithmetic and spelled back into characters. A set-up must
 * come first: the NEXT functions advance the counter in the state it returns, so one state is good
 * for 100 reads. appendStringStop takes the step as an argument and leaves the state alone, so
 * stops can be made in any order.
 */
#include "shell/support/browse/scroll_stops.h"

#include "dictionary/dbase/code_page.h"

#include <algorithm>
#include <array>

namespace vlm {

namespace {

constexpr int StopCount = 100;

// The characters 128 to 159 of the Western (Windows) code page; 0 where the code page has none.
constexpr std::array<char32_t, 32> WesternHigh { 0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6,
    0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC,
    0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178 };

char32_t westernCharacter(int code)
{
    // Outside 128 to 159 the code page and Unicode agree for these codes, so the code is itself
    // the character. A 0 from the table makes makeAlphabet skip the code.
    return code >= 128 && code < 160 ? WesternHigh[static_cast<std::size_t>(code - 128)] : static_cast<char32_t>(code);
}

bool isUpperLetter(char32_t c)
{
    return (c >= U'A' && c <= U'Z') || c == 0x160 || c == 0x152 || c == 0x17D || c == 0x178
        || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
}

bool isLowerLetter(char32_t c)
{
    return (c >= U'a' && c <= U'z') || c == 0x192 || c == 0x161 || c == 0x153 || c == 0x17E || c == 0xAA || c == 0xB5
        || c == 0xBA || (c >= 0xDF && c != 0xF7 && c <= 0xFF);
}

char32_t upper(char32_t c)
{
    if (c >= U'a' && c <= U'z')
        return c - 0x20;
    // These letters lie 0x20 above their capitals, as 0xE9 does above 0xC9. 0xF7 is the division
    // sign, and 0xDF has no capital here and comes back unchanged.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 0x20;
    switch (c) {
    case 0x161:
        return 0x160;
    case 0x153:
        return 0x152;
    case 0x17E:
        return 0x17D;
    case 0xFF:
        return 0x178;
    default:
        return c;
    }
}

bool isPunctuation(char32_t c)
{
    static constexpr std::u32string_view punctuation = U"`!\"\u00A3$%^&*()'-=_+][#;~@:/.,?\\| ";
    return punctuation.find(c) != std::u32string_view::npos;
}

std::u32string makeAlphabet(int listType)
{
    std::u32string out;
    // Going by code fixes a character's index, which valueOf and stepCharacters use as its digit
    // less one. StopLetters alone gives 60 characters: A to Z, four from WesternHigh, then the
    // accented capitals from 0xC0.
    for (int code = 1; code <= 255; ++code) {
        const char32_t c = westernCharacter(code);
        if (c == 0)
            continue;
        const bool digit = c >= U'0' && c <= U'9';
        if (digit) {
            if (listType & StopDigits)
                out += c;
        } else if (isPunctuation(c)) {
            if (listType & StopPunctuation)
                out += c;
        } else if ((listType & StopLetters) && (isUpperLetter(c) || ((listType & StopLowerCase) && isLowerLetter(c)))) {
            out += c;
        }
    }
    return out;
}

// Every list type's alphabet is made once: a list's scroll stops are made again at each of its opens.
const std::u32string& alphabet(int listType)
{
    constexpr int Types = StopLetters | StopPunctuation | StopDigits | StopLowerCase;
    static const std::array<std::u32string, Types + 1> made = [] {
        std::array<std::u32string, Types + 1> all;
        for (int type = 0; type <= Types; ++type)
            all[static_cast<std::size_t>(type)] = makeAlphabet(type);
        return all;
    }();
    return made[static_cast<std::size_t>(listType & Types)];
}

// The first `limit` characters of a text; the limits are a record's fixed-width field, of which only
// the characters the stops count are read.
std::u32string decode(std::string_view text, std::size_t limit)
{
    std::u32string out;
    out.reserve(std::min(text.size(), limit));
    for (std::size_t i = 0; i < text.size() && out.size() < limit;) {
        const auto b = static_cast<unsigned char>(text[i]);
        int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        if (extra > 0 && i + static_cast<std::size_t>(extra) >= text.size())
            extra = 0; // a cut sequence: its bytes stand for themselves
        char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        // A continuation byte adds six bits: 0xC3 0x89 starts as 3 and becomes 3 * 64 + 9 = 0xC9.
        for (int k = 1; k <= extra; ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        out += c;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

void appendEncoded(std::string& out, std::u32string_view text)
{
    for (char32_t c : text) {
        if (c < 0x80)
            out.push_back(static_cast<char>(c)); // most stops' letters and blanks
        else
            appendUtf8(out, c);
    }
}

std::string encode(std::u32string_view text)
{
    std::string out;
    appendEncoded(out, text);
    return out;
}

std::u32string clipped(std::u32string text)
{
    while (!text.empty() && text.back() == U' ')
        text.pop_back();
    return text;
}

// The character at a 1-based position, blank beyond the end: the limits are fixed-width strings.
char32_t at(const std::u32string& text, std::size_t position)
{
    return position >= 1 && position <= text.size() ? text[position - 1] : U' ';
}

std::u32string fourAfter(const std::u32string& text, std::size_t root)
{
    std::u32string out;
    for (std::size_t i = 1; i <= 4; ++i)
        out += at(text, root + i);
    return out;
}

std::int64_t valueOf(const std::u32string& four, const std::u32string& alphabet)
{
    // Digit 0 is kept for the blank, hence the one added to the base. With 60 letters the base is
    // 61, and "AB" reads as 1 * 61^3 + 2 * 61^2 = 234423.
    const std::int64_t base = static_cast<std::int64_t>(alphabet.size()) + 1;
    const std::size_t length = four.find_last_not_of(U' ') + 1; // npos + 1: all blank
    std::int64_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        std::int64_t digit = 0;
        // Trailing blanks stay 0 even when the alphabet holds the blank, while a blank between
        // characters then takes its own digit. A character outside the alphabet counts as 0 too.
        if (i < length)
            if (const auto found = alphabet.find(four[i]); found != std::u32string::npos)
                digit = static_cast<std::int64_t>(found) + 1;
        value = value * base + digit;
    }
    return value;
}

} // namespace

RealStops SETUPREALSTOPS(double lowLimit, double highLimit)
{
    return { lowLimit, highLimit, (highLimit - lowLimit) / (StopCount - 1), 0 };
}

double NEXTREALSTOP(RealStops& stops)
{
    ++stops.currentStep;
    if (stops.currentStep == 1)
        return stops.lowLimit;
    // The last stop is the limit itself, so rounding in the multiplication cannot miss it. Between
    // limits 0 and 198 the step is 2 and the 50th read gives 98.
    if (stops.currentStep == StopCount)
        return stops.highLimit;
    return stops.lowLimit + stops.stepValue * (stops.currentStep - 1);
}

StringStops SETUPSTRINGSTOPS(std::string_view lowLimit, std::string_view highLimit, int inputSize, int listType)
{
    StringStops stops;
    stops.sortCharacters = alphabet(listType);
    const auto size = static_cast<std::size_t>(std::max(inputSize, 0));

    std::u32string low = decode(lowLimit, size);
    // Clipping lets a blank-padded high limit be recognised as short. With inputSize 10, "SM" then
    // grows to 11 characters: its two letters and nine copies of the alphabet's last one.
    std::u32string high = clipped(decode(highLimit, size));
    // A short high limit stands for everything that starts with it.
    if (high.size() < size && !stops.sortCharacters.empty())
        high.append(size + 1 - high.size(), stops.sortCharacters.back());

    // This value stands when the limits agree on all the characters that count. If the high limit
    // fills its width, both fours are then blank and the 100 stops are the same text.
    std::size_t root = size;
    for (std::size_t position = 1; position <= size; ++position)
        if (at(low, position) != at(high, position)) {
            root = position - 1;
            break;
        }
    for (std::size_t position = 1; position <= root; ++position)
        stops.stringRoot += at(low, position);

    stops.lowString = fourAfter(low, root);
    stops.highString = fourAfter(high, root);
    // Such an alphabet has no lower-case letters, and valueOf would read them as 0. This must
    // precede the values below; the root keeps the case the limits were given in.
    if ((listType & StopLetters) && !(listType & StopLowerCase)) {
        std::ranges::transform(stops.lowString, stops.lowString.begin(), upper);
        std::ranges::transform(stops.highString, stops.highString.begin(), upper);
    }
    stops.lowValue = valueOf(stops.lowString, stops.sortCharacters);
    stops.highValue = valueOf(stops.highString, stops.sortCharacters);
    // Whole division drops the remainder, so a gap between the values smaller than 99 gives a step
    // of 0, and stops 2 to 99 then all spell the low value. A high value below the low one gives a
    // negative step and descending stops.
    stops.stepValue = (stops.highValue - stops.lowValue) / (StopCount - 1);
    return stops;
}

namespace {

// The four characters after the root at a step (1 to 100).
std::u32string_view stepCharacters(const StringStops& stops, int step, std::array<char32_t, 4>& room)
{
    // Both ends come from the limits' own characters, not from their values, so characters outside
    // the alphabet survive there. The view points into `stops` here and into `room` for the steps
    // between, so both must outlive it.
    if (step == 1)
        return stops.lowString;
    if (step == StopCount)
        return stops.highString;
    const std::int64_t base = static_cast<std::int64_t>(stops.sortCharacters.size()) + 1;
    // With a low value of 226981 ("A"), a step value of 2292 and base 61, step 2 is 229273. Its
    // digits from last to first are 35, 37, 0 and 1, and the 0 becomes a blank inside the text.
    std::int64_t value = stops.lowValue + stops.stepValue * (step - 1);
    // The least significant digit is the last character; each is put in its place.
    for (int i = 0; i < 4; ++i) {
        const std::int64_t digit = value % base;
        value = (value - digit) / base;
        room[static_cast<std::size_t>(3 - i)]
            = digit >= 1 ? stops.sortCharacters[static_cast<std::size_t>(digit - 1)] : U' ';
    }
    return { room.data(), room.size() };
}

} // namespace

void appendStringStop(std::string& out, const StringStops& stops, int step)
{
    std::array<char32_t, 4> room {};
    appendEncoded(out, stepCharacters(stops, step, room));
}

std::string NEXTSTRINGSTOP(StringStops& stops)
{
    ++stops.currentStep;
    std::string out = encodedRoot(stops);
    appendStringStop(out, stops, stops.currentStep);
    return out;
}

std::string encodedRoot(const StringStops& stops)
{
    return encode(stops.stringRoot);
}

std::vector<double> realStops(double lowLimit, double highLimit)
{
    RealStops stops = SETUPREALSTOPS(lowLimit, highLimit);
    std::vector<double> out;
    for (int i = 0; i < StopCount; ++i)
        out.push_back(NEXTREALSTOP(stops));
    return out;
}

std::vector<std::string> stringStops(std::string_view lowLimit, std::string_view highLimit, int inputSize, int listType)
{
    // The same stops as NEXTSTRINGSTOP's 100 reads, the root encoded once.
    const StringStops stops = SETUPSTRINGSTOPS(lowLimit, highLimit, inputSize, listType);
    std::vector<std::string> out(StopCount, encodedRoot(stops));
    for (int step = 1; step <= StopCount; ++step)
        appendStringStop(out[static_cast<std::size_t>(step - 1)], stops, step);
    return out;
}

} // namespace vlm
