#include "shell/app/tools/document_tools.h"

#include "dictionary/engine/transaction.h"
#include "dictionary/legal_number.h"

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

// Deletes the lines of the movement in the buffer and then its header, inside the caller's transaction.
Status deleteLinesAndHeader(File<CabMov>& cab, File<DetMov>& det)
{
    det.clear();
    det.rec.NROMOV = cab.rec.NROMOV;
    det.setAtBuffer("DetMov01");
    for (;;) {
        const Status read = det.next();
        if (read.code == ErrorCode::NoMoreRecords)
            break;
        if (!read)
            return read;
        if (det.rec.NROMOV != cab.rec.NROMOV)
            break;
        if (Status removed = det.remove(); !removed)
            return removed;
    }
    return cab.remove();
}

// The number a printed document carries, kept as the one it took unless it took one at a print.
Status keepPrintedNumber(const CabMov& header)
{
    File<NroLegal> taken;
    Status status;
    if (takenNumberOf(taken, header, status) || !status)
        return status;
    return keepTakenNumber(taken, header, today());
}

} // namespace

PassReport deleteMovements(File<CabMov>& cab, File<DetMov>& det, std::span<const Long> numbers)
{
    PassReport report;
    for (const Long number : numbers) {
        if (number <= 0 || !readHeader(cab, number, report))
            continue;
        ++report.read;
        Transaction tx({ &cab, &det });
        Status status = tx.started() ? deleteLinesAndHeader(cab, det) : tx.status();
        if (status)
            status = tx.commit();
        if (status)
            ++report.written;
        else
            report.notDone.push_back(movement(number) + ": no se borró: " + status.message);
    }
    return report;
}

PassReport closeDocuments(File<CabMov>& cab, StdDate from, StdDate to, PassProgress* progress)
{
    PassReport report;
    // The range is written in one transaction, as a batch: a stop takes back what was marked.
    Transaction batch({ &cab });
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
        if (progress && !progress->goOn(movement(cab.rec.NROMOV))) {
            batch.rollback();
            report.notDone = { "PROCESO DETENIDO: NO SE CERRO NINGUN DOCUMENTO" };
            report.written = 0;
            return report;
        }
        ++report.read;
        cab.rec.IMPRESO = "SI";
        if (Status written = cab.put(); written)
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

PassReport reopenDocuments(File<CabMov>& cab, std::span<const Long> numbers)
{
    PassReport report;
    for (const Long number : numbers) {
        if (number <= 0 || !readHeader(cab, number, report))
            continue;
        ++report.read;
        // A document printed before its number was kept apart keeps the one it carries at its reprint.
        if (cab.rec.IMPRESO == "SI" && !cab.rec.DOCCOD.blank())
            if (Status kept = keepPrintedNumber(cab.rec); !kept) {
                report.notDone.push_back(movement(number) + ": no se habilitó: " + kept.message);
                continue;
            }
        cab.rec.IMPRESO = "NO";
        if (Status written = cab.put(); written)
            ++report.written;
        else
            report.notDone.push_back(movement(number) + ": no se habilitó: " + written.message);
    }
    return report;
}

} // namespace vlm::tools
