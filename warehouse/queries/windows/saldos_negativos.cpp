/*
 * Shows the articles with a negative balance one after another. The pass reads them all into a
 * list, then copies each into the three members bound to the read-only entries and puts up a
 * message before going on to the next.
 */
#include "warehouse/queries/windows/saldos_negativos.h"

#include "warehouse/queries/stock_balances.h"

namespace vlm::warehouse {

SALDOS_NEGATIVOS::SALDOS_NEGATIVOS()
    : ProcessWindow("SALDOS_NEGATIVOS", layout())
{
    setRights("Saldos_Negativos", "Access");
    bindings().addLocal("LD_ARTNOM", LD_ARTNOM);
    bindings().addLocal("LD_SALACT", LD_SALACT);
    bindings().addLocal("LD_UNDABR", LD_UNDABR);
}

WindowLayout SALDOS_NEGATIVOS::layout()
{
    return { .kind = WindowKind::Child,
        .title = "SALDOS NEGATIVOS",
        .fontFamily = "Arial",
        .controls = {
            entry("LD_ARTNOM", "@s40").named(Name).asReadOnly(),
            entry("LD_SALACT", "@N-12.3B").named(Balance).asReadOnly(),
            entry("LD_UNDABR", "@s10").named(Unit).asReadOnly(),
            button("Salir").named(Leave).asCancel(),
            button("Procesar").named(Process).asDefault(),
        } };
}

// Every negative balance is read before the first is shown, so the messages show one reading of the
// file however long the user takes over them.
std::vector<std::string> SALDOS_NEGATIVOS::runPass()
{
    std::vector<NegativeBalance> found;
    const Status read = negativeBalances(found);
    for (const NegativeBalance& balance : found) {
        LD_ARTNOM = balance.ARTNOM;
        LD_SALACT = balance.SALACT;
        LD_UNDABR = balance.UNDABR;
        // The entries must be refreshed after the three members are set and before the message, or
        // it would stand beside the previous article.
        bindings().display();
        questionPresenter().tell({ "", "... Presione una tecla para continuar ||" });
    }
    // A failed read is reported last, after the balances found before it have been shown.
    if (!read)
        return { "NO SE PUDO LEER LOS SALDOS: " + read.message };
    return {};
}

} // namespace vlm::warehouse
