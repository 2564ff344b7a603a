/*
 * Ties the controls of the cash windows to the parameters they inherit. The constructor registers
 * both files, binds the parameters, then attaches the box lookup and the two buttons; the run
 * button calls the run() that a derived class supplies.
 */
#include "cash/windows/cash_query_window.h"

namespace vlm::cash {

CashQueryWindow::CashQueryWindow(std::string name, QString title, QString runText, QString leaveText)
    : QueryWindow(std::move(name), layout(std::move(title), std::move(runText), std::move(leaveText)))
{
    useFile(boxes);
    useFile(movements);
    bindTo(bindings());
    lookUp(PickBox,
        CodeEntry<Caja, Long> { boxes, "KeyCodigo_Caja", &Caja::CODIGO_CAJA, "BROWSECAJA", BoxEntry, BoxName }, GD_CAJA,
        GD_NOMBRE, [](const Caja& found) { return found.NOMBRE_CAJA; });
    whenPressed(Run, [this] { run(); });
    whenPressed(Leave, [this] { procedureReturn(); });
}

// The name of the box the window opens on.
bool CashQueryWindow::prepareRecords()
{
    boxes.clear();
    boxes.rec.CODIGO_CAJA = GD_CAJA;
    // A box that is not found gives an empty name; this alone does not stop the opening.
    GD_NOMBRE = boxes.get("KeyCodigo_Caja") ? boxes.rec.NOMBRE_CAJA.str() : std::string();
    return QueryWindow::prepareRecords();
}

// Static because its result is an argument to the base constructor, before this window's own
// members exist.
WindowLayout CashQueryWindow::layout(QString title, QString runText, QString leaveText)
{
    std::vector<ControlDecl> controls = CashParameters::askingControls(PickBox, BoxEntry, BoxName, Currency, From, To);
    controls.push_back(button(std::move(runText)).named(Run).asDefault());
    controls.push_back(button(std::move(leaveText)).named(Leave).asCancel());
    return { .kind = WindowKind::Child, .title = std::move(title), .controls = std::move(controls) };
}

} // namespace vlm::cash
