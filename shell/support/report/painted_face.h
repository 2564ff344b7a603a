#pragma once

#include <QtGui/QFont>

#include "shell/support/report/report_layout.h"

#include <string_view>

namespace vlm {

// The face a report font is painted in. The layouts name the faces of the firm's printers and of its
// old office machines ("Arial", "Courier New", a printer's draft face); the program paints them in
// faces it installs with itself and names outright, drawn width for width on those, so that nothing is
// left to whatever a machine substitutes. A fixed-pitch font is painted in the fixed-pitch face,
// whatever its family, so that the columns of a picture stay under each other.
QFont paintedFont(const ReportFont& font);

// The family paintedFont asks for.
QString paintedFamily(const ReportFont& font);

// How wide a text prints in a report font, measured with the face that paints it, in thousandths of
// an inch. Needs the program's (or a test's) QGuiApplication: fonts are read through it.
Mils printedWidth(const ReportFont& font, std::string_view text);

// The smallest face a figure on stationery is narrowed to: below it a needle printer's dots run into
// each other.
inline constexpr double smallestFigureFace = 5;

// The face `text` prints in within `room`: the form's own when it fits, otherwise the largest half
// point below it that holds it, never below smallestFigureFace.
ReportFont faceThatHolds(ReportFont face, Mils room, std::string_view text);

} // namespace vlm
