#include "shell/app/tools/document_tools.h"

#include "dictionary/engine/transaction.h"
#include "dictionary/legal_number.h"
#include "warehouse/documents/month_end_trust.h"
#include "warehouse/documents/stock_files.h"

#include <set>
#include <string>

namespace vlm::tools {

namespace {

std::string movement(Long number)
{
    return "MOVIMIENTO " + std::to_string(number);
}

bool readFailed(const Status& status)
{
    return !status && status.code != ErrorCode::KeyNotFound;
}

// The header of a typed number, read into the buffer. A number without a header is no failure: the
// tools skip it. One that cannot be read is reported.
bool readHeader(File<CabMov>& cab, Long number, PassReport& report)
{
    cab.clear();
    cab.rec.NROMOV = number;
    const Status status = cab.get("CabMov01");
    if (readFailed(status))
        report.notDone.push_back(movement(number) + ": no se pudo leer: " + status.message);
    return status.isOk();
}

// Deletes the lines of the movement in the buffer and then its header, whole or not at all. The storage
// engine takes away the month ends of the pairs its lines moved, from its month on; the stock balances
// stay as they are (the rebuild mends them).
Status deleteWhole(File<CabMov>& cab, File<DetMov>& det)
{
    Transaction tx({ &cab, &det });
    if (!tx.started())
        return tx.status();
    const Long nromov = cab.rec.NROMOV;
    for (const warehouse::StoredLine& line : warehouse::linesOf(det, nromov)) {
        if (Status s = warehouse::reread(det, line.record); !s)
            return s;
        if (Status removed = det.remove(); !removed)
            return removed;
    }
    if (Status s = cab.remove(); !s)
        return s;
    return tx.commit();
}

// Tells the movement a pass is at; once the user has asked it to stop, the batch is taken back whole
// and the report says that nothing was done.
bool stoppedAt(PassProgress* progress, Long number, PassReport& report, Transaction& batch, const char* nothingDone)
{
    if (!progress || progress->goOn(movement(number), report.read, 0))
        return false;
    batch.rollback();
    report.notDone = { std::string("PROCESO DETENIDO: ") + nothingDone };
    report.written = 0;
    return true;
}

// The batch of a pass over typed numbers: when it cannot be committed nothing was done.
void commitBatch(Transaction& batch, PassReport& report, const char* nothingDone)
{
    if (!batch.started() || report.written == 0)
        return;
    if (Status committed = batch.commit(); !committed) {
        report.notDone.push_back(std::string(nothingDone) + ": " + committed.message);
        report.written = 0;
    }
}

constexpr const char* NothingDeleted = "NO SE BORRO NINGUN MOVIMIENTO";
constexpr const char* NothingEnabled = "NO SE HABILITO NINGUN DOCUMENTO";

} // namespace

PassReport deleteMovements(File<CabMov>& cab, File<DetMov>& det, std::span<const Long> numbers, PassProgress* progress)
{
    PassReport report;
    // The pairs whose month ends the deletions took away get them back from their movements before the
    // batch commits: the pass is the repair's own save.
    warehouse::StockFiles stock;
    const Status monthEnds = stock.open();
    // The movements go in one batch, so that a stop takes back those already deleted; each movement is
    // still deleted whole or not at all within it.
    Transaction batch({ &cab, &det, &stock.cab, &stock.det, &stock.kre, &stock.krm });
    const MonthEndsTakenAwayWatch watch;
    for (const Long number : numbers) {
        if (number <= 0 || !readHeader(cab, number, report))
            continue;
        if (stoppedAt(progress, number, report, batch, NothingDeleted))
            return report;
        ++report.read;
        const Status status = !monthEnds ? monthEnds : batch.started() ? deleteWhole(cab, det) : batch.status();
        if (status)
            ++report.written;
        else
            report.notDone.push_back(movement(number) + ": no se borró: " + status.message);
    }
    if (report.written > 0 && batch.started())
        if (Status kept = warehouse::keepMonthEndsTakenAway(stock, watch.seen()); !kept) {
            batch.rollback();
            report.notDone.push_back(std::string(NothingDeleted) + ": " + kept.message);
            report.written = 0;
            return report;
        }
    commitBatch(batch, report, NothingDeleted);
    return report;
}

PassReport closeDocuments(File<CabMov>& cab, StdDate from, StdDate to, PassProgress* progress)
{
    PassReport report;
    File<NroLegal> taken;
    if (Status opened = taken.open(); !opened) {
        report.notDone.push_back("No se cerró ningún documento: " + opened.message);
        return report;
    }
    // The range is written in one transaction, as a batch: a stop takes back what was marked.
    Transaction batch({ &cab, &taken });
    if (!batch.started()) {
        report.notDone.push_back("No se cerró ningún documento: " + batch.status().message);
        return report;
    }
    cab.clear();
    cab.rec.FECHA = from;
    cab.setAtBuffer("CabMov02");
    for (;;) {
        const Status read = cab.next();
        if (read.code == ErrorCode::NoMoreRecords)
            break;
        if (!read) {
            report.notDone.push_back("La lectura se interrumpió después de " + std::to_string(report.read)
                + " documentos; los siguientes del rango no se cerraron: " + read.message);
            break;
        }
        if (cab.rec.FECHA > to)
            break;
        if (stoppedAt(progress, cab.rec.NROMOV, report, batch, "NO SE CERRO NINGUN DOCUMENTO"))
            return report;
        ++report.read;
        // A draft closed here never took the number it shows: it takes one at its first print.
        Status written = keepClosedUnprinted(taken, cab.rec);
        cab.rec.IMPRESO = "SI";
        if (written)
            written = cab.put();
        if (written)
            ++report.written;
        else
            report.notDone.push_back(movement(cab.rec.NROMOV) + ": no se cerró: " + written.message);
    }
    if (Status committed = batch.commit(); !committed) {
        report.notDone.push_back("No se guardó el cierre de ningún documento: " + committed.message);
        report.written = 0;
    }
    return report;
}

PassReport reopenDocuments(File<CabMov>& cab, std::span<const Long> numbers, PassProgress* progress)
{
    PassReport report;
    Transaction batch({ &cab }); // a stop takes back the documents already enabled
    for (const Long number : numbers) {
        if (number <= 0 || !readHeader(cab, number, report))
            continue;
        if (stoppedAt(progress, number, report, batch, NothingEnabled))
            return report;
        ++report.read;
        if (!batch.started()) {
            report.notDone.push_back(movement(number) + ": no se habilitó: " + batch.status().message);
            continue;
        }
        // Printed paper keeps the number it carries at its reprint.
        if (Status kept = keepNumberOfPaper(cab.rec); !kept) {
            report.notDone.push_back(movement(number) + ": no se habilitó: " + kept.message);
            continue;
        }
        cab.rec.IMPRESO = "NO";
        if (Status written = cab.put(); written)
            ++report.written;
        else
            report.notDone.push_back(movement(number) + ": no se habilitó: " + written.message);
    }
    commitBatch(batch, report, NothingEnabled);
    return report;
}

} // namespace vlm::tools
