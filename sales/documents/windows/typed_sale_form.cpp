#include "sales/documents/windows/typed_sale_form.h"

#include "dictionary/globals.h"
#include "sales/documents/boleta_header.h"
#include "sales/documents/windows/typed_header_store.h"
#include "shell/support/process/question_presenter.h"
#include "warehouse/documents/movement_rules.h"
#include "warehouse/documents/windows/stock_header_form.h"

namespace vlm::sales {

using warehouse::readForDisplay;

TypedSaleForm::TypedSaleForm(
    std::string name, WindowLayout layout, const char* rightName, TypedRefusal refuse, bool followDate)
    : UpdateForm(std::move(name), std::move(layout), warehouse::movementHeaderSpec())
    , refuse_(std::move(refuse))
{
    setRights(rightName, "Access|OK|Cancelar|Ayuda");
    formOver(cab, std::make_unique<TypedHeaderStore>(cab, refuse_, followDate));
    useFile(vnc);
    lookup({ .entry = DocumentCode,
               .label = "Documento",
               .pickList = "BROWSEDOCUMENT",
               .required = true,
               .button = DocumentPick },
        doc, "Docume01");
    // A client is always looked up, 0 included: no client with code 0 opens the pick list.
    lookup({ .entry = Contact,
               .label = "Contacto",
               .pickList = "SELECTCONTACTO",
               .required = true,
               .button = ContactPick },
        con, "Contac01");
    // No condition and no salesman (0) are accepted as they are.
    lookup({ .entry = Condition, .label = "Condicion", .pickList = "BROWSETIPOVTAS", .button = ConditionPick }, tvt,
        "KeyCodVta");
    lookup({ .entry = Salesman, .label = "Vendedor", .pickList = "BROWSEVENDEDOR", .button = SalesmanPick }, ven,
        "KeyVenCod");
    bindings().addLocal("Gd_Tipo_Contacto", Gd_Tipo_Contacto);
}

std::vector<ControlDecl> TypedSaleForm::referenceRows(const char* prompt)
{
    return {
        vlm::prompt(prompt),
        entry("CAB:REFCOD", "@s2").named(RefCode),
        vlm::prompt(" SERIE :"),
        entry("CAB:REFSER", "@p###p").named(RefSeries),
        vlm::prompt("NUMERO :"),
        entry("CAB:REFNUM", "@p#######p").named(RefNumber),
    };
}

std::vector<ControlDecl> TypedSaleForm::partyRows()
{
    using namespace warehouse;
    std::vector<ControlDecl> rows = contactRows(ContactKind, ContactPick, Contact);
    appendRows(
        rows, codeRows({ "CONDICION :", ConditionPick, Condition, "CAB:CODVTA", "@p##p", "Condicion", "TVT:DESVTA" }));
    appendRows(
        rows, codeRows({ "VENDEDOR :", SalesmanPick, Salesman, "CAB:VENCOD", "@p###p", "Vendedor", "VEN:VENNOM" }));
    return rows;
}

ControlDecl TypedSaleForm::amount(const char* use, int name, const char* tip)
{
    return entry(use, "@n10.2").named(name).withTip(tip);
}

WindowLayout TypedSaleForm::formLayout(std::vector<ControlDecl> general, QString ok)
{
    return { .kind = WindowKind::Dialog,
        .title = "Cabecera del Comprobante",
        .controls = withGuardedFormButtons({ sheet({ tab("General", std::move(general)) }).named(Sheet) }, ok) };
}

bool TypedSaleForm::admitsHanded()
{
    const CabMov* handed = request().recordAs<CabMov>();
    if (!handed || handed->NROMOV == 0 || !refuse_)
        return true;
    File<DetMov> lines;
    if (!lines.open())
        return true; // the write asks again inside its transaction
    return refuseWith(refuse_(*handed, lines));
}

bool TypedSaleForm::refuseWith(const std::optional<std::string>& refusal)
{
    if (refusal)
        questionPresenter().tell({ warehouse::LockTitle, *refusal });
    return !refusal;
}

void TypedSaleForm::refreshWindow()
{
    if (alm.isOpen()) {
        alm.rec.ALMCOD = cab.rec.ALMCOD;
        readForDisplay(alm, "Almace01");
    }
    con.rec.CONCOD = contactOf(cab.rec);
    readForDisplay(con, "Contac01");
    tvt.rec.CODVTA = cab.rec.CODVTA;
    readForDisplay(tvt, "KeyCodVta");
    ven.rec.VENCOD = cab.rec.VENCOD;
    readForDisplay(ven, "KeyVenCod");
    UpdateForm::refreshWindow();
}

} // namespace vlm::sales
