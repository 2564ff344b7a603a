#include "sales/documents/windows/sale_header_form.h"

#include "dictionary/globals.h"
#include "sales/documents/boleta_header.h"
#include "warehouse/documents/windows/stock_header_form.h"

namespace vlm::sales {

using warehouse::readForDisplay;

SaleHeaderForm::SaleHeaderForm(const char* name, WindowLayout layout, warehouse::HeaderChange change)
    : UpdateForm(name, std::move(layout), warehouse::movementHeaderSpec())
{
    setRights("UpdateCabecera_Salidas", "Access|OK|Cancelar|Ayuda");
    formOver(cab, std::make_unique<warehouse::StockHeaderStore>(cab, change));
    useFile(vnc);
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
    std::vector<int> history;
    for (int control : { Number, Date, Warehouse, DocumentCode, Series, DocumentNumber, ReferenceCode, ReferenceSeries,
             ReferenceNumber, Contact, Condition, Salesman })
        if (const int number = controls().numberOfName(control))
            history.push_back(number);
    keepHistoryOn(history);
}

WindowLayout SaleHeaderForm::saleHeaderLayout(bool namesReference)
{
    using namespace warehouse;
    std::vector<ControlDecl> general = numberAndDateRows(Number, Date);
    appendRows(
        general, codeRows({ "ALMACEN :", WarehousePick, Warehouse, "CAB:ALMCOD", "@p##p", "Almacen", "ALM:ALMNOM" }));
    appendRows(general, legalDocumentRows(DocumentCode, DocumentPick, Series, DocumentNumber));
    if (namesReference)
        appendRows(general,
            { prompt("FACTURA :"), entry("CAB:REFCOD", "@s2").named(ReferenceCode).withTip("Documento"),
                prompt(" SERIE :"), entry("CAB:REFSER", "@p###p").named(ReferenceSeries).withTip("Serie"),
                prompt("NUMERO :"), entry("CAB:REFNUM", "@p#######p").named(ReferenceNumber).withTip("Numero") });
    appendRows(general, contactRows(ContactKind, ContactPick, Contact));
    appendRows(general,
        codeRows({ "CONDICION :", ConditionPick, Condition, "CAB:CODVTA", "@p##p", "Condicion", "TVT:DESVTA" }));
    appendRows(
        general, codeRows({ "VENDEDOR :", SalesmanPick, Salesman, "CAB:VENCOD", "@p###p", "Vendedor", "VEN:VENNOM" }));
    return { .kind = WindowKind::Dialog,
        .title = "Cabecera del Comprobante",
        .controls = withGuardedFormButtons({ sheet({ tab("General", std::move(general)) }).named(Sheet) }) };
}

void readSaleHeaderNames(
    const CabMov& header, File<Almacen>& alm, File<Contacto>& con, File<TipoVtas>& tvt, File<Vendedor>& ven)
{
    alm.rec.ALMCOD = header.ALMCOD;
    readForDisplay(alm, "Almace01");
    con.rec.CONCOD = contactOf(header);
    readForDisplay(con, "Contac01");
    tvt.rec.CODVTA = header.CODVTA;
    readForDisplay(tvt, "KeyCodVta");
    ven.rec.VENCOD = header.VENCOD;
    readForDisplay(ven, "KeyVenCod");
}

void SaleHeaderForm::refreshWindow()
{
    readSaleHeaderNames(cab.rec, alm, con, tvt, ven);
    UpdateForm::refreshWindow();
}

} // namespace vlm::sales
