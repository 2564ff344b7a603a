/*
 * Edits one movement header directly, field by field, on a sheet of three tabs. The constructor
 * ties the form to the header file, pairs code entries with the files that explain them and
 * chooses which entries keep a history. While the clerk works, checkEntry reacts to an accepted
 * code by forcing a refresh, and refreshWindow copies the header's codes into the lookup records,
 * reads them and lets the base redraw. The lookup records are thus shared state: the names in the
 * layout show whatever was last read into them.
 */
#include "shell/app/windows/cambia_cab_mov.h"

#include "dictionary/globals.h"
#include "dictionary/whole_figures.h"
#include "shell/app/windows/typed_movement_store.h"

#include <cmath>

namespace vlm {

namespace {

// A looked-up record for display only: cleared when the code names none.
template <class R> void readForDisplay(File<R>& file, std::string_view key)
{
    // The caller puts the code into the file's record first, since get is given only the name of
    // the key. Any failed read clears the record, so the name of an earlier code can't stay beside
    // a new one.
    if (!file.get(key))
        file.clear();
}

} // namespace

// Each lookup ties an entry to a file and a key of that file. refreshWindow reads most of the same
// files again by the same key names, so a key changed here has to be changed there too.
CAMBIACABMOV::CAMBIACABMOV()
    : UpdateForm("CAMBIACABMOV", layout(),
        { .insertTitle = "Agregando documento",
            .changeTitle = "Cambiando documento",
            .autoKey = "CabMov01",
            .keyLabels = { { "CabMov01", "Numero" } } })
{
    // The form takes ownership of the store, which works on the same cab file that the entries are
    // bound to.
    formOver(cab, std::make_unique<TypedMovementStore>(cab));
    useFile(doc);
    lookup({ .entry = Warehouse, .label = "Almacen", .required = true }, alm, "Almace01");
    lookup({ .entry = Transaction,
               .label = "Transaccion",
               .pickList = "SELECTTRANSAC",
               .required = true,
               .button = TransactionPick },
        tra, "Transa01");
    lookup({ .entry = Contact,
               .label = "Contacto",
               .pickList = "SELECTCONTACTO",
               .required = true,
               .button = ContactPick },
        con, "Contac01");
    lookup({ .entry = DocumentCode, .label = "Documento", .required = true }, doc, "Docume01");
    // Salesman, purchase type and sale type are not required and need not exist in their files,
    // unlike the required codes. A header may therefore hold a code without a record, and its name
    // line is then blank.
    lookup({ .entry = Salesman,
               .label = "Vendedor",
               .pickList = "BROWSEVENDEDOR",
               .mustExist = false,
               .button = SalesmanPick },
        ven, "KeyVenCod");
    lookup({ .entry = PurchaseType,
               .label = "Tipo de Compra",
               .pickList = "BROWSETIPOCOMP",
               .mustExist = false,
               .button = PurchaseTypePick },
        tco, "KeyCodCom");
    lookup({ .entry = SaleType,
               .label = "Tipo de Venta",
               .pickList = "BROWSETIPOVTAS",
               .mustExist = false,
               .button = SaleTypePick },
        tvt, "KeyCodVta");
    lookup({ .entry = Currency, .label = "Moneda", .required = true }, mon, "Moneda01");
    // The two kinds are shared parameters: they choose what the pick lists offer here and in the
    // windows opened later.
    bindings().addLocal("Gd_Tipo_Transaccion", Gd_Tipo_Transaccion);
    bindings().addLocal("Gd_Tipo_Contacto", Gd_Tipo_Contacto);
    // Every entry of the header keeps its history; the memo does not.
    std::vector<int> history;
    // layout() is static, which lets the base constructor use it before this object is complete;
    // the second call here gives an equal copy to look through.
    const WindowLayout shape = layout();
    const std::vector<const ControlDecl*> numbered = numberedControls(shape);
    // Control numbers start at 1 and the vector at 0, hence the + 1: the control at index 1 has
    // number 2. The CAB: prefix leaves out the read-only names such as TRA:TRANOM, and the kind
    // leaves out combos, options and the memo.
    for (std::size_t i = 0; i < numbered.size(); ++i)
        if (numbered[i]->kind == ControlKind::Entry && numbered[i]->use.starts_with("CAB:"))
            history.push_back(static_cast<int>(i) + 1);
    keepHistoryOn(history);
}

WindowLayout CAMBIACABMOV::layout()
{
    // Fields marked CAB: belong to the header being edited. Those marked TRA:, CON:, VEN:, TCO:
    // and TVT: only show a looked-up name and are read-only, so a wrong name is corrected in its
    // own file and not here.
    std::vector<ControlDecl> general {
        prompt("NRO. MOV. :"),
        entry("CAB:NROMOV", "@p#######p").named(Number),
        prompt("FECHA :"),
        entry("CAB:FECHA", "@d06b").named(Date).withTip("Fecha"),
        prompt("DOCUMENTO :"),
        entry("CAB:FCHDOC", "@d06b").withTip("Fecha del Documento"),
        prompt("ALMACEN :"),
        entry("CAB:ALMCOD", "@p<<##p").named(Warehouse).withTip("Almacen"),
        option("&TIPO ", "CAB:TIPMOV",
            { radio("INGRESO", "INGRESO").named(Inflow), radio("SALIDA", "SALIDA").named(Outflow) })
            .named(Kind)
            .withTip("Tipo (INGRESO) (SALIDA)"),
        prompt("MOVIMIENTO:"),
        combo("Gd_Tipo_Transaccion", { "INGRESO", "SALIDA" }),
        prompt("TRANSACCION :"),
        entry("CAB:TRACOD", "@p<<##p").named(Transaction).withTip("Transaccion"),
        button("...").named(TransactionPick),
        entry("TRA:TRANOM", "@s40").asReadOnly(),
        prompt("CONTACTO :"),
        combo("Gd_Tipo_Contacto", { "CLIENTE", "PROVEEDOR" }),
        prompt("CONTACTO :"),
        button("...").named(ContactPick),
        entry("CAB:CONCOD", "@p####p").named(Contact).withTip("Contacto"),
        entry("CON:CONRAZ", "@s60").named(ContactName).asReadOnly(),
        prompt("DOCUMENTO :"),
        entry("CAB:DOCCOD", "@s2").named(DocumentCode).withTip("Documento"),
        prompt(" SERIE :"),
        entry("CAB:SERIE", "@p###p").withTip("Serie"),
        prompt("NUMERO :"),
        entry("CAB:NUMERO", "@p#######p").withTip("nUMERO"),
        prompt("REFERENCIA :"),
        entry("CAB:REFCOD", "@s2").withTip("Documento de Referencia"),
        prompt(" SERIE :"),
        entry("CAB:REFSER", "@p###p"),
        prompt("NUMERO :"),
        entry("CAB:REFNUM", "@p#######p"),
        prompt("ANULADO :"),
        entry("CAB:FLGANU", "@s2").withTip("Anulada"),
        prompt(" FCH. ANU :"),
        entry("CAB:FCHANU", "@d06b").withTip("Fecha de Anulacion"),
        prompt("IMPRESO :"),
        entry("CAB:IMPRESO", "@s2").named(Printed).withTip("Impreso (SI) (NO)"),
        prompt(" CTA CTE :"),
        entry("CAB:CTACTE", "@s2").withTip("Cta Cte (SI) (NO)"),
        prompt(" VENDEDOR :"),
        entry("CAB:VENCOD", "@p###p").named(Salesman).withTip("Vendedor"),
        button("...").named(SalesmanPick),
        entry("VEN:VENNOM", "@s60").asReadOnly(),
        prompt("COMPRA :"),
        entry("CAB:CODCOM", "@p##p").named(PurchaseType).withTip("Tipo de Compra"),
        button("...").named(PurchaseTypePick),
        entry("TCO:DESCOM", "@s40").asReadOnly(),
        prompt("VENTA :"),
        entry("CAB:CODVTA", "@p##p").named(SaleType).withTip("Tipo de Venta"),
        button("...").named(SaleTypePick),
        entry("TVT:DESVTA", "@s40").asReadOnly(),
    };
    // Base, discount, tax and total are separate entries bound to separate fields, and no method
    // of this class works one out from another. A clerk who changes BIOG, for instance, has to
    // look at IGV, SUBTOT and TOTAL too.
    std::vector<ControlDecl> amounts {
        prompt("MONEDA :"),
        entry("CAB:MONCOD", "@s2").named(Currency).withTip("Moneda"),
        prompt(" T.C. :"),
        entry("CAB:DOLVEN", "@n6.3").withTip("T.C. Venta"),
        prompt("INCLUYE I.G.V. :"),
        combo("CAB:INCLUYE", { "SI", "NO" }).withTip("Incluye I.G.V."),
        prompt("BI :"),
        entry("CAB:BI", WholePositiveAmountPicture).withTip("Bases Imponibles"),
        prompt("% DSCTO :"),
        entry("CAB:P_DSCTO", "@n5.2").withTip("Porcentaje Descuento"),
        prompt("DESCUENTO :"),
        entry("CAB:DESCUENTO", WholePositiveAmountPicture).withTip("Descuento"),
        prompt("SUBTOTAL :"),
        entry("CAB:SUBTOT", WholePositiveAmountPicture).withTip("Sub Total = BIOG + BIOE"),
        prompt("BIOG:"),
        entry("CAB:BIOG", WholePositiveAmountPicture).withTip("Base Imponible Operaciones Gravadas"),
        prompt("BIOE:"),
        entry("CAB:BIOE", WholePositiveAmountPicture).withTip("Base Imponible Operaciones Exoneradas"),
        prompt("% IGV :"),
        entry("CAB:PIGV", "@n5.2").withTip("Porcentaje I.G.V."),
        prompt("IMPUESTO :"),
        entry("CAB:IGV", WholePositiveAmountPicture).withTip("Impuesto sobre BIOG"),
        prompt("TOTAL :"),
        entry("CAB:TOTAL", WholePositiveAmountPicture).named(Total).withTip("Total"),
    };
    std::vector<ControlDecl> note {
        prompt("Observacion:"),
        memo("CAB:Observacion"),
        prompt(" LLEGADA :"),
        entry("CAB:LLEGADA", "@s60"),
        prompt("Sis Cont Transferido:"),
        combo("CAB:SISCONT_TRANSFERIDO", { "SI", "NO" }).withTip("Transferencia al SISCONT"),
        prompt("Sis Cont Fecha:"),
        entry("CAB:SISCONT_FECHA", "@d06b"),
        prompt("Sis Cont Hora:"),
        entry("CAB:SISCONT_HORA", "@t04b"),
    };
    // The three lists are moved into their tabs and must not be used after this.
    std::vector<ControlDecl> controls { sheet(
        { tab("General", std::move(general)), tab("Montos", std::move(amounts)), tab("Observacion", std::move(note)) })
                                            .named(Sheet) };
    return { .kind = WindowKind::Child,
        .title = "Documento",
        .controls = withFormButtons(std::move(controls), "OK", "Cancel", "Help") };
}

void CAMBIACABMOV::primeFields()
{
    // Starting values for a header. Currency is a required lookup, so MN fills it before the clerk
    // types anything, provided the currency file has a record with that code.
    cab.rec.MONCOD = "MN";
    cab.rec.INCLUYE = "SI";
    cab.rec.FLGANU = "NO";
    cab.rec.IMPRESO = "NO";
}

// A code just accepted shows its name at once.
bool CAMBIACABMOV::checkEntry(int number)
{
    // Document and currency codes are absent because the layout has no name line for them and
    // refreshWindow doesn't read their files.
    switch (number) {
    case Warehouse:
    case Transaction:
    case Contact:
    case Salesman:
    case PurchaseType:
    case SaleType:
        // The force flag is set before the refresh it is meant for; the refresh then reaches
        // refreshWindow, where the names are read.
        setForceRefresh(true);
        refresh();
        break;
    default:
        break;
    }
    // No entry is refused here; whether a code is acceptable is settled by the lookups declared in
    // the constructor.
    return true;
}

// The names beside the codes, each cleared when its code names nothing.
void CAMBIACABMOV::refreshWindow()
{
    // The same two steps serve every code below: copy it from the header into the lookup record,
    // then read by that key. Swapping them would look up the previous code.
    ven.rec.VENCOD = cab.rec.VENCOD;
    readForDisplay(ven, "KeyVenCod");
    tra.rec.TRACOD = cab.rec.TRACOD;
    readForDisplay(tra, "Transa01");
    tvt.rec.CODVTA = cab.rec.CODVTA;
    readForDisplay(tvt, "KeyCodVta");
    tco.rec.CODCOM = cab.rec.CODCOM;
    readForDisplay(tco, "KeyCodCom");
    // The header keeps the contact code as a real number; the contact's is whole.
    con.rec.CONCOD = static_cast<Long>(std::trunc(cab.rec.CONCOD));
    // The fraction is cut off and not rounded: a header value of 57.0 reads contact 57, and 57.9
    // would read 57 as well.
    readForDisplay(con, "Contac01");
    alm.rec.ALMCOD = cab.rec.ALMCOD;
    readForDisplay(alm, "Almace01");
    // Comes last so that the base works with the records just read and not with those of the
    // previous codes.
    UpdateForm::refreshWindow();
}

} // namespace vlm
