#include "shell/support/report/painted_face.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace vlm {

namespace {

// Liberation's three families are drawn to the metrics of the faces the forms were measured in.
constexpr const char* monoFamily = "Liberation Mono";
constexpr const char* serifFamily = "Liberation Serif";
constexpr const char* sansFamily = "Liberation Sans";

// A device of one dot to the thousandth of an inch, so that a face's advances read in the layouts' unit.
const QImage& milDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        const int dotsPerMetre = static_cast<int>(std::lround(milsPerInch / 0.0254));
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return device;
}

} // namespace

QString paintedFamily(const ReportFont& font)
{
    if (font.fixedPitch)
        return monoFamily;
    return QString::fromStdString(font.family).contains("Times") ? serifFamily : sansFamily;
}

QFont paintedFont(const ReportFont& font)
{
    QFont qfont(paintedFamily(font));
    qfont.setPointSizeF(font.pointSize);
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    // The same advances on the screen, a printer and a PDF: what was measured is what is painted.
    qfont.setHintingPreference(QFont::PreferNoHinting);
    if (font.fixedPitch) {
        qfont.setStyleHint(QFont::TypeWriter);
        qfont.setFixedPitch(true);
    }
    return qfont;
}

Mils printedWidth(const ReportFont& font, std::string_view text)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw std::logic_error("A printed width is measured with the program's fonts, read through its application");
    const QFontMetricsF metrics(paintedFont(font), &milDevice());
    const QString drawn = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return static_cast<Mils>(std::ceil(metrics.horizontalAdvance(drawn)));
}

ReportFont faceThatHolds(ReportFont face, Mils room, std::string_view text)
{
    if (printedWidth(face, text) <= room)
        return face;
    const double formFace = face.pointSize;
    for (double size = std::floor(formFace * 2 - 1) / 2; size >= smallestFigureFace; size -= 0.5) {
        face.pointSize = size;
        if (printedWidth(face, text) <= room)
            return face;
    }
    face.pointSize = std::min(formFace, smallestFigureFace);
    return face;
}

} // namespace vlm
