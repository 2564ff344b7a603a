#pragma once

#include "shell/support/query/register_window.h"

namespace vlm::purchases {

// The purchase register of a range, for the print program (the table EXCEL/RegCom.dbf) or the preview.
class WINREG_COMPRAS final : public RegisterWindow {
public:
    WINREG_COMPRAS();
};

} // namespace vlm::purchases
