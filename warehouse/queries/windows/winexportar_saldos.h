#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "shell/support/query/query_window.h"

namespace vlm::warehouse {

// "EXPORTAR SALDOS A EXCEL": every positive balance into the spreadsheet table AlmStock.dbf; the window
// closes once the table is written, and stays, saying why, when it could not be.
class WINEXPORTAR_SALDOS final : public QueryWindow {
    Q_OBJECT
public:
    enum Control { Export = FirstControlName, Leave };

    WINEXPORTAR_SALDOS();

private:
    static WindowLayout layout();
};

} // namespace vlm::warehouse
