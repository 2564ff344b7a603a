#pragma once

#include <compare>
#include <cstddef>
#include <string>
#include <string_view>

namespace vlm {

// Cuts text to at most `width` characters (not bytes: text is UTF-8 and "Ñ" is one character) and
// drops the trailing blanks, which never count in a comparison.
std::string clipToWidth(std::string_view text, std::size_t width);
// The bytes of `text` that clipToWidth keeps: a field takes them into the buffer it already has, which
// spares a string made and freed for every text field of every record read.
std::size_t clippedLength(std::string_view text, std::size_t width);
// Puts into `value` what a field of `width` characters keeps of `text`, in the room `value` has.
inline void assignClipped(std::string& value, std::string_view text, std::size_t width)
{
    // Most text fields of a record read are empty: clearing one needs no measuring.
    if (text.empty())
        value.clear();
    else
        value.assign(text.substr(0, clippedLength(text, width)));
}
// Drops trailing blanks only.
std::string_view clip(std::string_view text);
// The number of characters of UTF-8 text.
std::size_t characterCount(std::string_view text);
// Whether bytes are well-formed UTF-8 (no overlong form, no surrogate, nothing past U+10FFFF).
bool isUtf8(std::string_view text);

// A STRING(n) field: at most n characters, blank-padded in meaning. It holds its value without the
// trailing blanks, so "SALIDA" stored in a STRING(10) equals the literal "SALIDA".
template <std::size_t N> class String {
public:
    static constexpr std::size_t width = N;

    String() = default;
    String(std::string_view text)
        : value_(text.substr(0, clippedLength(text, N)))
    {
    }
    String(const char* text)
        : String(std::string_view(text))
    {
    }
    String(const std::string& text)
        : String(std::string_view(text))
    {
    }

    String& operator=(std::string_view text)
    {
        assignClipped(value_, text, N);
        return *this;
    }
    String& operator=(const char* text) { return *this = std::string_view(text); }
    String& operator=(const std::string& text) { return *this = std::string_view(text); }

    // The value without trailing blanks.
    const std::string& str() const { return value_; }
    std::string_view view() const { return value_; }
    operator std::string_view() const { return value_; }
    bool blank() const { return value_.empty(); }
    // The value as stored in a fixed-width record or file: exactly N characters.
    std::string padded() const { return value_ + std::string(N - characterCount(value_), ' '); }

    friend bool operator==(const String& a, const String& b) { return a.value_ == b.value_; }
    friend bool operator==(const String& a, std::string_view b) { return a.value_ == clip(b); }
    friend bool operator==(const String& a, const char* b) { return a.value_ == clip(b); }
    friend bool operator==(const String& a, const std::string& b) { return a.value_ == clip(b); }
    friend auto operator<=>(const String& a, const String& b) { return a.value_ <=> b.value_; }

private:
    std::string value_;
};

// The free text held beside a record (up to 1000 characters).
class Memo : public String<1000> {
public:
    using String<1000>::String;
    using String<1000>::operator=;
};

} // namespace vlm
