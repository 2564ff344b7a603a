/*
 * Runs the filter window of the account reports for payables and receivables alike. The mode
 * string decides the side, and a row of the variants table decides titles, filters and reports.
 * The code entries share one path: a CodeChoice tests the code, reads its name or takes an answer
 * from its pick list, always working on the window's own fields. Printing gathers those fields
 * into an AccountSelection, lets an AccountReportRun fill the work files, and calls the reports
 * only if accounts were written. The contact and document codes are also process-wide values,
 * copied in by setUp and written back by print.
 */
#include "accounts/windows/query_ctacte.h"

#include <QPushButton>

#include "accounts/reports/account_report_call.h"
#include "dictionary/globals.h"
#include "masters/contact_rules.h"
#include "shell/support/process/question_presenter.h"
#include "shell/support/process/wait_cursor.h"

#include <functional>

namespace vlm::accounts {

namespace {

using Prints = AccountQueryVariant::Prints;

// Rows are filled by position, so the field order of AccountQueryVariant must be kept here. The
// one row without the order list prints with Prints::Collector, the one choice that never reads
// LD_FORMA; an unordered row with another choice would print by the field's initial "CONTACTO".
constexpr AccountQueryVariant variants[] = {
    { "QUERY_CTACTE", "REPCUENTAS_PAGAR", "PAGAR", "REPORTES DE CUENTAS POR COBRAR", "Query_CtaCte", true, "", "",
        DateWalk::DueDate, false, Prints::ByChosenOrder },
    { "QUERY_CTACTE_VTAS", "REPCUENTAS_COBRAR", "COBRAR", "REPORTES DE CUENTAS POR COBRAR - VENCIMIENTO",
        "Query_CtaCte_Vtas", true, "Desde que fecha de Vencimiento", "Hasta que fecha de Vencimiento",
        DateWalk::DueDate, true, Prints::ByChosenOrderThenControl },
    { "QUERY_CTACTE_VTAS_NORMAL", "REPCUENTAS_COBRAR_NORMAL", "COBRAR", "REPORTES DE CUENTAS POR COBRAR",
        "Query_CtaCte_Vtas_Normal", false, "Desde que fecha de Vencimiento", "Hasta que fecha de Vencimiento",
        DateWalk::DueDate, true, Prints::Collector },
    { "QUERY_CTACTE_VTAS_EMISION", "REPCUENTAS_COBRAR_EMISION", "COBRAR", "REPORTES DE CUENTAS POR COBRAR - EMISION",
        "Query_CtaCte_Vtas_Emision", true, "Desde que fecha de Emision", "Hasta que fecha de Emision",
        DateWalk::IssueDate, true, Prints::ByChosenOrder },
};

constexpr Long DefaultDays = 30;

// Only "PAGAR" means payables; any other mode, a blank one included, is treated as receivables.
bool isPayables(std::string_view mode)
{
    return clip(mode) == "PAGAR";
}

} // namespace

// The window keeps a reference to its row and not a copy. These rows last as long as the program,
// whereas a variant built on the fly would have to outlive its window.
std::span<const AccountQueryVariant> accountQueryVariants()
{
    return variants;
}

// Builds the five operations of one code entry from pointers to members, so files with different
// record types share the same logic. The closures hold references to the window's file, code and
// name fields, so a CodeChoice must not outlive the window that made it.
template <class R, class C, std::size_t N, class NameField>
QUERY_CTACTE::CodeChoice QUERY_CTACTE::codeChoice(Control entry, Control pick, Control name, const char* procedure,
    File<R>& file, const char* key, C& code, C R::*codeField, String<N>& shown, NameField R::*nameField)
{
    return { entry, pick, name, procedure,
        [&code] {
            // Numeric codes of 0 or below and blank text codes both count as "all", so neither is
            // looked up.
            if constexpr (std::is_same_v<C, Long>)
                return code <= 0;
            else
                return clip(code.view()).empty();
        },
        [&file, &code, codeField, &shown, nameField, key] {
            // Clearing first leaves the code as the only value set when the key is read. When the
            // read fails the shown name is not touched, so each caller has to clear it, or the
            // previous name would stay beside a code that is not its own.
            file.clear();
            file.rec.*codeField = code;
            if (!file.get(key))
                return false;
            shown = (file.rec.*nameField).view();
            return true;
        },
        [&shown] { shown = ""; },
        [&file, &code, codeField] {
            file.clear();
            file.rec.*codeField = code;
            return CallRequest { Request::Select, file.rec };
        },
        [&code, codeField](const CallAnswer& answer) {
            // A cancelled list, or an answer without a record of this type, leaves the code as it
            // was and returns false.
            const R* chosen = answer.completed() ? answer.recordAs<R>() : nullptr;
            if (chosen)
                code = chosen->*codeField;
            return chosen != nullptr;
        } };
}

// The base class is built before the members, so the layout is given the mode from the parameter.
// By the time mode_ takes the string over, that use is finished.
QUERY_CTACTE::QUERY_CTACTE(const AccountQueryVariant& variant, std::string mode)
    : Procedure(variant.procedure, layout(variant, isPayables(mode)))
    , variant_(variant)
    , mode_(std::move(mode))
{
    setRights(variant.rights, "Access");
    useFile(CON);
    useFile(DOC);
    useFile(MON);
    useFile(VEN);
    useFile(GRU);
    // These names are the strings the layout's entries use to reach their fields, so a name
    // changed here must be changed in layout() too.
    bindings().addLocal("Gd_Contacto", Gd_Contacto);
    bindings().addLocal("Gd_Documento", Gd_Documento);
    bindings().addLocal("LD_DESDE", LD_DESDE);
    bindings().addLocal("LD_HASTA", LD_HASTA);
    bindings().addLocal("LD_MONEDA", LD_MONEDA);
    bindings().addLocal("LD_SALDO", LD_SALDO);
    bindings().addLocal("LD_FORMA", LD_FORMA);
    bindings().addLocal("LD_VENCOD", LD_VENCOD);
    bindings().addLocal("LD_DIA", LD_DIA);
    bindings().addLocal("LD_GRUCOD", LD_GRUCOD);
    bindings().addLocal("LD_CONTACTO", LD_CONTACTO);
    bindings().addLocal("LD_CONNOM", LD_CONNOM);
    bindings().addLocal("LD_DOCNOM", LD_DOCNOM);
    bindings().addLocal("LD_MONNOM", LD_MONNOM);
    bindings().addLocal("LD_VENNOM", LD_VENNOM);
    bindings().addLocal("LD_GRUNOM", LD_GRUNOM);
    // The click handlers keep references to elements of choices_, which holds because the list is
    // filled once and not altered afterwards. The name is shown even after a cancelled pick, so it
    // is read again for whatever code the entry's field then holds.
    for (const CodeChoice& choice : codeChoices()) {
        connect(control<QPushButton>(choice.pick), &QPushButton::clicked, this, [this, &choice] {
            pick(choice);
            showName(choice);
        });
    }
    connect(&bindings(), &FieldBindings::accepted, this, [this](int number) {
        for (const CodeChoice& choice : codeChoices())
            if (controls().idOf(number) == choice.entry)
                codeAccepted(choice);
    });
    connect(control<QPushButton>(Print), &QPushButton::clicked, this, [this] { print(); });
    connect(control<QPushButton>(Leave), &QPushButton::clicked, this, [this] { procedureReturn(); });
}

const std::vector<QUERY_CTACTE::CodeChoice>& QUERY_CTACTE::codeChoices()
{
    // Built at the first call and reused after that. Adding elements may move the earlier ones, so
    // the list must be complete before a reference to it is handed out.
    if (!choices_.empty())
        return choices_;
    choices_.push_back(codeChoice(ContactEntry, PickContact, ContactName, "SELECTCONTACTO", CON, "Contac01",
        Gd_Contacto, &Contacto::CONCOD, LD_CONNOM, &Contacto::CONRAZ));
    choices_.push_back(codeChoice(DocumentEntry, PickDocument, DocumentName, "BROWSEDOCUMENT", DOC, "Docume01",
        Gd_Documento, &Document::DOCCOD, LD_DOCNOM, &Document::DOCNOM));
    choices_.push_back(codeChoice(CurrencyEntry, PickCurrency, CurrencyName, "BROWSEMONEDA", MON, "Moneda01", LD_MONEDA,
        &Moneda::MONCOD, LD_MONNOM, &Moneda::MONNOM));
    choices_.push_back(codeChoice(SalesmanEntry, PickSalesman, SalesmanName, "BROWSEVENDEDOR", VEN, "KeyVenCod",
        LD_VENCOD, &Vendedor::VENCOD, LD_VENNOM, &Vendedor::VENNOM));
    choices_.push_back(codeChoice(GroupEntry, PickGroup, GroupName, "BROWSEGRUPECON", GRU, "KeyGruCod", LD_GRUCOD,
        &GrupEcon::GRUCOD, LD_GRUNOM, &GrupEcon::GRUNOM));
    return choices_;
}

// The mode decides and not the variant, so a window whose row names "PAGAR" can still be opened
// for receivables.
bool QUERY_CTACTE::receivables() const
{
    return !isPayables(mode_);
}

// Inside the class the plain names Gd_Contacto and Gd_Documento are the window's own copies; the
// vlm:: prefix reaches the process-wide ones. The dates start as today and 30 days on: a window
// opened on 1 June proposes 1 June to 1 July.
void QUERY_CTACTE::setUp()
{
    Gd_CtaCte = std::string(receivables() ? ReceivableKind : PayableKind);
    Gd_Tipo_Contacto = std::string(receivables() ? masters::KindClient : masters::KindProvider);
    LD_CONTACTO = receivables() ? "CLIENTE : " : "PROVEEDOR : ";
    Gd_Contacto = vlm::Gd_Contacto;
    Gd_Documento = vlm::Gd_Documento;
    LD_DESDE = today();
    LD_HASTA = today() + DefaultDays;
}

// The salesman belongs to receivables; the collector's filters to the collector's windows.
void QUERY_CTACTE::initializeWindow()
{
    const bool collector = receivables() && variant_.collection;
    for (int c : { SalesmanPrompt, SalesmanEntry, PickSalesman, SalesmanName })
        control(c)->setVisible(receivables());
    for (int c : { WeekdayPrompt, WeekdayList, GroupPrompt, PickGroup, GroupEntry, GroupName })
        control(c)->setVisible(collector);
    // Codes taken over from the process-wide values get their names here. One that is not on file
    // only loses its name; no pick list opens while the window is starting.
    for (const CodeChoice& choice : codeChoices())
        if (choice.all() || !choice.read())
            choice.clearName();
    Procedure::initializeWindow();
}

// A code that is not on file opens its pick list; cancelling it leaves the focus on the code.
void QUERY_CTACTE::codeAccepted(const CodeChoice& choice)
{
    // The tests run in this order and stop early: an "all" code is not read, and a code on file
    // opens no list. If 99 is unknown and the user picks 15, the code becomes 15 and showName
    // reads its name; if the user cancels, 99 stays in the field with a blank name.
    if (!choice.all() && !choice.read() && !pick(choice)) {
        choice.clearName();
        bindings().display(choice.name);
        control(choice.entry)->setFocus();
        return;
    }
    showName(choice);
}

// Updates only the code on screen; the name is left to the caller, which follows a successful pick
// with showName.
bool QUERY_CTACTE::pick(const CodeChoice& choice)
{
    if (!choice.take(call(choice.procedure, choice.request())))
        return false;
    bindings().display(choice.entry);
    return true;
}

// Reads the code again instead of relying on an earlier read. An "all" code blanks the name
// quietly, while a code not on file also takes the focus back to its entry.
void QUERY_CTACTE::showName(const CodeChoice& choice)
{
    if (choice.all() || !choice.read()) {
        choice.clearName();
        if (!choice.all())
            control(choice.entry)->setFocus();
    }
    bindings().display(choice.name);
}

AccountSelection QUERY_CTACTE::selection() const
{
    AccountSelection s;
    s.kind = std::string(receivables() ? ReceivableKind : PayableKind);
    s.contact = Gd_Contacto;
    s.document = Gd_Documento.str();
    s.currency = LD_MONEDA.str();
    s.minimumBalance = LD_SALDO;
    s.from = LD_DESDE;
    s.to = LD_HASTA;
    s.walk = variant_.walk;
    // Filters whose controls are hidden are neutralised here, so a value left in their fields
    // cannot narrow the run. With "PAGAR", salesman and group go out as 0 and the weekday as empty
    // text. The collection flag is set before group and weekday because both depend on it.
    s.salesman = receivables() ? LD_VENCOD : 0;
    s.collection = variant_.collection && receivables();
    s.group = s.collection ? LD_GRUCOD : 0;
    s.weekday = s.collection ? LD_DIA.str() : std::string();
    s.today = today();
    return s;
}

void QUERY_CTACTE::print()
{
    // Written back before the run, so the choice carries over to other windows even when the fill
    // fails.
    vlm::Gd_Contacto = Gd_Contacto;
    vlm::Gd_Documento = Gd_Documento;
    AccountReportRun run;
    Status filled;
    {
        // The inner block ends the wait cursor before a message or report can appear.
        WaitCursor wait;
        filled = run.fill(selection());
    }
    if (!filled) {
        questionPresenter().tell(
            { receivables() ? variant_.receivablesTitle : "REPORTES DE CUENTAS POR PAGAR", filled.message });
        return;
    }
    // A run that succeeds but writes no accounts ends without a report or a message. The run
    // object lives until this method returns, so it is still there while the reports are called.
    if (run.accountsWritten() > 0)
        printReports(receivables() ? LD_VENNOM.str() : std::string());
}

void QUERY_CTACTE::printReports(const std::string& vendor)
{
    // One request serves both calls, so a control sheet carries the same dates and clock reading
    // as the report before it.
    const CallRequest request { Request::None,
        AccountReportCall { vendor, mode_, LD_DESDE, LD_HASTA, today(), clockNow() } };
    if (variant_.prints == Prints::Collector) {
        call("REPCTACTE_NORMAL", request);
        return;
    }
    // Any order other than "CONTACTO" prints by date. With ByChosenOrderThenControl and "FECHA",
    // receivables get REPCTACTE_FECHA and then REPCTACTE_CONTROL; payables get only the first.
    call(LD_FORMA == "CONTACTO" ? "REPCTACTE" : "REPCTACTE_FECHA", request);
    if (variant_.prints == Prints::ByChosenOrderThenControl && receivables())
        call("REPCTACTE_CONTROL", request);
}

// Static because it runs while the base class is being built, before any field of the window
// exists; all it needs comes in as parameters.
WindowLayout QUERY_CTACTE::layout(const AccountQueryVariant& variant, bool payables)
{
    std::vector<ControlDecl> controls {
        button("...").named(PickContact),
        entry("LD_CONNOM", "@s60").named(ContactName).asReadOnly(),
        entry("Gd_Contacto", "@p####p").named(ContactEntry),
        entry("LD_CONTACTO", "@s12").named(ContactLabel).asReadOnly(),
        prompt("DOCUMENTO :"),
        button("...").named(PickDocument),
        entry("Gd_Documento", "@s2").named(DocumentEntry),
        entry("LD_DOCNOM", "@s40").named(DocumentName).asReadOnly(),
        prompt("MONEDA :"),
        button("...").named(PickCurrency),
        entry("LD_MONEDA", "@s2").named(CurrencyEntry),
        entry("LD_MONNOM", "@s40").named(CurrencyName).asReadOnly(),
        prompt("SALDO >= :"),
        entry("LD_SALDO", "@n15.2").named(BalanceEntry),
        prompt("DESDE FECHA :"),
        calendarButton("LD_DESDE").named(FromCalendar),
        entry("LD_DESDE", "@d06b").named(FromEntry).withTip(variant.fromTip),
        prompt("HASTA FECHA :"),
        calendarButton("LD_HASTA").named(ToCalendar),
        entry("LD_HASTA", "@d06b").named(ToEntry).withTip(variant.toTip),
    };
    if (variant.ordered) {
        controls.push_back(prompt("ORDENADO :").named(OrderPrompt));
        controls.push_back(combo("LD_FORMA", { "CONTACTO", "FECHA" }).named(OrderList));
    }
    // These controls are declared for every variant, since initializeWindow looks each one up to
    // show or hide it. Only the order list is really left out, and no other code here asks for
    // that control.
    for (ControlDecl c : {
             prompt("VENDEDOR :").named(SalesmanPrompt),
             entry("LD_VENCOD", "@p###p").named(SalesmanEntry),
             button("...").named(PickSalesman),
             entry("LD_VENNOM", "@s60").named(SalesmanName).asReadOnly(),
             prompt("COBRANZA :").named(WeekdayPrompt),
             combo("LD_DIA", { "", "LUNES", "MARTES", "MIERCOLES", "JUEVES", "VIERNES", "SABADO", "DOMINGO" })
                 .named(WeekdayList),
             prompt("GRUPO :").named(GroupPrompt),
             button("...").named(PickGroup),
             entry("LD_GRUCOD", "@p####p").named(GroupEntry),
             entry("LD_GRUNOM", "@s40").named(GroupName).asReadOnly(),
             button("IMPRIMIR").named(Print).asDefault(),
             button("SALIR").named(Leave).asCancel(),
         })
        controls.push_back(c);
    return { .kind = WindowKind::Child,
        .title = QString::fromUtf8(payables ? "REPORTES DE CUENTAS POR PAGAR" : variant.receivablesTitle),
        .controls = controls };
}

} // namespace vlm::accounts
