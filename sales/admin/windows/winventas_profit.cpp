/*
 * Sends a range of sales to the PROFIT file of the month and tells the user what came of it.
 * setUp() fixes the range and the file name, exportMonth() runs the export, and its ProfitExport
 * result is turned into one message. The window closes only after a success.
 */
#include "sales/admin/windows/winventas_profit.h"

#include "dictionary/globals.h"
#include "sales/admin/own_numbers.h"
#include "sales/admin/profit_export.h"

namespace vlm::sales {

namespace {

constexpr const char* ProfitTitle = "EXPORTAR VENTAS AL PROFIT";

} // namespace

WINVENTAS_PROFIT::WINVENTAS_PROFIT()
    : QueryWindow("WINVENTAS_PROFIT", layout())
{
    setRights("WinVentas_Profit", "Access");
    showRunProgress();
    bindings().addLocal("Gd_Fecha_Desde", from);
    bindings().addLocal("Gd_Fecha_Hasta", to);
    bindings().addLocal("LD_REGISTRO", LD_REGISTRO);
    handBack(from, Gd_Fecha_Desde);
    handBack(to, Gd_Fecha_Hasta);
    whenPressed(Export, [this] { exportMonth(); });
    whenPressed(Leave, [this] { procedureReturn(); });
}

// The month's file is named now: a window opened on the last day of a month still writes that month's
// file after midnight.
void WINVENTAS_PROFIT::setUp()
{
    from = firstOfMonth(today());
    to = today();
    LD_REGISTRO = 0;
    fileName_ = profitFileName(today());
}

void WINVENTAS_PROFIT::exportMonth()
{
    if (!startRun())
        return;
    // Filled by the lambda through its reference capture, so it may be read only once writeToEnd
    // has returned true.
    ProfitExport sent;
    if (!writeToEnd("A V I S O", [&] {
            // The file name dates from the opening, but the day and time are read at the press:
            // opened on 31 March and run on 1 April, March's file is written with 1 April as the
            // day.
            sent = exportToProfit(fileName_, { from, to, LD_REGISTRO, today(), clockNow(), runProgress() });
        }))
        return;
    // A failure returns before procedureReturn(), which keeps the window open for another try.
    if (!sent.failure.empty()) {
        tell("A V I S O", "     NO SE PUDO CREAR EL ARCHIVO " + fileName_ + " ||" + sent.failure);
        return;
    }
    // The message grows by one part for each thing worth telling, each led by the separator " ||";
    // a plain success shows the first part alone.
    std::string text = "     SE HA CREADO EL ARCHIVO " + fileName_;
    if (!sent.keptFile.empty())
        text += " ||EL ARCHIVO ANTERIOR DEL MES SE GUARDO COMO " + sent.keptFile;
    if (!sent.note.empty())
        text += " ||" + sent.note;
    for (const std::string& leftOut : sent.leftOut)
        text += " ||" + leftOut;
    if (sent.unprinted > 0)
        text += " ||" + unprintedLeftOut(sent.unprinted);
    tell("A V I S O", text);
    procedureReturn();
}

WindowLayout WINVENTAS_PROFIT::layout()
{
    // The reminder comes first, then the dates without their last control, the register number,
    // and last the closing date's entry.
    std::vector<ControlDecl> dates
        = dateRange("Gd_Fecha_Desde", "Gd_Fecha_Hasta", FromCalendar, FromEntry, ToCalendar, ToEntry);
    // The number to start from stands between the last date's calendar and its entry, as the firm
    // has always had it.
    std::vector<ControlDecl> controls { staticText("VERIFICAR EL TIPO DE CAMBIO").named(Reminder) };
    controls.insert(controls.end(), dates.begin(), dates.end() - 1);
    controls.push_back(prompt("REGISTRO :"));
    controls.push_back(entry("LD_REGISTRO", "@n5").named(RegisterEntry).withTip("A partir de que numero de Registro"));
    controls.push_back(dates.back());
    controls.push_back(button("EXPORTAR").named(Export).asDefault());
    controls.push_back(button("SALIR").named(Leave).asCancel());
    return { .kind = WindowKind::Child, .title = ProfitTitle, .controls = std::move(controls) };
}

} // namespace vlm::sales
