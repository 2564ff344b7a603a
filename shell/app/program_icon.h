#pragma once

#include <QIcon>

namespace vlm {

// Velmor's own icon, drawn rather than shipped as a picture: a white V on the firm's green, at the sizes
// a desktop shows a window's icon at. The frame and every window the program opens carry it.
QIcon programIcon();

} // namespace vlm
