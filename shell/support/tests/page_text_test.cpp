// What the painted pages say: a report saved as PDF holds the very characters, at the very places,
// that Qt's text engine would set item by item, however the painter gets them there.

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QFontMetricsF>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtTest/QTest>

#include "pdf_glyphs.h"
#include "shell/support/report/draft_columns.h"
#include "shell/support/report/fixed_pitch_text.h"
#include "shell/support/report/page_painter.h"
#include "shell/support/report/report_output.h"
#include "shell/support/tests/qt_test_program.h"

#include <cmath>

namespace vlm::test {

namespace {

PlacedItem text(std::string words, Mils x, Mils y, Mils width, ReportAlign align = ReportAlign::Left, int font = 0)
{
    PlacedItem item;
    item.text = std::move(words);
    item.x = x;
    item.y = y;
    item.width = width;
    item.align = align;
    item.font = font;
    return item;
}

// A draft-face list as the reports print it (codes, names with accents and Ñ, numbers to the right,
// a centred title, a field with no width), a proportional heading, and on a second page the texts
// the shaper must keep: one wider than its box, one wrapped, one with a character no face here has.
PageDocument listPages()
{
    PageDocument document;
    document.fonts = { draftFont(), ReportFont {} };
    Page first;
    first.items = {
        text("LISTADO DE CLIENTES ACTIVOS", draftColumn(0), 200, draftRoom(120), ReportAlign::Center),
        text("Página 1", draftColumn(110), 200, 0),
        text("Razón social", draftColumn(0), 400, draftRoom(30), ReportAlign::Left, 1),
    };
    const std::vector<std::pair<std::string, std::string>> rows = {
        { "NUÑEZ ÁLVAREZ, JOSÉ MARÍA", "1,234.50" },
        { "PEÑA & CÍA. S.A.C. Nº 3º", "-0.01" },
        { "CAFÉ  ÜBER  (LIMA)", "0.00" },
        { "AÑAZCO ÉXITO ÍÑIGO ÓSCAR ÚRSULA", "98,765,432.10" },
    };
    Mils y = 600;
    for (const auto& [name, amount] : rows) {
        first.items.push_back(text(std::to_string(y), draftColumn(0), y, draftRoom(6), ReportAlign::Right));
        first.items.push_back(text(name, draftColumn(7), y, draftRoom(40)));
        first.items.push_back(text(amount, draftColumn(50), y, draftRoom(14), ReportAlign::Right));
        // Texts of one face are painted together: a red amount amid black ones keeps its colour.
        if (amount.starts_with('-'))
            first.items.back().colour = 0xcc0000;
        y += draftLine;
    }
    Page second;
    PlacedItem wrapped = text("UNA OBSERVACIÓN LARGA QUE NO CABE EN UNA LÍNEA", draftColumn(0), 1000, draftRoom(20));
    wrapped.wrap = true;
    wrapped.height = 4 * draftLine;
    second.items = {
        text("MÁS ANCHO QUE SU CAMPO", draftColumn(0), 200, draftRoom(10)),
        wrapped,
        text("ALMACÉN 中 CENTRAL", draftColumn(0), 2000, draftRoom(30)),
    };
    document.pages = { first, second };
    return document;
}

// Each text as Qt's text engine sets it from the item's box: the oracle the painter must match.
void shapeEachText(QPainter& painter, const PageDocument& document, const Page& page)
{
    const double dotsPerMil = painter.device()->logicalDpiX() / 1000.0;
    for (const PlacedItem& item : page.items) {
        const QFont font = paintedFont(document.fonts.at(static_cast<std::size_t>(item.font)));
        painter.setFont(font);
        painter.setPen(QColor::fromRgb(item.colour));
        QRectF box(item.x * dotsPerMil, item.y * dotsPerMil, item.width * dotsPerMil, item.height * dotsPerMil);
        if (box.height() <= 0)
            box.setHeight(QFontMetricsF(font, painter.device()).height());
        int flags = Qt::AlignTop | (item.wrap ? Qt::TextWordWrap : Qt::TextSingleLine);
        flags |= item.align == ReportAlign::Right ? Qt::AlignRight
            : item.align == ReportAlign::Center   ? Qt::AlignHCenter
                                                  : Qt::AlignLeft;
        if (box.width() <= 0)
            flags |= Qt::TextDontClip;
        painter.drawText(box, flags, QString::fromStdString(item.text));
    }
}

bool shapedPdf(const PageDocument& document, const QString& path)
{
    QPdfWriter writer(path);
    writer.setPageLayout(pageLayoutOf(document));
    QPainter painter(&writer);
    for (std::size_t page = 0; page < document.pages.size(); ++page) {
        if (page > 0 && !writer.newPage())
            return false;
        shapeEachText(painter, document, document.pages[page]);
    }
    return painter.end();
}

std::vector<std::vector<PdfGlyph>> glyphsIn(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return PdfGlyphReader(file.readAll()).pages();
}

// The characters of a page as a reader takes them, a blank however the font maps it.
QString spelled(const std::vector<PdfGlyph>& glyphs)
{
    QString words;
    for (const PdfGlyph& glyph : glyphs)
        words += glyph.character == U'\t' ? QString(QLatin1Char(' ')) : QString::fromUcs4(&glyph.character, 1);
    return words;
}

QString spelled(const Page& page)
{
    QString words;
    for (const PlacedItem& item : page.items)
        words += QString::fromStdString(item.text);
    return words;
}

QImage blankPage(int dpi)
{
    QImage image(1100, 900, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    return image;
}

} // namespace

class PageTextTest : public QObject {
    Q_OBJECT

private slots:
    void thePdfHoldsTheShapersCharactersAtTheShapersPlaces()
    {
        QTemporaryDir dir;
        const PageDocument document = listPages();
        const QString painted = dir.filePath(QStringLiteral("painted.pdf"));
        const QString shaped = dir.filePath(QStringLiteral("shaped.pdf"));
        QVERIFY(writePdf(document, painted));
        QVERIFY(shapedPdf(document, shaped));
        const auto paintedPages = glyphsIn(painted);
        const auto shapedPages = glyphsIn(shaped);
        QCOMPARE(paintedPages.size(), std::size_t(2));
        QCOMPARE(shapedPages.size(), std::size_t(2));
        // The reader finds every character of the list, accents, Ñ and º among them.
        QCOMPARE(spelled(paintedPages[0]), spelled(document.pages[0]));
        for (std::size_t page = 0; page < paintedPages.size(); ++page) {
            const auto& got = paintedPages[page];
            const auto& expected = shapedPages[page];
            QCOMPARE(spelled(got), spelled(expected));
            for (std::size_t i = 0; i < got.size(); ++i)
                QVERIFY2(std::abs(got[i].x - expected[i].x) < 0.05 && std::abs(got[i].y - expected[i].y) < 0.05,
                    qPrintable(QStringLiteral("page %1, character %2 '%3' at %4,%5; the shaper sets it at %6,%7")
                                   .arg(page + 1)
                                   .arg(i)
                                   .arg(QString::fromUcs4(&got[i].character, 1))
                                   .arg(got[i].x)
                                   .arg(got[i].y)
                                   .arg(expected[i].x)
                                   .arg(expected[i].y)));
        }
    }

