#pragma once

#include <QIcon>

#include "shell/support/frame_toolbar.h"

class QStyle;

namespace vlm {

// The face of a frame toolbar's button, drawn by the program itself or taken from the pictures Qt
// carries inside it: none depends on the desktop's icon theme, which a station may not have, and a
// button without a face would show its tip in its place.
QIcon toolbarFace(FrameToolbar::Button button, const QStyle& look);

} // namespace vlm
