/*
 * Sets up the form over the accounts file: its titles, rights, history and controls. The only step
 * of its own while running is the priming of a new record, which it leaves to primeNewAccount.
 */
#include "cash/windows/update_cuentas.h"

#include "cash/cash_accounts.h"
#include "cash/cash_words.h"

namespace vlm::cash {

namespace {

std::vector<QString> itemsOf(std::span<const std::string_view> words)
{
    std::vector<QString> items;
    // The length is passed because a string_view need not end in a null. Latin-1 turns each byte
    // into one character, so a word holding multi-byte UTF-8 would come out wrong.
    for (std::string_view word : words)
        items.push_back(QString::fromLatin1(word.data(), static_cast<qsizetype>(word.size())));
    return items;
}

} // namespace

UPDATECUENTAS::UPDATECUENTAS()
    : UpdateForm("UPDATECUENTAS", layout(),
        { .insertTitle = "Agregando registro a Cuentas",
            .changeTitle = "Cambiando registro a Cuentas",
            .keyLabels = { { "KeyCodigo_Cuenta", "Codigo" } },
            .readKey = "KeyCodigo_Cuenta" })
{
    setRights("UpdateCuentas", "Access|OK|Cancelar|Ayuda");
    formOver(accounts);
    // The sheet is left out, since it holds no value to take back.
    keepHistoryOn({ Code, Name, Type, State });
}

void UPDATECUENTAS::primeFields()
{
    primeNewAccount(accounts.rec);
}

WindowLayout UPDATECUENTAS::layout()
{
    return { .kind = WindowKind::Dialog,
        .title = "Actualizar el archivo Cuentas",
        .controls = withGuardedFormButtons({
            sheet({ tab("General",
                      {
                          prompt("&CODIGO CUENTA:"),
                          entry("CUE:CODIGO_CUENTA", "@s10").named(Code),
                          prompt("&NOMBRE CUENTA:"),
                          entry("CUE:NOMBRE_CUENTA", "@s40").named(Name),
                          prompt("&TIPO CUENTA:"),
                          combo("CUE:TIPO_CUENTA", itemsOf(AccountTypes)).named(Type),
                          prompt("&ESTADO CUENTA:"),
                          combo("CUE:ESTADO_CUENTA", itemsOf(AccountStates)).named(State),
                      }) })
                .named(Sheet),
        }) };
}

} // namespace vlm::cash
