#include "accounts/windows/update_cctacte.h"

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QLineEdit>
// clang-format on

#include "dictionary/movement_number.h"
#include "dictionary/picture.h"
#include "dictionary/rounding.h"
#include "dictionary/whole_figures.h"
#include "shell/support/process/question_presenter.h"

namespace vlm::accounts {

AccountHeaderStore::AccountHeaderStore(File<CCtaCte>& account)
    : IndexedFormStore(account)
{
}

Status AccountHeaderStore::nextNumber(int, std::int64_t& number)
{
    File<CCtaCte> accounts;
    if (Status s = accounts.open(); !s)
        return s;
    const MovementNumber next = nextMovementNumber(movements_, accounts);
    number = next.number;
    return next.status;
}

UPDATECCTACTE::UPDATECCTACTE()
    : UpdateForm("UPDATECCTACTE", layout(),
        { .insertTitle = "Agregando registro a Cab Cta Cte",
            .changeTitle = "Cambiando registro a Cab Cta Cte",
            .autoKey = "KeyNroMov",
            .keyLabels = { { "KeyNroMov", "Nro Mov" } },
            .readKey = "KeyNroMov",
            .deleteInWindow = true,
            .deleteTitle = "Eliminando registro a Cab Cta Cte" })
{
    formOver(ccc, std::make_unique<AccountHeaderStore>(ccc));
    useFile(movements_);
    useFile(accounts_);
    lookup({ .entry = Contact,
               .label = "Contacto",
               .pickList = "SELECTCONTACTO",
               .required = true,
               .button = ContactPick },
        contacts, "Contac01");
    lookup({ .entry = Document, .label = "Documento", .pickList = "BROWSEDOCUMENT", .button = DocumentPick }, documents,
        "Docume01");
    lookup({ .entry = Currency, .label = "Moneda", .pickList = "BROWSEMONEDA", .button = CurrencyPick }, currencies,
        "Moneda01");
}

WindowLayout UPDATECCTACTE::layout()
{
    std::vector<ControlDecl> general {
        prompt("TIPO :"),
        combo("CCC:TIPO", { "COMPRAS", "VENTAS" }).named(Kind),
        prompt("NRO MOV :"),
        entry("CCC:NROMOV", "@p#######p").named(Number),
        prompt("CONTACTO :"),
        entry("CCC:CONCOD", "@p####p").named(Contact),
        button("...").named(ContactPick),
        entry("CON:CONRAZ", "@s60").named(ContactName).asReadOnly(),
        prompt("FECHA :"),
        entry("CCC:FECHA", "@d06b").named(Date),
        prompt("VENCE :"),
        entry("CCC:FCHVEN", "@d06b").named(Due),
        calendarButton("CCC:FCHVEN").named(DueCalendar),
        prompt("DOCUMENTO :"),
        entry("CCC:DOCCOD", "@s2").named(Document),
        button("...").named(DocumentPick),
        prompt("SERIE :"),
        entry("CCC:SERIE", "@p###p").named(Series),
        prompt("NUMERO :"),
        entry("CCC:NUMERO", "@p#######p").named(DocumentNumber),
        prompt("MONEDA :"),
        entry("CCC:MONCOD", "@s2").named(Currency),
        button("...").named(CurrencyPick),
        prompt("DEUDA :"),
        entry("CCC:DEUDA", WholeAmountPicture).named(Debt),
        prompt("PAGOS :"),
        entry("CCC:PAGOS", WholeAmountPicture).named(Payments).asReadOnly(),
        prompt("SALDO :"),
        entry("CCC:SALDO", WholeAmountPicture).named(Balance).asReadOnly(),
        prompt("OBSERVACION :"),
        entry("CCC:OBSERVACION", "@s40").named(Remark),
    };
    return { .kind = WindowKind::Dialog,
        .title = "Actualizar Cabecera de Cta Cte",
        .controls = withFormButtons({ sheet({ tab("General", std::move(general)) }).named(Sheet) }) };
}

// An account with payments is kept as its payments left it: changing its debt or number here would
// part it from its lines.
bool UPDATECCTACTE::admitsRequest()
{
    if (originalRequest() != Request::Change && originalRequest() != Request::Delete)
        return true;
    const CCtaCte* handed = request().recordAs<CCtaCte>();
    if (handed && compareAmounts(handed->PAGOS, 0) > 0) {
        questionPresenter().tell({ "E R R O R", "   CTA CTE CON PAGOS" });
        return false;
    }
    return true;
}

// The kind and contact come as the calling list hands them.
void UPDATECCTACTE::primeFields()
{
    ccc.rec.FECHA = today();
    ccc.rec.DOCCOD = "FA";
    ccc.rec.MONCOD = "MN";
}

// A new account takes the number the one number space gives it: typed by hand it could take a
// movement's, whose account generation would later write over or delete this one.
void UPDATECCTACTE::windowOpened()
{
    if (originalRequest() == Request::Insert)
        if (auto* number = control<QLineEdit>(Number))
            number->setReadOnly(true);
}

// An account renumbered by hand may take no number a movement or another account holds.
bool UPDATECCTACTE::numberFree()
{
    const CCtaCte* handed = request().recordAs<CCtaCte>();
    if (originalRequest() != Request::Change || (handed && handed->NROMOV == ccc.rec.NROMOV))
        return true;
    NumberHolder holder = NumberHolder::None;
    if (Status s = holderOfNumber(movements_, accounts_, ccc.rec.NROMOV, holder); !s) {
        questionPresenter().tell({ "E R R O R", " NO SE PUDO VERIFICAR EL NRO MOV : " + s.message + " ||" });
        return false;
    }
    if (holder == NumberHolder::None)
        return true;
    const std::string number = Picture::parse("@p#######p")->format(ccc.rec.NROMOV);
    questionPresenter().tell({ "E R R O R",
        " EL NRO MOV " + number + " YA ES DE " + (holder == NumberHolder::Movement ? "UN MOVIMIENTO" : "OTRA CTA CTE")
            + " ||" });
    return false;
}

void UPDATECCTACTE::refreshWindow()
{
    contacts.clear();
    contacts.rec.CONCOD = ccc.rec.CONCOD;
    if (!contacts.get("Contac01"))
        contacts.clear();
    UpdateForm::refreshWindow();
}

bool UPDATECCTACTE::checkEntry(int control)
{
    if (control == Number)
        return numberFree();
    if (control == Debt) {
        ccc.rec.SALDO = ccc.rec.DEUDA - ccc.rec.PAGOS;
        setForceRefresh(true);
        refresh();
    }
    return true;
}

// A debt typed with its balance left at 0 would look settled: refused payments, left out of every
// report, while still owed.
bool UPDATECCTACTE::checkRecord()
{
    ccc.rec.SALDO = ccc.rec.DEUDA - ccc.rec.PAGOS;
    return true;
}

} // namespace vlm::accounts
