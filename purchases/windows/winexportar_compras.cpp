/*
 * Runs either of two exports of purchases to a spreadsheet table, told apart by a table of
 * variants that gives the name, title, rights and register options. The base window asks for the
 * dates and calls runOver, which writes the table and reports the outcome.
 */
#include "purchases/windows/winexportar_compras.h"

#include "dictionary/dbase/user_wording.h"
#include "dictionary/engine/host_path.h"

namespace vlm::purchases {

namespace {

// Both entries write to the same RegisterTableName. The windows keep a reference to their entry,
// so these must live as long as the program.
const PurchaseExport exports[] = {
    { "WINEXPORTAR_COMPRAS", "EXPORTAR COMPRAS A EXCEL", "WinExportar_Compras", ExportByDocumentDate },
    { "WINEXPORTAR_COMPRAS_REAL", "EXPORTAR COMPRAS REAL A EXCEL", "WinExportar_Compras_Real", ExportByEntryDate },
};

} // namespace

std::span<const PurchaseExport> purchaseExports()
{
    return exports;
}

WINEXPORTAR_COMPRAS::WINEXPORTAR_COMPRAS(const PurchaseExport& variant)
    : DateRangeWindow(
        variant.procedure, QString::fromUtf8(variant.title), QStringLiteral("EXPORTAR"), QStringLiteral("SALIR"))
    , variant_(variant)
{
    setRights(variant.rights, "Access");
    showRunProgress();
}

void WINEXPORTAR_COMPRAS::runOver(StdDate from, StdDate to)
{
    const auto table = hostPath(RegisterTableName);
    std::string failure;
    std::string note;
    // A false answer means the write did not run to its end; the window then stays open without a
    // further message.
    if (!writeToEnd("A V I S O",
            [&] { failure = writeRegisterTable(variant_.options, from, to, table, &note, runProgress()); }))
        return;
    if (!failure.empty()) {
        tell("¡ E R R O R !", "NO SE PUDO CREAR EL ARCHIVO " + userFileName(table) + " ||" + failure);
        return;
    }
    tell("A V I S O", RegisterExported + (note.empty() ? "" : "|" + note));
    procedureReturn();
}

} // namespace vlm::purchases
