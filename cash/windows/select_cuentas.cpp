/*
 * Joins a browse over the accounts file to its list, sheet and buttons. The constructor and
 * layout() must use the same control numbers, as the list is declared in one and drawn in the
 * other.
 */
#include "cash/windows/select_cuentas.h"

#include "cash/windows/account_list.h"

namespace vlm::cash {

SELECTCUENTAS::SELECTCUENTAS()
    : BrowseProcedure("SELECTCUENTAS", layout())
{
    setRights("SelectCuentas", "Access");
    useFile(accounts);
    BrowseListDecl list = accountList(accounts, List, Sheet);
    // Set before the move, after which the local declaration is no longer to be used.
    list.select = Select;
    addList(std::move(list));
    setCloseButton(Close);
}

WindowLayout SELECTCUENTAS::layout()
{
    return { .kind = WindowKind::Child,
        .title = "Seleccionar una Cuenta de Caja",
        .controls = {
            accountListControl(List),
            button("&Seleccionar").named(Select),
            accountSheet(Sheet),
            button("Cerrar").named(Close).asCancel(),
            button("Ayuda"),
        } };
}

} // namespace vlm::cash
