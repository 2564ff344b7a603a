/*
 * Edits one cheque, keeping the fields that depend on its dates and provider in step as entries
 * are accepted. The constructor ties the form to the cheque file and sets up four lookups.
 * Accepted entries arrive in checkEntry, which passes the cheque record to the matching rule and
 * redraws the window. A provider can also come from its pick button, and providerPicked then
 * applies the same rule, with the name taken from the contact record the lookup filled.
 */
#include "accounts/windows/update_cheque.h"

#include <QAbstractButton>

#include "accounts/cheque_rules.h"
#include "dictionary/globals.h"
#include "dictionary/whole_figures.h"
#include "masters/contact_rules.h"

namespace vlm::accounts {

// The bank, currency, provider and concept lookups each pair a code entry with a file and the key
// that finds it. Bank and currency are required, while the other two may be left out.
UPDATECHEQUE::UPDATECHEQUE()
    : UpdateForm("UPDATECHEQUE", layout(),
        { .insertTitle = "Agregrando un nuevo Cheque",
            .changeTitle = "Cambiando un Cheque",
            .keyLabels = { { "KeyBanco_Moneda_Cheque", "Banco Cheque" } },
            .readKey = "KeyBanco_Moneda_Cheque" })
{
    formOver(cheques);
    lookup({ .entry = Bank,
               .label = "Banco a donde pertenece el cheque",
               .pickList = "BROWSEBANCO",
               .required = true,
               .button = BankButton },
        banks, "KeyCodBan");
    lookup({ .entry = Currency,
               .label = "Moneda en que se giro el cheque",
               .pickList = "BROWSEMONEDA",
               .required = true,
               .button = CurrencyButton },
        currencies, "Moneda01");
    // A cheque need not name a provider or a concept; a code that is given and not found opens the
    // pick list.
    lookup({ .entry = Provider, .pickList = "SELECTCONTACTO", .mustExist = false, .button = ProviderButton }, contacts,
        "Contac01");
    // Unlike the provider, the concept needs no click handler of its own, because no rule in
    // checkEntry depends on it.
    lookup({ .entry = Concept, .pickList = "BROWSECONCEPTO", .mustExist = false, .button = ConceptButton }, concepts,
        "KeyCodCon");
    // Connected after the lookup's own handler, so it sees the provider just picked.
    connect(control<QAbstractButton>(ProviderButton), &QAbstractButton::clicked, this, [this] { providerPicked(); });
}

// The contact kind is process-wide, and the account report window sets it to clients for
// receivables. This form therefore sets providers itself instead of relying on what an earlier
// window left.
void UPDATECHEQUE::setUp()
{
    Gd_Tipo_Contacto = std::string(masters::KindProvider);
}

void UPDATECHEQUE::primeFields()
{
    primeNewCheque(cheques.rec, today());
}

// Applies the rule that belongs to the accepted control. It returns true on every path, so it
// reacts to an entry but never refuses one. Controls without a rule leave through the default case
// and skip the redraw.
bool UPDATECHEQUE::checkEntry(int control)
{
    switch (control) {
    case Issued:
        issueDateAccepted(cheques.rec);
        break;
    case Deferred:
        deferredDateAccepted(cheques.rec);
        break;
    case Cashed:
        cashedDateAccepted(cheques.rec);
        break;
    // Covers a provider code accepted in the entry; one chosen with the button is handled by
    // providerPicked. A change to what follows a new provider has to reach both.
    case Provider:
        providerAccepted(cheques.rec, providerName());
        break;
    default:
        return true;
    }
    // The rules work on the record and not on the controls, so the window must be redrawn for
    // their results to show. The force flag is set before the refresh it is meant for.
    setForceRefresh(true);
    refresh();
    return true;
}

// Runs on every click of the provider button, even if the list was cancelled; the rule is then
// applied again to the provider the cheque already has.
void UPDATECHEQUE::providerPicked()
{
    providerAccepted(cheques.rec, providerName());
    setForceRefresh(true);
    refresh();
}

// The provider's business name, as its lookup read it; blank when the cheque names none that exists.
std::string UPDATECHEQUE::providerName() const
{
    // The contact record may still hold an earlier provider, so the codes are compared before its
    // name is used. If the record holds 25 and the cheque now says 40, the result is blank and not
    // the name of 25.
    return contacts.rec.CONCOD == cheques.rec.CONCOD ? contacts.rec.CONRAZ.str() : std::string {};
}

// The CHE: entries edit the cheque itself, while the bank, currency, provider and concept names
// are read-only views of the looked-up records. The three day boxes are read-only too, so their
// text comes from the record and not from typing. The names given to the date and provider entries
// are the ones checkEntry switches on; without its name an entry would no longer reach its rule.
WindowLayout UPDATECHEQUE::layout()
{
    std::vector<ControlDecl> controls {
        sheet({ tab("General",
                  {
                      prompt("EMITIDO :"),
                      entry("CHE:EMITIDO", "@d06b").named(Issued).withTip("Fecha de Emision del cheque"),
                      calendarButton("CHE:EMITIDO"),
                      prompt("Dia :"),
                      entry("CHE:DIAEMITIDO", "@s10").named(IssuedDay).asReadOnly(),
                      prompt(" BANCO :"),
                      button("...").named(BankButton),
                      entry("CHE:CODBAN", "@p##p").named(Bank).withTip("Banco a donde pertenece el cheque"),
                      entry("BAN:NOMBRE", "@s40").named(BankName).asReadOnly(),
                      prompt("MONEDA :"),
                      button("...").named(CurrencyButton),
                      entry("CHE:MONCOD", "@s2").named(Currency).withTip("Moneda en que se giro el cheque"),
                      entry("MON:MONNOM", "@s40").named(CurrencyName).asReadOnly(),
                      prompt("CHEQUE :"),
                      entry("CHE:CHEQUE", "@p######p").named(Number).withTip("Numero del cheque"),
                      prompt("TIPO :"),
                      combo("CHE:TIPO", { "COMERCIAL", "DIFERIDO" })
                          .named(Kind)
                          .withTip("Tipo de cheque : Comercial, Diferido"),
                      prompt("MONTO :"),
                      entry("CHE:MONTO", WholePositiveAmountPicture).named(Amount).withTip("Monto del cheque girado"),
                      prompt("PROVEEDOR :"),
                      button("...").named(ProviderButton),
                      entry("CHE:CONCOD", "@p####p").named(Provider).withTip("Proveedor que cobrara el cheque"),
                      entry("CON:CONRAZ", "@s80").named(ProviderName).asReadOnly(),
                      prompt("CONCEPTO :"),
                      button("...").named(ConceptButton),
                      entry("CHE:CODCON", "@p##p").named(Concept).withTip("Codigo del Concepto del cheque"),
                      entry("CNC:NOMBRE", "@s40").named(ConceptName).asReadOnly(),
                      prompt("DETALLE :"),
                      entry("CHE:CONCEPTO", "@s80")
                          .named(Detail)
                          .withTip("Detalle del Concepto por el que se ha girado el cheque"),
                      prompt("DIFERIDO :"),
                      entry("CHE:DIFERIDO", "@d06b")
                          .named(Deferred)
                          .withTip("Fecha para la que se ha diferido el cheque"),
                      calendarButton("CHE:DIFERIDO"),
                      prompt("Dia :"),
                      entry("CHE:DIADIFERIDO", "@s10").named(DeferredDay).asReadOnly(),
                      prompt("COBRADO :"),
                      entry("CHE:COBRADO", "@d06b").named(Cashed).withTip("Fecha en que se ha cobrado el cheque"),
                      calendarButton("CHE:COBRADO"),
                      prompt("Dia :"),
                      entry("CHE:DIACOBRADO", "@s10").named(CashedDay).asReadOnly(),
                      prompt(" OBSERVACION :"),
                      entry("CHE:OBSERVACION", "@s80").named(Remarks).withTip("Observaciones adicionales al cheque"),
                      prompt(" ESTADO :"),
                      combo("CHE:ESTADO", { "EMITIDO", "COBRADO", "ANULADO" })
                          .named(State)
                          .withTip("Estado en que se encuentra el cheque"),
                  }) })
            .named(Sheet),
    };
    // The controls are moved out here, so the local list must not be used after this point.
    return { .kind = WindowKind::Dialog,
        .title = "Update the Cheque File",
        .controls = withFormButtons(std::move(controls), "OK") };
}

} // namespace vlm::accounts
