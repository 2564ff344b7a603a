/*
 * Takes a salesman, a range of dates, a filter and an allowed balance, and reports the commissions
 * they select, or pays them and reports what was paid. Both windows share one class, and the
 * paying flag decides on the question, the captions and the payment step. A run goes from the
 * selection in memory, through the payment if there is one, to the work file and the report.
 */
#include "sales/admin/windows/commission_window.h"

#include "dictionary/globals.h"
#include "dictionary/records/repregcv.h"
#include "sales/admin/commissions.h"
#include "sales/admin/reports/repcomisiones.h"
#include "shell/support/process/question_presenter.h"
#include "shell/support/standard_warning.h"

namespace vlm::sales {

namespace {

constexpr const char* CommissionCaption = "¡ A D V E R T E N C I A !";
constexpr const char* PayQuestion = "SEGURO DE PAGAR LAS COMISIONES ?";
constexpr int RecordRetrievalWarning = 35;

} // namespace

CommissionWindow::CommissionWindow(std::string name, const char* rights, bool paying)
    : QueryWindow(std::move(name), layout(paying))
    , paying_(paying)
{
    setRights(rights, "Access");
    showRunProgress();
    useFile(salesmen_);
    bindings().addLocal("LD_VENCOD", LD_VENCOD);
    bindings().addLocal("LD_VENNOM", LD_VENNOM);
    bindings().addLocal("Gd_Fecha_Desde", from);
    bindings().addLocal("Gd_Fecha_Hasta", to);
    bindings().addLocal("LD_MODO", LD_MODO);
    bindings().addLocal("LD_SALDO", LD_SALDO);
    handBack(from, Gd_Fecha_Desde);
    handBack(to, Gd_Fecha_Hasta);
    lookUp(PickSalesman,
        CodeEntry<Vendedor, Long> {
            salesmen_, "KeyVenCod", &Vendedor::VENCOD, "BROWSEVENDEDOR", SalesmanEntry, SalesmanName },
        LD_VENCOD, LD_VENNOM, [](const Vendedor& found) { return found.VENNOM; });
    // The signal comes for whichever field was accepted, so the control is checked: only the
    // filter changes whether the balance is shown.
    connect(&bindings(), &FieldBindings::accepted, this, [this](int number) {
        if (controls().idOf(number) == Mode)
            modeChosen();
    });
    whenPressed(Run, [this] { run(); });
    whenPressed(Leave, [this] { procedureReturn(); });
}

// CANCELADAS fills the ten characters of LD_MODO exactly. It goes with a visible balance, as the
// layout declares it, so modeChosen() need not run here. Opened on the 17th, the window offers the
// 1st to the 17th of that month.
void CommissionWindow::setUp()
{
    LD_VENCOD = 0;
    LD_VENNOM = "";
    LD_MODO = "CANCELADAS";
    LD_SALDO = 0;
    from = firstOfMonth(today());
    to = today();
}

// "TODAS" takes every receivable whatever is owed on it: the balance allowed means nothing then.
void CommissionWindow::modeChosen()
{
    const bool all = LD_MODO == "TODAS";
    if (all) {
        LD_SALDO = 0;
        // LD_SALDO was changed by code and not typed, so its control is redrawn to show the 0.
        bindings().display(Balance);
    }
    control(BalancePrompt)->setHidden(all);
    control(Balance)->setHidden(all);
}

// The selection is whole before anything is marked; the payment marks the receivables that still stand
// as selected, in one transaction (D4, D57), the report shows what was paid, and the documents left
// unpaid because another station changed them meanwhile are named after it.
void CommissionWindow::run()
{
    // The reporting window never asks, as paying_ is tested first. A refusal closes the window
    // before anything is read.
    if (paying_ && !questionPresenter().ask({ CommissionCaption, PayQuestion })) {
        procedureReturn();
        return;
    }
    if (!startRun())
        return;
    // Any filter but TODAS counts as paid only. With CANCELADAS and a balance of 5.00, the query
    // carries paidOnly true and largestBalance 5.00; with TODAS, false and the 0 set by
    // modeChosen().
    const CommissionQuery query { .salesman = LD_VENCOD,
        .from = from,
        .to = to,
        .paidOnly = LD_MODO != "TODAS",
        .largestBalance = LD_SALDO,
        .today = today(),
        .progress = runProgress() };
    std::vector<CommissionRow> rows;
    std::string failedFile;
    Status selected;
    if (!readToEnd(CommissionCaption, [&] { selected = selectCommissions(query, rows, &failedFile); }))
        return;
    if (!selected) {
        warnWithoutEnding(RecordRetrievalWarning, failedFile, {}, selected);
        return;
    }
    File<RepRegCV> work;
    // Declared outside the lambda because it is read after the report. The reporting window leaves
    // it empty.
    CommissionPayment payment;
    printFromWorkFiles(
        { &work },
        [&](WorkFileRun& run) {
            // The work file is taken before the payment: if it cannot be had, the run ends with no
            // receivable marked.
            if (Status taken = run.start(); !taken)
                return taken;
            if (!paying_)
                return writeCommissionRows(run, work, rows);
            if (Status paid = payCommissions(query, rows, payment); !paid)
                return paid;
            // Prints payment.paid and not the selected rows, so a document that was left unpaid
            // does not appear as paid.
            return writeCommissionRows(run, work, payment.paid);
        },
        "REPCOMISIONES", { Request::None, CommissionReportRequest { LD_VENCOD, LD_MODO, from, to } },
        CommissionCaption);
    tellLeftUnpaid(payment.leftUnpaid);
}

// Each document is added behind a bar: for two of them the text ends in "ESTAS NO:|first|second".
// An empty list tells nothing.
void CommissionWindow::tellLeftUnpaid(const std::vector<std::string>& leftUnpaid)
{
    if (leftUnpaid.empty())
        return;
    std::string text = "LAS DEMAS COMISIONES SE PAGARON; ESTAS NO:";
    for (const std::string& line : leftUnpaid)
        text += "|" + line;
    tell(CommissionCaption, text);
}

// Both windows use the same control names, so the constructor wires Run and Leave once for either;
// only the captions depend on `paying`.
WindowLayout CommissionWindow::layout(bool paying)
{
    std::vector<ControlDecl> controls {
        prompt("VENDEDOR :"),
        entry("LD_VENCOD", "@p###p").named(SalesmanEntry),
        button("...").named(PickSalesman),
        entry("LD_VENNOM", "@s60").named(SalesmanName).asReadOnly(),
    };
    for (ControlDecl& control :
        dateRange("Gd_Fecha_Desde", "Gd_Fecha_Hasta", FromCalendar, FromEntry, ToCalendar, ToEntry))
        controls.push_back(std::move(control));
    controls.push_back(prompt("FILTRO :"));
    controls.push_back(combo("LD_MODO", { "TODAS", "CANCELADAS" }).named(Mode));
    controls.push_back(prompt("SALDO <= :").named(BalancePrompt));
    controls.push_back(entry("LD_SALDO", "@n15.2").named(Balance));
    controls.push_back(button(paying ? "PAGAR" : "Imprimir").named(Run).asDefault());
    controls.push_back(button(paying ? "SALIR" : "Salir").named(Leave).asCancel());
    return { .kind = WindowKind::Child,
        .title = paying ? "PAGO DE COMISIONES" : "REP DE COMISIONES",
        .controls = std::move(controls) };
}

WINCOMISIONES::WINCOMISIONES()
    : CommissionWindow("WINCOMISIONES", "WinComisiones", false)
{
}

// With the flag true, run() asks first and calls payCommissions before it prints.
WINPAGOCOMISIONES::WINPAGOCOMISIONES()
    : CommissionWindow("WINPAGOCOMISIONES", "WinPagoComisiones", true)
{
}

} // namespace vlm::sales
