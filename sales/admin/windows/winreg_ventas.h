#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/fixed_string.h"
#include "shell/support/query/query_window.h"

namespace vlm::sales {

// The sales register of a range. "DOS" writes the register's table EXCEL/RegVta.dbf and starts the
// outside print program on it; "WINDOWS" prints the register through the preview. The window stays
// open for another run.
class WINREG_VENTAS final : public QueryWindow {
    Q_OBJECT
public:
    enum Control { FromCalendar = FirstControlName, FromEntry, ToCalendar, ToEntry, Mode, Print, Leave };

    WINREG_VENTAS();

    Long from = 0;
    Long to = 0;
    String<10> LD_MODO;

protected:
    void setUp() override;

private:
    static WindowLayout layout();
    void printForPrintProgram();
    void printInPreview();
};

} // namespace vlm::sales
