/*
 * Asks for the date, cash receipt, bank and charges of a settlement and answers with them as one
 * SettlementData. The entries are bound by name to members that setUp fills from a record kept for
 * the whole run, and closing the window writes them back to it. OK goes through confirm, which
 * refuses with the focus on the missing entry or passes on to accept; Cancel returns with no
 * answer set.
 */
#include "accounts/windows/wincancelacion_automatica.h"

#include <QPushButton>

#include "shell/support/process/question_presenter.h"

namespace vlm::accounts {

WINCANCELACION_AUTOMATICA::WINCANCELACION_AUTOMATICA()
    : Procedure("WINCANCELACION_AUTOMATICA", layout())
{
    useFile(banks);
    // Each name must equal the one its entry uses in layout(), as that text alone joins the entry
    // to the member.
    bindings().addLocal("GD_FECHA", GD_FECHA);
    bindings().addLocal("GD_NROCJA", GD_NROCJA);
    bindings().addLocal("GD_CODBAN", GD_CODBAN);
    bindings().addLocal("GD_GASFIN", GD_GASFIN);
    connect(&bindings(), &FieldBindings::accepted, this, [this](int number) {
        if (controls().idOf(number) == Bank)
            bankAccepted();
    });
    // The refresh is needed even when nothing was picked: pickBank clears the bank record, and the
    // name shown is read from it.
    connect(control<QPushButton>(BankPick), &QPushButton::clicked, this, [this] {
        pickBank();
        refresh();
    });
    connect(control<QPushButton>(Ok), &QPushButton::clicked, this, [this] { confirm(); });
    connect(control<QPushButton>(Cancel), &QPushButton::clicked, this, [this] { procedureReturn(); });
}

SettlementData& WINCANCELACION_AUTOMATICA::lastTyped()
{
    // Built at the first call and shared by every later dialog; setUp copies out of it and
    // closingWindow into it.
    static SettlementData last;
    return last;
}

WindowLayout WINCANCELACION_AUTOMATICA::layout()
{
    return { .kind = WindowKind::Dialog,
        .title = "CANCELACION AUTOMATICA",
        .controls = {
            prompt("FECHA :"),
            entry("GD_FECHA", "@d06b").named(Date).withTip("Fecha en que se realizo el deposito"),
            calendarButton("GD_FECHA").named(DateCalendar),
            prompt("COMPROBANTE DE CAJA :"),
            entry("GD_NROCJA", "@p######p").named(Receipt).withTip("Numero del Comprobante de Ingreso a Caja"),
            prompt("BANCO :"),
            entry("GD_CODBAN", "@p##p").named(Bank).withTip("Banco donde se deposita el dinero"),
            button("...").named(BankPick),
            entry("BAN:NOMBRE", "@s40").named(BankName).asReadOnly(),
            prompt("GASTOS FINANCIEROS :"),
            entry("GD_GASFIN", "@n10.2").named(Charges).withTip("Gastos Financieros del servicio"),
            button("OK").named(Ok).asDefault(),
            button("Cancelar").named(Cancel).asCancel(),
        } };
}

void WINCANCELACION_AUTOMATICA::setUp()
{
    const SettlementData& last = lastTyped();
    GD_FECHA = last.date;
    GD_NROCJA = last.receipt;
    GD_CODBAN = last.bank;
    GD_GASFIN = last.charges;
}

// The bank's name as stored, blank for none.
void WINCANCELACION_AUTOMATICA::refreshWindow()
{
    banks.clear();
    banks.rec.CODBAN = GD_CODBAN;
    // Code 0 skips the lookup; the second clear also wipes the code set for the search.
    if (GD_CODBAN == 0 || !banks.get("KeyCodBan"))
        banks.clear();
    Procedure::refreshWindow();
}

// Whatever closes the dialog keeps what was typed for the next settlement of this run.
bool WINCANCELACION_AUTOMATICA::closingWindow()
{
    // The values go by position: date, receipt, bank, charges, the same order as in accept().
    lastTyped() = { GD_FECHA, GD_NROCJA, GD_CODBAN, GD_GASFIN };
    return true;
}

// No bank (0) is taken as it is, to be asked for by OK; a code that names no bank opens the pick list.
void WINCANCELACION_AUTOMATICA::bankAccepted()
{
    banks.clear();
    banks.rec.CODBAN = GD_CODBAN;
    // With 99 typed and not on file the list opens; picking bank 5 stores 5, and only leaving
    // without a choice sends the focus back.
    if (GD_CODBAN != 0 && !banks.get("KeyCodBan") && !pickBank())
        focusControl(controls().number(Bank));
    refresh();
}

// True only when a bank was chosen; otherwise GD_CODBAN keeps its value.
bool WINCANCELACION_AUTOMATICA::pickBank()
{
    banks.clear();
    banks.rec.CODBAN = GD_CODBAN;
    const CallAnswer answer = call("BROWSEBANCO", { Request::Select, banks.rec });
    const Banco* chosen = answer.completed() ? answer.recordAs<Banco>() : nullptr;
    if (!chosen)
        return false;
    GD_CODBAN = chosen->CODBAN;
    return true;
}

// The receipt first, then the bank; a settlement without a date would stay out of every dated report
// and journal, so the date is asked for last.
void WINCANCELACION_AUTOMATICA::confirm()
{
    // The first entry that is not accepted ends OK here, before the tests below read the members.
    for (int entry : { Date, Receipt, Bank, Charges })
        if (!bindings().accept(controls().number(entry)))
            return;
    // Only the first gap is told: with receipt and bank both 0, the receipt is asked for. Charges
    // may stay 0.
    if (GD_NROCJA == 0)
        refuse("COMPROBANTE DE CAJA", " DEBE INGRESAR EL NUMERO DEL COMPROBANTE DE INGRESO A CAJA ||", Receipt);
    else if (GD_CODBAN == 0)
        refuse("BANCO", " DEBE INGRESAR EL BANCO DONDE SE DEPOSITO EL DINERO ||", Bank);
    else if (GD_FECHA == 0)
        refuse("FECHA", " DEBE INGRESAR LA FECHA EN QUE SE REALIZO EL DEPOSITO ||", Date);
    else
        accept();
}

void WINCANCELACION_AUTOMATICA::accept()
{
    // The answer must be set before the return, as this is what sets OK apart from Cancel.
    complete(SettlementData { GD_FECHA, GD_NROCJA, GD_CODBAN, GD_GASFIN });
    procedureReturn();
}

void WINCANCELACION_AUTOMATICA::refuse(const char* caption, const char* text, int focus)
{
    questionPresenter().tell({ caption, text });
    focusControl(controls().number(focus));
}

} // namespace vlm::accounts
