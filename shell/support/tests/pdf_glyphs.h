#pragma once

// Reads back the characters a PDF written by Qt's PDF writer shows and where: enough of the format
// to follow its pages, their content streams and each embedded font's map from glyphs to characters,
// so a test can tell what a reader of the file would find on each page.

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtCore/QtEndian>

#include <map>
#include <vector>

namespace vlm::test {

// One character placed on a page, at its baseline's start in the writer's device dots.
struct PdfGlyph {
    char32_t character = 0;
    double x = 0;
    double y = 0;
};

class PdfGlyphReader {
public:
    explicit PdfGlyphReader(const QByteArray& pdf)
    {
        static const QRegularExpression start(QStringLiteral(R"((\d+) 0 obj\b)"));
        auto it = start.globalMatch(QString::fromLatin1(pdf));
        while (it.hasNext()) {
            const auto match = it.next();
            const qsizetype from = match.capturedEnd();
            const qsizetype to = pdf.indexOf("endobj", from);
            objects_[match.captured(1).toInt()] = pdf.mid(from, to < 0 ? -1 : to - from);
        }
    }

    // Every page's characters in the order they were drawn.
    std::vector<std::vector<PdfGlyph>> pages() const
    {
        std::vector<std::vector<PdfGlyph>> pages;
        for (int page : references(dictionaryEntry(catalogPages(), "/Kids")))
            pages.push_back(
                glyphsOf(streamOf(references(dictionaryEntry(objects_.value(page), "/Contents")).value(0))));
        return pages;
    }

private:
    QByteArray catalogPages() const
    {
        for (const QByteArray& object : objects_)
            if (object.contains("/Type /Pages"))
                return object;
        return {};
    }

    // The text after `key` up to the next key, or the bracketed array that follows it.
    static QByteArray dictionaryEntry(const QByteArray& object, const char* key)
    {
        qsizetype at = object.indexOf(key);
        if (at < 0)
            return {};
        at += qstrlen(key);
        const qsizetype open = object.indexOf('[', at);
        const qsizetype nextKey = object.indexOf('/', at);
        if (open >= 0 && (nextKey < 0 || open < nextKey))
            return object.mid(open, object.indexOf(']', open) - open);
        return object.mid(at, nextKey < 0 ? -1 : nextKey - at);
    }

    static QList<int> references(const QByteArray& text)
    {
        static const QRegularExpression reference(QStringLiteral(R"((\d+) 0 R)"));
        QList<int> numbers;
        auto it = reference.globalMatch(QString::fromLatin1(text));
        while (it.hasNext())
            numbers.append(it.next().captured(1).toInt());
        return numbers;
    }

    QByteArray streamOf(int number) const
    {
        const QByteArray object = objects_.value(number);
        qsizetype from = object.indexOf("stream");
        if (from < 0)
            return {};
        from += 6;
        while (from < object.size() && (object[from] == '\r' || object[from] == '\n'))
            ++from;
        QByteArray data = object.mid(from, object.lastIndexOf("endstream") - from);
        if (!object.left(from).contains("/FlateDecode"))
            return data;
        // Qt inflates what carries the expected size first; it grows the buffer when that is short.
        QByteArray sized(4, '\0');
        qToBigEndian<quint32>(static_cast<quint32>(data.size() * 8 + 1024), sized.data());
        return qUncompress(sized + data);
    }

    // A font's ToUnicode map: single entries and ranges, linear or listed.
    std::map<unsigned, char32_t> charactersOf(int font) const
    {
        std::map<unsigned, char32_t> map;
        const QList<int> toUnicode = references(dictionaryEntry(objects_.value(font), "/ToUnicode"));
        if (toUnicode.isEmpty())
            return map;
        const QString cmap = QString::fromLatin1(streamOf(toUnicode.front()));
        static const QRegularExpression listed(QStringLiteral(R"(<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>\s*\[([^\]]*)\])"));
        static const QRegularExpression linear(
            QStringLiteral(R"(<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>)"));
        static const QRegularExpression hex(QStringLiteral(R"(<([0-9A-Fa-f]+)>)"));
        for (auto it = linear.globalMatch(cmap); it.hasNext();) {
            const auto m = it.next();
            for (unsigned g = m.captured(1).toUInt(nullptr, 16), last = m.captured(2).toUInt(nullptr, 16),
                          u = m.captured(3).toUInt(nullptr, 16);
                 g <= last; ++g, ++u)
                map[g] = u;
        }
        for (auto it = listed.globalMatch(cmap); it.hasNext();) {
            const auto m = it.next();
            unsigned g = m.captured(1).toUInt(nullptr, 16);
            for (auto values = hex.globalMatch(m.captured(3)); values.hasNext(); ++g)
                map[g] = values.next().captured(1).toUInt(nullptr, 16);
        }
        return map;
    }

    // Follows the text operators Qt writes: a font and size, a text matrix of a horizontal scale and a
    // flipped vertical, and each glyph moved to by its offset from the one before.
    std::vector<PdfGlyph> glyphsOf(const QByteArray& content) const
    {
        std::vector<PdfGlyph> glyphs;
        std::map<unsigned, char32_t> characters;
        QList<QByteArray> operands;
        double scaleX = 1, scaleY = 1, x = 0, y = 0;
        for (const QByteArray& token : content.simplified().split(' ')) {
            if (token == "Tf") {
                characters = charactersOf(operands.value(operands.size() - 2).mid(2).toInt());
            } else if (token == "Tm" && operands.size() >= 6) {
                scaleX = operands[operands.size() - 6].toDouble();
                scaleY = operands[operands.size() - 3].toDouble();
                x = y = 0;
            } else if (token == "BT") {
                x = y = 0;
            } else if (token == "Td" && operands.size() >= 2) {
                x += operands[operands.size() - 2].toDouble() * scaleX;
                y += operands[operands.size() - 1].toDouble() * scaleY;
            } else if (token == "Tj" && !operands.isEmpty() && operands.back().startsWith('<')) {
                const QByteArray codes = operands.back().mid(1, operands.back().size() - 2);
                for (qsizetype at = 0; at + 4 <= codes.size(); at += 4) {
                    const auto found = characters.find(codes.mid(at, 4).toUInt(nullptr, 16));
                    glyphs.push_back({ found == characters.end() ? U'\uFFFD' : found->second, x, y });
                }
            }
            if (token.isEmpty() || token.front() == '/' || token.front() == '<' || token.front() == '-'
                || token.front() == '.' || (token.front() >= '0' && token.front() <= '9'))
                operands.append(token);
            else
                operands.clear();
        }
        return glyphs;
    }

    QHash<int, QByteArray> objects_;
};

} // namespace vlm::test
