/*
 * Supplies the column list, the tab sheet and the browse declaration for cash accounts, which a
 * window combines by passing the same control numbers to each.
 */
#include "cash/windows/account_list.h"

#include "cash/cash_accounts.h"

namespace vlm::cash {

ControlDecl accountListControl(int name)
{
    return vlm::list("CUE:CODIGO_CUENTA",
        { { "Codigo", "CUE:CODIGO_CUENTA", "@s10", 10 }, { "Nombre Cuenta", "CUE:NOMBRE_CUENTA", "@s40", 40 },
            { "Tipo", "CUE:TIPO_CUENTA", "@s10", 10 }, { "Estado", "CUE:ESTADO_CUENTA", "@s10", 10 } })
        .named(name);
}

ControlDecl accountSheet(int name, std::vector<ControlDecl> onCodeTab)
{
    return sheet({ tab("Codigo", std::move(onCodeTab)), tab("Nombre", {}), tab("Tipo", {}), tab("Estado", {}) })
        .named(name);
}

BrowseListDecl accountList(File<Cuentas>& accounts, int list, int sheet)
{
    // The sorts follow the order of the tabs in accountSheet, so a change to one needs the same
    // change in the other. The colour rule holds accounts by reference and tests its current
    // record, so the file must outlive the declaration.
    return { .list = list,
        .file = BrowseFile::of(accounts),
        .sorts = { { .key = "KeyCodigo_Cuenta", .locator = LocatorKind::Incremental, .scrollStops = true },
            { .key = "KeyNombre_Cuenta", .locator = LocatorKind::Incremental, .scrollStops = true },
            { .key = "KeyTipo_Cuenta", .locator = LocatorKind::Incremental },
            { .key = "KeyEstado_Cuenta", .locator = LocatorKind::Incremental } },
        .sheet = sheet,
        .colours = { { "CUE:NOMBRE_CUENTA", [&accounts] { return isSummaryAccount(accounts.rec); } } } };
}

} // namespace vlm::cash
