/*
 * Collects the movements of a selection with the names of their box and account, then writes them
 * as one table under two file names. The box number is checked first, the rows are gathered in
 * memory next, and writing starts only once the selection is known not to have been stopped.
 * Problems come back as text, and an empty text means success.
 */
#include "cash/cash_export.h"

#include "cash/movement_scan.h"
#include "dictionary/dbase/dbf_file.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/records/caja.h"
#include "dictionary/records/cuentas.h"

#include <cstdio>

namespace vlm::cash {

namespace {

std::string twoDigits(Long box)
{
    char text[16];
    // The format pads but does not cut: 7 gives "07", yet 100 gives "100". boxRefusal() keeps such
    // boxes out of exportCash().
    std::snprintf(text, sizeof text, "%02d", static_cast<int>(box));
    return text;
}

struct ExportLookups {
    File<Movimien> movements;
    File<Caja> boxes;
    File<Cuentas> accounts;

    Status open()
    {
        for (FileHandle* f : std::initializer_list<FileHandle*> { &movements, &boxes, &accounts })
            if (Status s = f->open(); !s)
                return s;
        return Status::ok();
    }

    std::string boxName(Long box)
    {
        boxes.clear();
        boxes.rec.CODIGO_CAJA = box;
        // A failed read of whatever kind gives a blank name, so a movement whose box is missing
        // still gets its row.
        return boxes.get("KeyCodigo_Caja") ? boxes.rec.NOMBRE_CAJA.str() : std::string();
    }

    std::string accountName(const String<10>& code)
    {
        accounts.clear();
        accounts.rec.CODIGO_CUENTA = code;
        return accounts.get("KeyCodigo_Cuenta") ? accounts.rec.NOMBRE_CUENTA.str() : std::string();
    }
};

} // namespace

std::string cashExportCopy(Long box, std::string_view currency)
{
    // The first three letters of the currency end the name: box 7 in DOLARES gives CJA07DOL.DBF. A
    // shorter currency is used whole.
    return ".\\EXCEL\\CJA" + twoDigits(box) + std::string(currency.substr(0, 3)) + ".DBF";
}

std::optional<std::string> boxRefusal(Long box)
{
    if (box >= 0 && box <= 99)
        return std::nullopt;
    return "LA CAJA " + std::to_string(box)
        + " NO CABE EN DOS DIGITOS (COLUMNA CAJA Y NOMBRE DEL ARCHIVO CJA##): NO SE EXPORTO NADA";
}

CashExportRows cashExportRows(const CashSelection& selection)
{
    CashExportRows out;
    ExportLookups files;
    if (Status s = files.open(); !s) {
        out.error = s.message;
        return out;
    }
    // The movements are copied out first, so the scan is over before the box and account files are
    // read for names.
    std::vector<Movimien> movements;
    if (Status s
        = scanMovements(files.movements, selection, selection.from, [&](const Movimien& m) { movements.push_back(m); });
        !s) {
        out.error = s.message;
        return out;
    }
    for (const Movimien& m : movements)
        out.rows.push_back(MOVCAJA { .CAJA = twoDigits(m.CODIGO_CAJA),
            .NOMBRE = files.boxName(m.CODIGO_CAJA),
            .MONEDA = m.MONEDA,
            .FECHA = m.FECHA,
            .CODIGO = m.CODIGO_CUENTA,
            .CUENTA = files.accountName(m.CODIGO_CUENTA),
            .TIPO = m.TIPO_MOVIMIENTO,
            .INGRESO = m.MONTO_INGRESO,
            .EGRESO = m.MONTO_EGRESO,
            .OBSERVA = m.OBSERVACION,
            .DOLAR = m.TIPO_CAMBIO,
            .SOLES = m.MONTO_SOLES });
    return out;
}

std::string exportCash(const CashSelection& selection, std::string* note)
{
    if (auto refused = boxRefusal(selection.box))
        return *refused;
    const CashExportRows collected = cashExportRows(selection);
    if (!collected.error.empty())
        return collected.error;
    // cashExportRows() reports failures but not a stop, after which its rows may be only part of
    // the selection, so the stop is checked here before anything is written.
    if (selection.stopped())
        return CashExportStopped;
    const std::filesystem::path tables[]
        = { hostPath(CashExportTable), hostPath(cashExportCopy(selection.box, selection.currency)) };
    const DbfStatus written = DbfFile<MOVCAJA>::writeAll(tables, MOVCAJA_file, collected.rows, [&](std::size_t at) {
        const MOVCAJA& row = collected.rows.at(at);
        return "EL MOVIMIENTO " + row.CODIGO.str() + " DE LA CAJA " + row.CAJA.str() + " (" + row.CUENTA.str() + ")";
    });
    if (!written)
        return written.message();
    // The note is set only after a successful write; on every earlier return the caller's string
    // keeps what it held.
    if (note)
        *note = written.note();
    return {};
}

} // namespace vlm::cash
