#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "cash/windows/cash_query_window.h"

namespace vlm::cash {

// "EXPORTAR CAJA A EXCEL": the movements of a box in a currency over a range of dates written to
// .\EXCEL\MovCaja.dbf and to its copy named after the box and the currency. The window says the
// copy was created only once both are written, and then closes; a failure is told and it stays.
class WINEXPORTAR_CAJA final : public CashQueryWindow {
    Q_OBJECT
public:
    WINEXPORTAR_CAJA();

protected:
    void setUp() override;
    void run() override;
};

} // namespace vlm::cash
