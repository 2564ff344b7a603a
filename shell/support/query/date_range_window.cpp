/*
 * Builds a window around two dates, fills them on setup and passes them to runOver() when the run
 * button is pressed. The dates live in two members that the bindings and the hand-back list refer
 * to, so a run works on what the entries last stored there.
 */
#include "shell/support/query/date_range_window.h"

#include "dictionary/globals.h"

namespace vlm {

DateRangeWindow::DateRangeWindow(std::string name, QString title, QString runText, QString leaveText,
    std::vector<ControlDecl> before, std::vector<ControlDecl> between)
    : QueryWindow(std::move(name),
        layout(std::move(title), std::move(runText), std::move(leaveText), std::move(before), std::move(between)))
{
    bindings().addLocal("Gd_Fecha_Desde", LD_DESDE);
    bindings().addLocal("Gd_Fecha_Hasta", LD_HASTA);
    handBack(LD_DESDE, Gd_Fecha_Desde);
    handBack(LD_HASTA, Gd_Fecha_Hasta);
    whenPressed(Run, [this] {
        // The globals already hold this range when runOver() starts; if an entry is refused,
        // neither the globals change nor the work runs.
        if (startRun())
            runOver(LD_DESDE, LD_HASTA);
    });
    whenPressed(Leave, [this] { procedureReturn(); });
}

// Static because it runs while the base class's arguments are being built, before this object's
// own members exist.
WindowLayout DateRangeWindow::layout(QString title, QString runText, QString leaveText, std::vector<ControlDecl> before,
    std::vector<ControlDecl> between)
{
    std::vector<ControlDecl> controls = std::move(before);
    for (ControlDecl& date : dateRange("Gd_Fecha_Desde", "Gd_Fecha_Hasta", FromCalendar, From, ToCalendar, To))
        controls.push_back(std::move(date));
    for (ControlDecl& control : between)
        controls.push_back(std::move(control));
    controls.push_back(button(runText).named(Run).asDefault());
    controls.push_back(button(std::move(leaveText)).named(Leave).asCancel());
    return { .kind = WindowKind::Child, .title = std::move(title), .controls = std::move(controls) };
}

void DateRangeWindow::setUp()
{
    LD_DESDE = firstOfMonth(today());
    LD_HASTA = today();
}

} // namespace vlm
