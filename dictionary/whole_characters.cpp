// Kept out of the library's batches: Qt's headers define words (slots, signals) its other files use.
#include "dictionary/whole_characters.h"

#include <QString>
#include <QTextBoundaryFinder>

#include "dictionary/fixed_string.h"

namespace vlm {

namespace {

bool isContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The byte just past the character that starts at `at`.
std::size_t pastCharacter(std::string_view text, std::size_t at)
{
    std::size_t next = at + 1;
    while (next < text.size() && isContinuation(text[next]))
        ++next;
    return next;
}

// `cut` (at a character's start) moved back to where a reader sees one character end and the next
// begin. Two plain ASCII characters always stand apart but for a Windows line end, which is one.
std::size_t backToWholeCharacter(std::string_view text, std::size_t cut)
{
    const auto before = static_cast<unsigned char>(text[cut - 1]);
    const auto after = static_cast<unsigned char>(text[cut]);
    if (before < 0x80 && after < 0x80 && !(before == '\r' && after == '\n'))
        return cut;
    // Whether a character ends at the cut depends on what comes before it and on the one character after.
    const std::string_view seen = text.substr(0, pastCharacter(text, cut));
    if (!isUtf8(seen))
        return cut;
    const QString shown = QString::fromUtf8(seen.data(), static_cast<qsizetype>(seen.size()));
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, shown);
    finder.setPosition(QString::fromUtf8(text.data(), static_cast<qsizetype>(cut)).size());
    if (finder.isAtBoundary())
        return cut;
    const qsizetype back = finder.toPreviousBoundary();
    return back <= 0 ? 0 : static_cast<std::size_t>(shown.left(back).toUtf8().size());
}

} // namespace

std::size_t wholeCharactersLength(std::string_view text, std::size_t width)
{
    // No more bytes than the width is no more characters either: nothing to cut.
    if (text.size() <= width)
        return text.size();
    std::size_t characters = 0;
    std::size_t cut = 0;
    while (cut < text.size()) {
        if (!isContinuation(text[cut]) && characters++ == width)
            break;
        ++cut;
    }
    if (cut == text.size() || cut == 0)
        return cut;
    return backToWholeCharacter(text, cut);
}

std::string oneLine(std::string_view text)
{
    std::string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::string_view rest = text.substr(i);
        if (c < 0x20 || c == 0x7F) {
            line += ' ';
            if (rest.starts_with("\r\n"))
                ++i;
        } else if (c == 0xC2 && rest.size() > 1 && static_cast<unsigned char>(rest[1]) <= 0x9F
            && isContinuation(rest[1])) {
            line += ' '; // U+0080 to U+009F, U+0085 the line end of the old mainframes among them
            ++i;
        } else if (rest.starts_with("\xE2\x80\xA8") || rest.starts_with("\xE2\x80\xA9")) {
            line += ' ';
            i += 2;
        } else {
            line += static_cast<char>(c);
        }
    }
    return line;
}

} // namespace vlm
