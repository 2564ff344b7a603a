/*
 * Sets up the browse window for cash accounts from the shared account list, adding its own edit
 * buttons, form and print button.
 */
#include "cash/windows/browse_cuentas.h"

#include <QPushButton>

#include "cash/windows/account_list.h"

namespace vlm::cash {

BROWSECUENTAS::BROWSECUENTAS()
    : BrowseProcedure("BROWSECUENTAS", layout())
{
    setRights("BrowseCuentas", "Access|Agregar|Cambiar|Eliminar");
    useFile(accounts);
    // The shared declaration comes without buttons or form, so they are filled in before it is
    // moved into addList.
    BrowseListDecl list = accountList(accounts, List, Sheet);
    list.insert = Insert;
    list.change = Change;
    list.remove = Delete;
    list.form = "UPDATECUENTAS";
    addList(std::move(list));
    setCloseButton(Close);
    // The button must exist by now; the layout handed to the base puts it on the code tab. The
    // list is read afresh once the report call returns.
    connect(control<QPushButton>(Print), &QPushButton::clicked, this, [this] {
        call("REPCUENTAS_CODIGO");
        setForceRefresh(true);
        refresh();
    });
}

WindowLayout BROWSECUENTAS::layout()
{
    return { .kind = WindowKind::Child,
        .title = "Consulta Cuentas de Caja",
        .controls = {
            accountListControl(List),
            button("&Agregar").named(Insert).guardedBy("Agregar"),
            button("&Cambiar").named(Change).guardedBy("Cambiar"),
            button("&Eliminar").named(Delete).guardedBy("Eliminar"),
            accountSheet(Sheet, { button("Im&primir").named(Print) }),
            button("Cerrar").named(Close).asCancel(),
            button("Ayuda"),
        } };
}

} // namespace vlm::cash
