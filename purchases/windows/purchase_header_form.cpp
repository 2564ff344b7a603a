/*
 * Holds what the forms for entering a purchase header share. A derived form composes its layout
 * from the static row builders and passes it in with a store and a direction. admitsRequest can
 * refuse a locked purchase, primeFields fills a new one, and checkRecord can hold back the write.
 * con and tco hold the records behind the codes in cab, and refreshWindow brings them back in step
 * whenever the window is redrawn.
 */
#include "purchases/windows/purchase_header_form.h"

#include <QAbstractButton>

#include "dictionary/globals.h"
#include "purchases/catalogue.h"
#include "shell/support/process/question_presenter.h"
#include "warehouse/documents/movement_rules.h"
#include "warehouse/documents/windows/stock_header_form.h"

namespace vlm::purchases {

namespace {

constexpr const char* PrintedTitle = "ADVERTENCIA";
constexpr const char* RateTitle = "COMPRA EN DOLARES";
constexpr const char* NoRateMessage = "FALTA INGRESAR EL TIPO DE CAMBIO ||";

} // namespace

// Only the pointer to direction is kept, and primeFields reads it later, so the text must outlive
// the form, as a string literal does.
PurchaseHeaderForm::PurchaseHeaderForm(std::string name, WindowLayout layout, StoreOver store, const char* direction)
    : UpdateForm(std::move(name), std::move(layout), warehouse::movementHeaderSpec())
    , direction_(direction)
{
    // Both purchase header forms answer to the stock-in header's rights, with its list.
    setRights("UpdateCabecera_Ingresos", "Access|OK|Cancelar|Ayuda");
    // The store comes as a function because it has to be built over cab, a member that does not
    // exist yet when a derived form prepares the constructor's arguments.
    formOver(cab, store(cab));
    lookup({ .entry = Contact,
               .label = "Contacto",
               .pickList = "SELECTCONTACTO",
               .required = true,
               .button = ContactPick },
        con, "Contac01");
    lookup({ .entry = DocumentCode,
               .label = "Documento",
               .pickList = "BROWSEDOCUMENT",
               .required = true,
               .button = DocumentPick },
        doc, "Docume01");
    lookup(
        { .entry = Currency, .label = "Moneda", .pickList = "BROWSEMONEDA", .required = true, .button = CurrencyPick },
        mon, "Moneda01");
    // A condition the pick list does not settle is left as typed.
    lookup({ .entry = Condition,
               .label = "Condicion",
               .pickList = "BROWSETIPOCOMP",
               .mustExist = false,
               .button = ConditionPick },
        tco, "KeyCodCom");
    // This name is bound to the global itself and not to a member, so a kind entered in this form
    // stays set after it closes.
    bindings().addLocal("Gd_Tipo_Contacto", Gd_Tipo_Contacto);
}

std::vector<ControlDecl> PurchaseHeaderForm::documentRows()
{
    std::vector<ControlDecl> rows {
        prompt("MOVIMIENTO # "),
        entry("CAB:NROMOV", "@p#######p").named(Number).asReadOnly(),
        prompt("FECHA INGRESO :"),
        entry("CAB:FECHA", "@d06b").named(Date).withTip("Fecha de Ingreso"),
    };
    warehouse::appendRows(rows, warehouse::contactRows(ContactKind, ContactPick, Contact));
    warehouse::appendRows(rows, warehouse::legalDocumentRows(DocumentCode, DocumentPick, Series, DocumentNumber));
    warehouse::appendRows(rows,
        {
            prompt("FECHA :"),
            entry("CAB:FCHDOC", "@d06b").named(DocumentDate).withTip("Fecha del Documento"),
            prompt("MONEDA :"),
            button("...").named(CurrencyPick),
            entry("CAB:MONCOD", "@s2").named(Currency).withTip("Moneda"),
            prompt(" T.C. :"),
            entry("CAB:DOLVEN", "@n6.3").named(Rate).withTip("T.C. Venta"),
        });
    return rows;
}

std::vector<ControlDecl> PurchaseHeaderForm::conditionRows()
{
    return warehouse::codeRows(
        { "CONDICION :", ConditionPick, Condition, "CAB:CODCOM", "@p##p", "Condicion", "TCO:DESCOM" });
}

WindowLayout PurchaseHeaderForm::headerLayout(std::vector<ControlDecl> general)
{
    general.push_back(prompt("OBSERVACION :"));
    general.push_back(memo("CAB:Observacion").named(Note));
    return { .kind = WindowKind::Dialog,
        .title = "Cabecera del Comprobante",
        .controls = withGuardedFormButtons({ sheet({ tab("General", std::move(general)) }).named(Sheet) }) };
}

// A printed purchase is refused before the rights are asked, for every request.
bool PurchaseHeaderForm::admitsRequest()
{
    // A request that carries no movement has nothing that could be locked, so it is admitted.
    const CabMov* handed = request().recordAs<CabMov>();
    if (!handed)
        return true;
    // lockMessage gives a text only for a locked movement. The title then tells the cases apart:
    // ADVERTENCIA when IMPRESO is "SI", the general lock title for any other lock.
    if (const auto locked = warehouse::lockMessage(*handed)) {
        questionPresenter().tell({ handed->IMPRESO == "SI" ? PrintedTitle : warehouse::LockTitle, *locked });
        return false;
    }
    return true;
}

// A new purchase starts in "MN", so checkRecord asks for no rate until the currency is changed to
// "ME". The configured IGV percentage is copied into the record, so a later change of the setting
// leaves this header's PIGV alone.
void PurchaseHeaderForm::primeFields()
{
    cab.rec.FECHA = today();
    cab.rec.FCHDOC = today();
    cab.rec.TRACOD = Gd_CFG_Compra;
    cab.rec.DOCCOD = "FA";
    cab.rec.SERIE = 1;
    cab.rec.MONCOD = "MN";
    cab.rec.ALMCOD = Gd_CFG_Almacen;
    cab.rec.INCLUYE = "SI";
    cab.rec.PIGV = Gd_CFG_IGV;
    cab.rec.TIPMOV = direction_;
    cab.rec.FLGANU = "NO";
    cab.rec.IMPRESO = "NO";
}

// The condition follows a supplier picked with "..." as it follows one typed.
void PurchaseHeaderForm::windowOpened()
{
    // takeSuppliersCondition needs con to hold the picked contact already. Qt runs slots in the
    // order they were connected, so this connection is made at opening, after the constructor has
    // declared the lookup for the same button.
    connect(
        control<QAbstractButton>(ContactPick), &QAbstractButton::clicked, this, [this] { takeSuppliersCondition(); });
}

// Each code is copied into its file's key field before the read. The base refresh comes last so
// that it draws the descriptions just read and not those of the previous codes.
void PurchaseHeaderForm::refreshWindow()
{
    tco.rec.CODCOM = cab.rec.CODCOM;
    warehouse::readForDisplay(tco, "KeyCodCom");
    con.rec.CONCOD = supplierCode(cab.rec);
    warehouse::readForDisplay(con, "Contac01");
    UpdateForm::refreshWindow();
}

// Refuses nothing; it only uses the moment the contact is entered to fill in the condition.
bool PurchaseHeaderForm::checkEntry(int control)
{
    if (control == Contact)
        takeSuppliersCondition();
    return true;
}

// A supplier's usual condition fills a condition not chosen yet; one chosen is never replaced. The
// contact was just read by its lookup or taken from its pick list.
void PurchaseHeaderForm::takeSuppliersCondition()
{
    // The comparison with con guards against a contact record left over from another code. With
    // CODCOM 0 and a supplier whose condition is 3, the header gets 3; with 2 already chosen, it
    // keeps 2.
    if (cab.rec.CODCOM != 0 || con.rec.CONCOD != supplierCode(cab.rec) || con.rec.CONCOD == 0)
        return;
    cab.rec.CODCOM = con.rec.CODCOM;
    setForceRefresh(true);
    refresh();
}

// A purchase in dollars needs its rate: every soles value taken from it is taken at that rate.
bool PurchaseHeaderForm::checkRecord()
{
    // A purchase in "MN" passes with rate 0, and one in "ME" passes with 3.750. "ME" with 0 is
    // refused, and the focus goes to the rate.
    if (cab.rec.MONCOD != "ME" || cab.rec.DOLVEN != 0)
        return true;
    questionPresenter().tell({ RateTitle, NoRateMessage });
    focusControl(controls().number(Rate));
    return false;
}

} // namespace vlm::purchases
