/*
 * Two windows that print cheques to pay: one by type and date range, the other also by bank,
 * currency and concept. In both, entries are bound by name to members, setUp gives opening values,
 * and Print passes printRows a function that gathers rows from those members. In the second, a
 * code and its name are a pair: typing or picking a code goes through one description of its file,
 * key and pick list, and the name entry only displays the result.
 */
#include "accounts/windows/wincheques.h"

#include "accounts/cheque_lists.h"

namespace vlm::accounts {

namespace {

constexpr const char* typeTip = "Tipo de cheques : Comercial, Diferido, Todos";

// Both windows take their combo from here, so they offer the same types. The parameter is the name
// under which the window binds its variable, LD_TIPO or LD_CHEQUE.
ControlDecl chequeTypes(const char* use)
{
    return combo(use, { "COMERCIAL", "DIFERIDO", "TODOS" }).withTip(typeTip);
}

} // namespace

WINCHEQUES::WINCHEQUES()
    : AccountReportWindow("WINCHEQUES", layout())
{
    setRights("WinCheques", "Access");
    showRunProgress();
    bindings().addLocal("LD_TIPO", LD_TIPO);
    bindings().addLocal("LD_DESDE", LD_DESDE);
    bindings().addLocal("LD_HASTA", LD_HASTA);
    whenPressed(Print, [this] { print(); });
    whenPressed(Leave, [this] { procedureReturn(); });
}

void WINCHEQUES::setUp()
{
    // The range looks ahead: opened on 10 April, it ends 30 days later, on 10 May.
    LD_TIPO = EveryChequeType;
    LD_DESDE = today();
    LD_HASTA = today() + 30;
}

void WINCHEQUES::print()
{
    // The chosen type both filters the rows and is printed in the heading, so DIFERIDO gives the
    // text TIPO : DIFERIDO.
    printRows(
        "REPCHEQUES", [this] { return chequesToPay(LD_DESDE, LD_HASTA, LD_TIPO.view(), runProgress()); },
        { LD_DESDE, LD_HASTA, 0, " TIPO : " + LD_TIPO.str() }, "REPORTE DE CHEQUES POR PAGAR");
}

WindowLayout WINCHEQUES::layout()
{
    return { .kind = WindowKind::Child,
        .title = "REPORTE DE CHEQUES POR PAGAR",
        .controls = {
            prompt("TIPO :"),
            chequeTypes("LD_TIPO").named(Type),
            prompt("DESDE FECHA :"),
            calendarButton("LD_DESDE").named(FromCalendar),
            entry("LD_DESDE", "@d06b").named(From).withTip("Fecha de inicio de Diferido"),
            prompt("HASTA FECHA :"),
            calendarButton("LD_HASTA").named(ToCalendar),
            entry("LD_HASTA", "@d06b").named(To).withTip("Fecha de fin de Diferido"),
            button("Imprimir").named(Print).asDefault(),
            button("Salir").named(Leave).asCancel(),
        } };
}

WINCHEQUES_BANCO::WINCHEQUES_BANCO()
    : AccountReportWindow("WINCHEQUES_BANCO", layout())
{
    setRights("WinCheques_Banco", "Access");
    showRunProgress();
    // The three files are those that bank(), currency() and chequeConcept() refer to, for lookups
    // by typed code and by pick list.
    useFile(banks);
    useFile(currencies);
    useFile(concepts);
    bindings().addLocal("LD_BANCOD", LD_BANCOD);
    bindings().addLocal("LD_BANNOM", LD_BANNOM);
    bindings().addLocal("LD_MONCOD", LD_MONCOD);
    bindings().addLocal("LD_MONNOM", LD_MONNOM);
    bindings().addLocal("LD_CHEQUE", LD_CHEQUE);
    bindings().addLocal("LD_CODCON", LD_CODCON);
    bindings().addLocal("LD_CONNOM", LD_CONNOM);
    bindings().addLocal("LD_DESDE", LD_DESDE);
    bindings().addLocal("LD_HASTA", LD_HASTA);
    // These tell the shared code which field holds the name: MONNOM for a currency, NOMBRE for the
    // other two. Each returns a copy, so the name does not depend on the record read later.
    const auto bankName = [](const Banco& found) { return found.NOMBRE; };
    const auto currencyName = [](const Moneda& found) { return found.MONNOM; };
    const auto conceptName = [](const Concepto& found) { return found.NOMBRE; };
    // A typed concept shows its name as a picked one does.
    connect(&bindings(), &FieldBindings::accepted, this, [=, this](int number) {
        // The signal brings a control number, which idOf turns back into the enum's value. Dates
        // and the type need no lookup and fall to the default.
        switch (controls().idOf(number)) {
        case BankEntry:
            codeTyped(bank(), LD_BANCOD, LD_BANNOM, bankName);
            break;
        case CurrencyEntry:
            codeTyped(currency(), LD_MONCOD, LD_MONNOM, currencyName);
            break;
        case ConceptEntry:
            codeTyped(chequeConcept(), LD_CODCON, LD_CONNOM, conceptName);
            break;
        default:
            break;
        }
    });
    // The handlers outlive the constructor, so the name functions are captured by value;
    // references to these locals would dangle. Picking fills the same two members as typing.
    whenPressed(PickBank, [=, this] { codePicked(bank(), LD_BANCOD, LD_BANNOM, bankName); });
    whenPressed(PickCurrency, [=, this] { codePicked(currency(), LD_MONCOD, LD_MONNOM, currencyName); });
    whenPressed(PickConcept, [=, this] { codePicked(chequeConcept(), LD_CODCON, LD_CONNOM, conceptName); });
    whenPressed(Print, [this] { print(); });
    whenPressed(Leave, [this] { procedureReturn(); });
}

// Bank 1 is chosen; its name stays blank until the bank is looked up.
void WINCHEQUES_BANCO::setUp()
{
    LD_BANCOD = 1;
    LD_CHEQUE = EveryChequeType;
    // This range looks back, from the first of the month to today, as it is about the day of
    // issue. Currency and concept are not set here.
    LD_DESDE = firstOfMonth(today());
    LD_HASTA = today();
}

// Describes the bank entry for codeTyped and codePicked: the file, its key, the field with the
// code, the pick list to call, and the controls of code and name. It is built anew at each use.
AccountReportWindow::CodeEntry<Banco, Long> WINCHEQUES_BANCO::bank()
{
    return { banks, "KeyCodBan", &Banco::CODBAN, "BROWSEBANCO", BankEntry, BankName };
}

// The code is a text of two characters, not a number, which is why the second type differs from
// the other two.
AccountReportWindow::CodeEntry<Moneda, String<2>> WINCHEQUES_BANCO::currency()
{
    return { currencies, "Moneda01", &Moneda::MONCOD, "BROWSEMONEDA", CurrencyEntry, CurrencyName };
}

// The method cannot be called just concept, as bank() and currency() might suggest, because that
// word is a keyword in C++20.
AccountReportWindow::CodeEntry<Concepto, Long> WINCHEQUES_BANCO::chequeConcept()
{
    return { concepts, "KeyCodCon", &Concepto::CODCON, "BROWSECONCEPTO", ConceptEntry, ConceptName };
}

void WINCHEQUES_BANCO::print()
{
    // The rows are chosen by the codes, while the heading shows the currency's name, so LD_MONNOM
    // must be kept in step with LD_MONCOD. The filter goes by position: bank, currency, type,
    // concept, then the dates.
    const auto gather = [this] {
        return chequesByBank(
            { LD_BANCOD, LD_MONCOD.str(), LD_CHEQUE.str(), LD_CODCON, LD_DESDE, LD_HASTA, runProgress() });
    };
    printRows("REPCHEQUES_BANCO", gather, { LD_DESDE, LD_HASTA, 0, LD_MONNOM.str() + " - TIPO : " + LD_CHEQUE.str() },
        "REPORTE DE CHEQUES POR BANCO PARA PAGAR");
}

// The names given to the code and name entries must be those returned by bank(), currency() and
// chequeConcept(). The name entries are read-only, as they are filled from the code.
WindowLayout WINCHEQUES_BANCO::layout()
{
    return { .kind = WindowKind::Child,
        .title = "REPORTE DE CHEQUES POR BANCO PARA PAGAR",
        .controls = {
            prompt("BANCO :"),
            entry("LD_BANCOD", "@p##p").named(BankEntry),
            button("...").named(PickBank),
            entry("LD_BANNOM", "@s40").named(BankName).asReadOnly(),
            prompt("MONEDA :"),
            entry("LD_MONCOD", "@s2").named(CurrencyEntry),
            button("...").named(PickCurrency),
            entry("LD_MONNOM", "@s40").named(CurrencyName).asReadOnly(),
            prompt("CHEQUE :"),
            chequeTypes("LD_CHEQUE").named(Type),
            prompt("CONCEPTO :"),
            button("...").named(PickConcept),
            entry("LD_CODCON", "@p##p").named(ConceptEntry).withTip("Codigo del Concepto de los cheques"),
            entry("LD_CONNOM", "@s40").named(ConceptName).asReadOnly(),
            prompt("DESDE FECHA :"),
            calendarButton("LD_DESDE").named(FromCalendar),
            entry("LD_DESDE", "@d06b").named(From).withTip("Fecha de inicio de Emitido"),
            prompt("HASTA FECHA :"),
            calendarButton("LD_HASTA").named(ToCalendar),
            entry("LD_HASTA", "@d06b").named(To).withTip("Fecha de fin de Emitido"),
            button("Imprimir").named(Print).asDefault(),
            button("Salir").named(Leave).asCancel(),
        } };
}

} // namespace vlm::accounts
