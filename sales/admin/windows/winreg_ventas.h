#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "shell/support/query/register_window.h"

namespace vlm::sales {

// The sales register of a range, for the print program (the table EXCEL/RegVta.dbf) or the preview.
class WINREG_VENTAS final : public RegisterWindow {
    Q_OBJECT
public:
    WINREG_VENTAS();
};

} // namespace vlm::sales
