/*
 * Gives sale header forms their common lookups, layout rows and display of names. A derived form
 * builds its layout from the static row functions and passes it to a constructor, which attaches
 * lookups to the entries found there. The first constructor also adds the store and the entry
 * history, while a form using the second supplies its own. On each refresh the names beside the
 * codes are read again from the header being edited.
 */
#include "sales/documents/windows/sale_header_form.h"

#include "dictionary/globals.h"
#include "sales/documents/boleta_header.h"
#include "warehouse/documents/windows/stock_header_form.h"

namespace vlm::sales {

using warehouse::readForDisplay;

// Delegates the lookups and rights to the other constructor, then puts the form over cab with a
// store that the form owns.
SaleHeaderForm::SaleHeaderForm(const char* name, WindowLayout layout, warehouse::HeaderChange change)
    : SaleHeaderForm(name, std::move(layout), "UpdateCabecera_Salidas")
{
    formOver(cab, std::make_unique<warehouse::StockHeaderStore>(cab, change));
    keepHistoryOnNames({ Number, Date, Warehouse, DocumentCode, Series, DocumentNumber, ReferenceCode, ReferenceSeries,
        ReferenceNumber, Contact, Condition, Salesman });
}

SaleHeaderForm::SaleHeaderForm(std::string name, WindowLayout layout, const char* rightName, SaleCodes codes)
    : UpdateForm(std::move(name), std::move(layout), warehouse::movementHeaderSpec())
{
    setRights(rightName, "Access|OK|Cancelar|Ayuda");
    useFile(vnc);
    // A layout may leave the warehouse out. Then alm gets no lookup, and readSaleHeaderNames makes
    // the matching test with isOpen.
    if (controls().numberOfName(Warehouse))
        lookup({ .entry = Warehouse,
                   .label = "Almacen",
                   .pickList = "BROWSEALMACEN",
                   .required = true,
                   .button = WarehousePick },
            alm, "Almace01");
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
    const bool mustExist = codes == SaleCodes::Listed;
    // Unlike the lookups above, this one and the salesman's are not required. SaleCodes::Listed
    // sets mustExist for both; any other value leaves it off for both.
    lookup({ .entry = Condition,
               .label = "Condicion",
               .pickList = "BROWSETIPOVTAS",
               .mustExist = mustExist,
               .button = ConditionPick },
        tvt, "KeyCodVta");
    lookup({ .entry = Salesman,
               .label = "Vendedor",
               .pickList = "BROWSEVENDEDOR",
               .mustExist = mustExist,
               .button = SalesmanPick },
        ven, "KeyVenCod");
    // The contact kind is no field of the header record, so it has to be bound by name for the
    // layout to refer to it.
    bindings().addLocal("Gd_Tipo_Contacto", Gd_Tipo_Contacto);
}

// Takes enum names and not control numbers. numberOfName gives 0 for an entry the layout lacks,
// and such names are skipped, so one list serves layouts with and without the warehouse or
// reference rows.
void SaleHeaderForm::keepHistoryOnNames(std::initializer_list<int> names)
{
    std::vector<int> history;
    for (int control : names)
        if (const int number = controls().numberOfName(control))
            history.push_back(number);
    keepHistoryOn(history);
}

WindowLayout SaleHeaderForm::saleHeaderLayout(bool namesReference)
{
    using namespace warehouse;
    std::vector<ControlDecl> general = numberAndDateRows(Number, Date);
    appendRows(general, warehouseRows());
    appendRows(general, legalDocumentRows(DocumentCode, DocumentPick, Series, DocumentNumber));
    if (namesReference)
        appendRows(general, referenceRows("FACTURA :"));
    appendRows(general, partyRows());
    return movementHeaderLayout(Sheet, std::move(general));
}

std::vector<ControlDecl> SaleHeaderForm::warehouseRows()
{
    return warehouse::codeRows(
        { "ALMACEN :", WarehousePick, Warehouse, "CAB:ALMCOD", "@p<<##p", "Almacen", "ALM:ALMNOM" });
}

// The parameter hides the function of the same name, hence the qualified vlm::prompt calls.
std::vector<ControlDecl> SaleHeaderForm::referenceRows(const char* prompt, const char* tip)
{
    return { vlm::prompt(prompt), entry("CAB:REFCOD", "@s2").named(ReferenceCode).withTip(tip), vlm::prompt(" SERIE :"),
        entry("CAB:REFSER", "@p###p").named(ReferenceSeries).withTip("Serie"), vlm::prompt("NUMERO :"),
        entry("CAB:REFNUM", "@p#######p").named(ReferenceNumber).withTip("Numero") };
}

// salesmanPicture is handed on to the salesman's row alone; the contact and condition rows do not
// depend on it.
std::vector<ControlDecl> SaleHeaderForm::partyRows(const char* salesmanPicture)
{
    using namespace warehouse;
    std::vector<ControlDecl> rows = contactRows(ContactKind, ContactPick, Contact);
    appendRows(
        rows, codeRows({ "CONDICION :", ConditionPick, Condition, "CAB:CODVTA", "@p##p", "Condicion", "TVT:DESVTA" }));
    appendRows(rows,
        codeRows({ "VENDEDOR :", SalesmanPick, Salesman, "CAB:VENCOD", "@p###p", "Vendedor", "VEN:VENNOM",
            salesmanPicture }));
    return rows;
}

// Each key is set from the header and its record read for display. The client's code comes through
// contactOf, not straight from the header's field.
void readSaleHeaderNames(
    const CabMov& header, File<Almacen>& alm, File<Contacto>& con, File<TipoVtas>& tvt, File<Vendedor>& ven)
{
    if (alm.isOpen()) {
        alm.rec.ALMCOD = header.ALMCOD;
        readForDisplay(alm, "Almace01");
    }
    con.rec.CONCOD = contactOf(header);
    readForDisplay(con, "Contac01");
    tvt.rec.CODVTA = header.CODVTA;
    readForDisplay(tvt, "KeyCodVta");
    ven.rec.VENCOD = header.VENCOD;
    readForDisplay(ven, "KeyVenCod");
}

// The names are read first, so that the base refresh works with those of the current header.
void SaleHeaderForm::refreshWindow()
{
    readSaleHeaderNames(cab.rec, alm, con, tvt, ven);
    UpdateForm::refreshWindow();
}

} // namespace vlm::sales
