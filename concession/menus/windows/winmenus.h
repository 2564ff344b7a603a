#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "concession/menus/reports/menu_report.h"
#include "dictionary/records/concesio.h"
#include "shell/support/query/query_window.h"

namespace vlm::concession {

// The window of one of the four menu reports: the dates of the menus (today at opening) and the
// concessionaire (0 at opening: the menus of none), Imprimir runs the report and the window stays open
// for another run.
class WINMENUS final : public QueryWindow {
    Q_OBJECT
public:
    enum Control { FromCalendar = FirstControlName, From, ToCalendar, To, Pick, Code, Name, Print, Leave };

    explicit WINMENUS(const MenuReportVariant& variant);

    File<Concesio> concessionaires;

    Long LD_DESDE = 0;
    Long LD_HASTA = 0;
    Long LD_CODIGO = 0;
    String<40> LD_NOMBRE;

protected:
    void setUp() override;

private:
    static WindowLayout layout(const MenuReportVariant& variant);
    void print();

    const MenuReportVariant& variant_;
};

} // namespace vlm::concession
