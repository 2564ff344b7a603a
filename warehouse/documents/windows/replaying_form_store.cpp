/*
 * Saves a form's record, replaying the balances in the same write when the change calls for it and
 * saving plainly when not.
 */
#include "warehouse/documents/windows/replaying_form_store.h"

#include <QApplication>

#include "shell/support/process/progress_window.h"

namespace vlm::warehouse {

namespace {

// Shown only when the replay lasts: most warehouses replay in a blink.
constexpr int ShownAfterMilliseconds = 700;

} // namespace

IntegrityResult ReplayingFormStore::update()
{
    const BalanceReplay replay = replayNeeded();
    if (!replay.needed)
        return IndexedFormStore::update();
    ProgressWindow progress(QApplication::activeWindow(), QStringLiteral("RECALCULANDO LOS SALDOS DE STOCK"), false,
        ShownAfterMilliseconds);
    // The plain update is handed over as a step of the larger write. Its call names the base
    // class, as an unqualified one would come back here without end.
    return writeReplaying(
        file_, replay, codesAfter(), [this] { return IndexedFormStore::update(); },
        [&progress](int done, int total) { progress.tell("RECALCULANDO LOS SALDOS DE STOCK...", done, total); });
}

} // namespace vlm::warehouse
