/*
 * Selects the paid lines of receivables or payables in a date range and turns them into rows,
 * either for a spreadsheet table or for the printed lists. An export runs the selection, looks up
 * the contact of each selected line, builds all rows in memory and only then writes the table.
 * Errors travel as a status in the selection and come out of the export as message text.
 */
#include "accounts/payment_line_reports.h"

#include "accounts/collection_kinds.h"
#include "dictionary/dbase/dbf_file.h"
#include "dictionary/engine/file.h"
#include "dictionary/picture.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/contacto.h"

namespace vlm::accounts {

namespace {

std::string leadingZeros(Long number, const char* picture)
{
    // "@N03" turns 7 into 007 and "@N07" turns 42 into 0000042. The picture must be one that
    // parses, as the result is dereferenced directly.
    return Picture::parse(picture)->format(static_cast<double>(number));
}

// What both tables share, whatever their columns are called.
template <class Row> void fillCommon(Row& row, const AccountLine& paid)
{
    // DCOD and DNRO come from the payment line; DRCOD, DRSER and DRNRO come from the account it
    // pays.
    const DCtaCte& line = paid.line;
    row.FECHA = Date(line.FECHA);
    row.DCOD = line.DOCCOD;
    row.DNRO = line.NUMERO;
    row.MONEDA = line.MONCOD;
    row.MONTO = line.PAGO;
    row.TC = line.DOLAR;
    row.DRCOD = paid.account.DOCCOD;
    row.DRSER = leadingZeros(paid.account.SERIE, "@N03");
    row.DRNRO = leadingZeros(paid.account.NUMERO, "@N07");
    row.OBSERVA = line.OBSERVACION;
}

// Each line's contact is read once per line: a missing contact gives a blank name.
template <class Row, class MakeRow>
std::string exportLines(const LineSelection& selected, const FileDecl& decl, const std::filesystem::path& table,
    std::string* note, MakeRow makeRow)
{
    // A failed or stopped selection returns here, before the contacts are opened or the table is
    // touched.
    if (!selected.status)
        return selected.status.message;
    if (selected.stopped)
        return PaidLinesStopped;
    File<Contacto> contacts;
    if (const Status opened = contacts.open(); !opened)
        return opened.message;
    std::vector<Row> rows;
    rows.reserve(selected.lines.size());
    for (const AccountLine& line : selected.lines) {
        contacts.clear();
        contacts.rec.CONCOD = line.account.CONCOD;
        if (const Status found = contacts.get("Contac01"); !found) {
            // A read error ends the export before anything is written. Any other failure counts as
            // a missing contact, and the record is cleared again along with the key just set.
            if (isReadError(found))
                return found.message;
            contacts.clear();
        }
        rows.push_back(makeRow(line, contacts.rec.CONRAZ.view()));
    }
    const DbfStatus written = DbfFile<Row>::writeAll(table, decl, rows);
    if (!written)
        return written.message();
    if (note)
        *note = written.note();
    return {};
}

} // namespace

LineSelection selectCollections(const CollectionChoice& choice, bool bySalesman)
{
    // Without this test the sales documents are not opened at all.
    const bool salesmanTest = bySalesman && choice.salesman > 0;
    File<CabMov> documents;
    if (salesmanTest)
        if (const Status opened = documents.open(); !opened)
            return { {}, opened };
    // The filter can only answer yes or no, so the first read error is kept here and joined to the
    // selection once the pass is over. It starts out as success.
    Status documentFailure;
    LineSelection selected = linesOfKind(
        choice.from, choice.to, ReceivableKind,
        [&](const AccountLine& line) {
            // The kind is tested first, which spares the document read for the lines it rejects.
            if (!kindTakes(choice.kind, line.line.DOCCOD.view()))
                return false;
            if (!salesmanTest)
                return true;
            documents.clear();
            documents.rec.NROMOV = line.account.NROMOV;
            const Status found = documents.get("CabMov01");
            if (isReadError(found) && documentFailure)
                documentFailure = found;
            return found && documents.rec.VENCOD == choice.salesman;
        },
        choice.progress);
    // An error of the line pass itself takes precedence over one from the documents.
    if (selected.status && !documentFailure)
        selected.status = documentFailure;
    return selected;
}

LineSelection selectPayments(StdDate from, StdDate to, Long supplier, PassProgress* progress)
{
    return linesOfKind(
        from, to, PayableKind,
        [supplier](const AccountLine& line) { return supplier <= 0 || line.account.CONCOD == supplier; }, progress);
}

COBROS collectionTableRow(const AccountLine& line, std::string_view name)
{
    COBROS row;
    fillCommon(row, line);
    row.CLIENTE = name;
    row.INGCJA = leadingZeros(line.line.NROCJA, "@N07");
    row.COBRADO = line.line.AMORTIZA;
    return row;
}

PAGOS paymentTableRow(const AccountLine& line, std::string_view name)
{
    PAGOS row;
    fillCommon(row, line);
    row.PROVEEDOR = name;
    row.EGRCJA = leadingZeros(line.line.NROCJA, "@N07");
    row.PAGADO = line.line.AMORTIZA;
    return row;
}

RepCxC01 paidLineRow(const AccountLine& paid)
{
    const DCtaCte& line = paid.line;
    RepCxC01 row;
    row.NROMOV = paid.account.NROMOV;
    row.CONCOD = paid.account.CONCOD;
    row.FECHA = line.FECHA;
    row.DOCCOD = line.DOCCOD;
    // NUMERO takes the line's NROCJA, and the line's own NUMERO goes to NUMERO2; the portfolio
    // rows of received cheques use the same placing.
    row.NUMERO = line.NROCJA;
    row.NUMERO2 = line.NUMERO;
    row.MONCOD = line.MONCOD;
    row.PAGOS = line.PAGO;
    row.TC = line.DOLAR;
    row.TOTAL = line.AMORTIZA;
    row.OBSERVACION = line.OBSERVACION.view();
    return row;
}

std::vector<RepCxC01> paidLineRows(const std::vector<AccountLine>& lines)
{
    std::vector<RepCxC01> rows;
    rows.reserve(lines.size());
    for (const AccountLine& line : lines)
        rows.push_back(paidLineRow(line));
    return rows;
}

std::string exportCollections(const CollectionChoice& choice, const std::filesystem::path& table, std::string* note)
{
    return exportLines<COBROS>(selectCollections(choice, false), COBROS_file, table, note, collectionTableRow);
}

std::string exportPayments(StdDate from, StdDate to, Long supplier, const std::filesystem::path& table,
    std::string* note, PassProgress* progress)
{
    return exportLines<PAGOS>(selectPayments(from, to, supplier, progress), PAGOS_file, table, note, paymentTableRow);
}

} // namespace vlm::accounts
