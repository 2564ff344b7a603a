#include "warehouse/documents/windows/replaying_form_store.h"

#include <QApplication>
#include <QProgressDialog>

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
    QProgressDialog progress(
        QStringLiteral("RECALCULANDO LOS SALDOS DE STOCK..."), QString(), 0, 1, QApplication::activeWindow());
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(ShownAfterMilliseconds);
    progress.setAutoClose(false);
    return writeReplaying(
        file_, replay, codesAfter(), [this] { return IndexedFormStore::update(); },
        [&progress](int done, int total) {
            progress.setMaximum(total);
            progress.setValue(done);
        });
}

} // namespace vlm::warehouse
