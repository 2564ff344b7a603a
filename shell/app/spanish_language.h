#pragma once

#include <QLocale>

namespace vlm {

// The language of the firm: Peruvian Spanish for the dates the program writes itself, and Qt's own
// Spanish texts for its dialogs and buttons (Sí, No, Cancelar, the file and print dialogs). The
// program's own messages keep their wording.
QLocale peruvianSpanish();
// Makes Peruvian Spanish the default and loads Qt's Spanish texts into the application; false when
// the installation lacks them (the dialogs then stay in English, nothing else changes).
bool installSpanish();

} // namespace vlm
