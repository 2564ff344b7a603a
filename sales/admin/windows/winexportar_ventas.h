#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/fixed_string.h"
#include "shell/support/query/query_window.h"

namespace vlm::sales {

// Writes the sales register of a range, with each document's lines when asked, to the spreadsheet
// table EXCEL/RegVta.dbf; the message comes once it is written and the window closes, a failure is
// told and the window stays.
class WINEXPORTAR_VENTAS final : public QueryWindow {
    Q_OBJECT
public:
    enum Control { FromCalendar = FirstControlName, FromEntry, ToCalendar, Detailed, ToEntry, Export, Leave };

    WINEXPORTAR_VENTAS();

    Long from = 0;
    Long to = 0;
    String<2> LD_DETALLADO;

protected:
    void setUp() override;

private:
    static WindowLayout layout();
};

} // namespace vlm::sales
