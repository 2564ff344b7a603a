/*
 * Sets a new account's starting type and state, and tells summary accounts by their type.
 */
#include "cash/cash_accounts.h"

#include "cash/cash_words.h"

namespace vlm::cash {

void primeNewAccount(Cuentas& account)
{
    account.TIPO_CUENTA = Ingreso;
    account.ESTADO_CUENTA = Activa;
}

bool isSummaryAccount(const Cuentas& account)
{
    return account.TIPO_CUENTA == Principal;
}

} // namespace vlm::cash
