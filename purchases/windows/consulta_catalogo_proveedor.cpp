/*
 * Runs a browse window whose rows are decided by two codes, a supplier and a line. Typing a code
 * or picking one changes supplier_ or line_, after which the list has to be rebuilt through
 * listAgain and the matching name read and shown. Typed codes are checked against their files
 * first, and an unknown one leads to a pick list. The export takes the supplier alone and closes
 * the window once it succeeds.
 */
#include "purchases/windows/consulta_catalogo_proveedor.h"

#include <QPushButton>

#include "dictionary/dbase/user_wording.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/globals.h"
#include "dictionary/whole_figures.h"
#include "purchases/catalogue_export.h"
#include "shell/support/process/question_presenter.h"
#include "shell/support/process/wait_cursor.h"

namespace vlm::purchases {

namespace {

// Clears the whole record before setting the one field, so values left by an earlier read cannot
// take part in the key. On true, file.rec holds the record found, which is where the show methods
// take the name from.
template <class R, class Code> bool readBy(File<R>& file, std::string_view key, Code R::*field, const Code& code)
{
    file.clear();
    file.rec.*field = code;
    return static_cast<bool>(file.get(key));
}

} // namespace

CONSULTA_CATALOGO_PROVEEDOR::CONSULTA_CATALOGO_PROVEEDOR()
    : BrowseProcedure("CONSULTA_CATALOGO_PROVEEDOR", layout())
{
    setRights("Consulta_Catalogo_Proveedor", "Access");
    const auto use = [this](auto&... files) { (useFile(files), ...); };
    use(catalogue, lastSales, units, articles, balances, suppliers, lines);
    // The layout's entries use these names, and here they are bound to this window's own members.
    // What the user types therefore lands in supplier_ and line_, not in the globals that setUp
    // resets.
    bindings().addLocal("Gd_Contacto", supplier_);
    bindings().addLocal("Gd_Linea", line_);
    bindings().addLocal("LD_PRONOM", LD_PRONOM);
    bindings().addLocal("LD_LINNOM", LD_LINNOM);
    // The balances are joined with allOf because one article can have a balance in several
    // warehouses. A blank line_ lets all the supplier's rows through the filter; otherwise only
    // rows whose LINCOD equals it stay.
    addList({ .list = List,
        .file = BrowseFile::of(catalogue),
        .lookups = { BrowseLookup::byFields(lastSales, "KeyControl", { "ARTCOD", "UNDCOD" }),
            BrowseLookup::byFields(units, "KeyUndCod", { "UNDCOD" }),
            BrowseLookup::byFields(articles, "Articu06", { "ARTCOD" }),
            BrowseLookup::allOf(balances, "KrdexR08", { "ARTCOD" }) },
        .sorts = { { .key = "Catalo02",
            .range = rangeOn(supplier_),
            .filter = [this] { return line_.blank() || catalogue.rec.LINCOD == line_; } } },
        .rulesRead = FieldNames { "CAT:LINCOD" } });
    setCloseButton(Close);
    // The signal carries a control's number, so it is turned back into its name before the choice.
    // Entries other than the two codes need no action here.
    connect(&bindings(), &FieldBindings::accepted, this, [this](int number) {
        if (controls().idOf(number) == SupplierCode)
            supplierAccepted();
        else if (controls().idOf(number) == LineCode)
            lineAccepted();
    });
    // The result of pickSupplier is not needed here: after a cancelled pick supplier_ is
    // unchanged, so the list and the name are simply rebuilt for the same supplier.
    connect(control<QPushButton>(PickSupplier), &QPushButton::clicked, this, [this] {
        pickSupplier();
        listAgain();
        showSupplier();
    });
    connect(control<QPushButton>(PickLine), &QPushButton::clicked, this, [this] {
        pickLine();
        listAgain();
        showLine();
    });
    connect(control<QPushButton>(Export), &QPushButton::clicked, this, [this] { exportCatalogue(); });
}

// The export and its failure message both take the path from here, so the file named to the user
// is the one that was attempted.
std::filesystem::path CONSULTA_CATALOGO_PROVEEDOR::tablePath()
{
    return hostPath(CatalogueExportName);
}

void CONSULTA_CATALOGO_PROVEEDOR::setUp()
{
    // pickSupplier hands its pick list a record with only a code in it, so the kind of contact to
    // offer has to travel in this global.
    Gd_Tipo_Contacto = "PROVEEDOR";
    Gd_Contacto = 0;
    Gd_Linea = "";
}

// A code that names no supplier opens the pick list; cancelling it leaves everything as it was.
void CONSULTA_CATALOGO_PROVEEDOR::supplierAccepted()
{
    // The conditions run left to right and stop early. Code 0 skips both the read and the pick
    // list; a known code is read and accepted; an unknown one opens the pick list, and only a
    // cancelled pick puts the focus back and leaves the list as it stands.
    if (supplier_ != 0 && !readBy(suppliers, "Contac01", &Contacto::CONCOD, supplier_) && !pickSupplier()) {
        control(SupplierCode)->setFocus();
        return;
    }
    listAgain();
    showSupplier();
}

// Hands over the current code and replaces supplier_ only when the call completed and its answer
// carries a contact. It redraws just the code, so the caller must still rebuild the list and show
// the name.
bool CONSULTA_CATALOGO_PROVEEDOR::pickSupplier()
{
    Contacto handed;
    handed.CONCOD = supplier_;
    const CallAnswer answer = call("SELECTCONTACTO", { Request::Select, handed });
    const Contacto* chosen = answer.completed() ? answer.recordAs<Contacto>() : nullptr;
    if (!chosen)
        return false;
    supplier_ = chosen->CONCOD;
    bindings().display(SupplierCode);
    return true;
}

// Empties the name first, so code 0 or a code not on file never keeps the previous supplier's
// name. The record is read here because a pick sets only supplier_ and leaves suppliers.rec as it
// was.
void CONSULTA_CATALOGO_PROVEEDOR::showSupplier()
{
    LD_PRONOM = "";
    if (supplier_ != 0) {
        if (readBy(suppliers, "Contac01", &Contacto::CONCOD, supplier_))
            LD_PRONOM = suppliers.rec.CONRAZ.view();
        else
            control(SupplierCode)->setFocus();
    }
    bindings().display(SupplierName);
}

// Works as supplierAccepted does, with a blank code in the place of 0: blank is accepted without a
// read and lists all lines.
void CONSULTA_CATALOGO_PROVEEDOR::lineAccepted()
{
    if (!line_.blank() && !readBy(lines, "Linea01", &Linea::LINCOD, line_) && !pickLine()) {
        control(LineCode)->setFocus();
        return;
    }
    listAgain();
    showLine();
}

bool CONSULTA_CATALOGO_PROVEEDOR::pickLine()
{
    Linea handed;
    handed.LINCOD = line_;
    const CallAnswer answer = call("BROWSELINEA", { Request::Select, handed });
    const Linea* chosen = answer.completed() ? answer.recordAs<Linea>() : nullptr;
    if (!chosen)
        return false;
    line_ = chosen->LINCOD;
    bindings().display(LineCode);
    return true;
}

void CONSULTA_CATALOGO_PROVEEDOR::showLine()
{
    LD_LINNOM = "";
    if (!line_.blank()) {
        if (readBy(lines, "Linea01", &Linea::LINCOD, line_))
            LD_LINNOM = lines.rec.LINNOM.view();
        else
            control(LineCode)->setFocus();
    }
    bindings().display(LineName);
}

// The refresh is forced because what changed is a value the range or filter depends on, not a
// record of the catalogue.
void CONSULTA_CATALOGO_PROVEEDOR::listAgain()
{
    setForceRefresh(true);
    refresh();
}

void CONSULTA_CATALOGO_PROVEEDOR::exportCatalogue()
{
    std::string failure;
    std::string note;
    {
        // The inner block ends the wait cursor's life before either message is put on the screen.
        WaitCursor wait;
        failure = exportSupplierCatalogue(supplier_, tablePath(), &note);
    }
    if (!failure.empty()) {
        // An empty failure text means success. On failure the reason follows the file name after a
        // bar, and the early return keeps the window open for another attempt.
        questionPresenter().tell(
            { "A V I S O", "No se pudo crear el archivo " + userFileName(tablePath()) + "|" + failure });
        return;
    }
    // The bar is added only together with a note, so a plain success shows CatalogueExported
    // alone.
    questionPresenter().tell({ "A V I S O", CatalogueExported + (note.empty() ? "" : "|" + note) });
    procedureReturn();
}

WindowLayout CONSULTA_CATALOGO_PROVEEDOR::layout()
{
    return { .kind = WindowKind::Child,
        .title = "CONSULTA CATALOGO POR PROVEEDOR",
        .controls = {
            prompt("PROV. :"),
            button("...").named(PickSupplier),
            entry("Gd_Contacto", "@p####p").named(SupplierCode),
            entry("LD_PRONOM", "@s40").named(SupplierName).asReadOnly(),
            prompt("LINEA :"),
            button("...").named(PickLine),
            entry("Gd_Linea", "@s3").named(LineCode),
            entry("LD_LINNOM", "@s40").named(LineName).asReadOnly(),
            vlm::list("CAT:ARTNOM",
                { { "Lin", "CAT:LINCOD", "@s3", 4 }, { "A r t i c u l o", "ART:ARTNOM", "@s50", 30 },
                    { "Unidad", "UNI:UNDABR", "@s10", 8 }, { "Alm", "KRE:ALMCOD", "@p<<##p", 5 },
                    { "Stock", "KRE:SALACT", "@n-14.3", 14 }, { "C O M P R A\nSoles", "CAT:PRESOL", "@n-14.3", 14 },
                    { "Dolares", "CAT:PREDOL", WholeAmountPicture, 15 }, { "Fecha", "CAT:FECHA", "@d06b", 9 },
                    { "V E N T A\nSoles", "EQU:PRECIO", WholeAmountPicture, 15 },
                    { "Fecha", "EQU:FECHA", "@d06b", 9 } })
                .named(List)
                .inNarrowFont(),
            button("Exportar").named(Export),
            button("&Salir").named(Close).asCancel(),
        } };
}

} // namespace vlm::purchases
