/*
 * Provides the common body of windows that ask for two dates and then run something over them.
 * setUp proposes the range, and the run button leads to run, which first has the bound entries
 * accepted, then publishes the dates in globals and passes them to runOver, the step a derived
 * window supplies. The leave button returns without touching those globals.
 */
#include "purchases/windows/date_range_window.h"

#include "dictionary/globals.h"
#include "shell/support/process/question_presenter.h"
#include "shell/support/process/wait_cursor.h"

#include <QAbstractButton>

namespace vlm::purchases {

DateRangeWindow::DateRangeWindow(std::string name, QString title, QString runText, QString leaveText,
    std::vector<ControlDecl> before, std::vector<ControlDecl> between)
    : Procedure(std::move(name),
        layout(std::move(title), std::move(runText), std::move(leaveText), std::move(before), std::move(between)))
{
    // The entries carry the globals' names but write to these members, so the globals keep their
    // old dates until run copies the new ones.
    bindings().addLocal("Gd_Fecha_Desde", LD_DESDE);
    bindings().addLocal("Gd_Fecha_Hasta", LD_HASTA);
    connect(control<QAbstractButton>(Run), &QAbstractButton::clicked, this, [this] { run(); });
    connect(control<QAbstractButton>(Leave), &QAbstractButton::clicked, this, [this] { procedureReturn(); });
}

WindowLayout DateRangeWindow::layout(QString title, QString runText, QString leaveText, std::vector<ControlDecl> before,
    std::vector<ControlDecl> between)
{
    std::vector<ControlDecl> controls = std::move(before);
    for (ControlDecl date : {
             prompt(QStringLiteral("DESDE FECHA :")),
             calendarButton("Gd_Fecha_Desde").named(FromCalendar),
             entry("Gd_Fecha_Desde", "@d06b").named(From),
             prompt(QStringLiteral("HASTA FECHA :")),
             calendarButton("Gd_Fecha_Hasta").named(ToCalendar),
             entry("Gd_Fecha_Hasta", "@d06b").named(To),
         })
        controls.push_back(std::move(date));
    // These controls follow both date rows and come before the two buttons, whatever was passed as
    // before.
    for (ControlDecl& control : between)
        controls.push_back(std::move(control));
    controls.push_back(button(runText).named(Run).asDefault());
    controls.push_back(button(std::move(leaveText)).named(Leave).asCancel());
    return { .kind = WindowKind::Child, .title = std::move(title), .controls = std::move(controls) };
}

void DateRangeWindow::setUp()
{
    // The proposed range runs from the first of the current month to today: on 17 March it is 1
    // March to 17 March.
    const auto now = fromStdDate(today());
    LD_DESDE = toStdDate(now.year() / now.month() / std::chrono::day { 1 });
    LD_HASTA = today();
}

void DateRangeWindow::tell(const std::string& caption, const std::string& text)
{
    questionPresenter().tell({ caption, text });
}

// A date still being typed when the button is pressed is taken as it stands; one that cannot be read
// keeps the window open on it.
bool DateRangeWindow::acceptRange()
{
    // Control numbers start at 1. Controls without a bound field are passed over, and the first
    // refused entry ends the loop, so later ones are not tried.
    for (int number = 1; number <= controlCount(); ++number)
        if (bindings().isBound(number) && !bindings().accept(number))
            return false;
    return true;
}

void DateRangeWindow::run()
{
    // A click that arrives after the window has returned must not start the work again.
    if (hasReturned() || !acceptRange())
        return;
    Gd_Fecha_Desde = LD_DESDE;
    Gd_Fecha_Hasta = LD_HASTA;
    runOver(LD_DESDE, LD_HASTA);
}

} // namespace vlm::purchases