    // The preview and the printer see the same page, dot for dot, at a screen's and a needle
    // printer's resolution.
    void aPaintedPageMatchesTheShapersDotForDot_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("page");
        QTest::newRow("screen, list") << 96 << 0;
        QTest::newRow("screen, texts left to the shaper") << 96 << 1;
        QTest::newRow("needle printer, list") << 180 << 0;
    }

    void aPaintedPageMatchesTheShapersDotForDot()
    {
        QFETCH(int, dpi);
        QFETCH(int, page);
        const PageDocument document = listPages();
        QImage painted = blankPage(dpi);
        QImage shaped = blankPage(dpi);
        {
            QPainter painter(&painted);
            PagePainter(document).paint(painter, document.pages[static_cast<std::size_t>(page)]);
        }
        {
            QPainter painter(&shaped);
            shapeEachText(painter, document, document.pages[static_cast<std::size_t>(page)]);
        }
        QVERIFY(painted != blankPage(dpi));
        QVERIFY(painted == shaped);
    }

    // What the shaper must keep: a character the face lacks, text wider than its box.
    void fixedPitchTextLeavesToTheShaperWhatItCannotSetAlone_data()
    {
        QTest::addColumn<QString>("words");
        QTest::addColumn<int>("boxCharacters");
        QTest::addColumn<bool>("setAlone");
        QTest::newRow("accents, Ñ, º") << QStringLiteral("AÑO Nº 1º ÉL") << 12 << true;
        QTest::newRow("exactly the box") << QStringLiteral("1234567890") << 10 << true;
        QTest::newRow("no box") << QStringLiteral("1234567890") << 0 << true;
        QTest::newRow("one too many") << QStringLiteral("1234567890") << 9 << false;
        QTest::newRow("a face lacks it") << QStringLiteral("ALMACÉN 中") << 20 << false;
        QTest::newRow("a control character") << QStringLiteral("A\tB") << 20 << false;
        QTest::newRow("a character of two halves") << QString::fromUcs4(U"A\U0001F600") << 20 << false;
    }

    void fixedPitchTextLeavesToTheShaperWhatItCannotSetAlone()
    {
        QFETCH(QString, words);
        QFETCH(int, boxCharacters);
        QFETCH(bool, setAlone);
        QImage image = blankPage(120);
        FixedPitchText face(paintedFont(draftFont()), &image);
        if (!face.usable())
            QSKIP("no fixed-pitch face on this machine: every text goes to the shaper");
        const double advance = QFontMetricsF(paintedFont(draftFont()), &image).horizontalAdvance(QLatin1Char('0'));
        QPainter painter(&image);
        const QRectF box(10, 10, boxCharacters * advance, 0);
        QCOMPARE(face.draw(painter, box, ReportAlign::Left, words.toStdString()), setAlone);
        painter.end();
        QCOMPARE(image != blankPage(120), setAlone);
    }
};

} // namespace vlm::test

VELMOR_QT_TEST_MAIN(tst_page_text, vlm::test::PageTextTest)
#include "page_text_test.moc"
