/*
 * Gathers credit notes into the rows of a run's work file, by line or by note. The line form hands
 * the selection to the sales report's filler, while the note form walks the headers into a vector
 * and turns each total into a Kardex row. Both forms take the same selection.
 */
#include "sales/admin/credit_note_rows.h"

#include "dictionary/picture.h"
#include "sales/admin/report_work_rows.h"

#include <cmath>

namespace vlm::sales {

SalesSelection creditNoteSelection(StdDate from, StdDate to, Long warehouse, Long transaction, Long contact)
{
    SalesSelection selection;
    selection.from = from;
    selection.to = to;
    selection.anyMovementKind = true;
    selection.transaction = transaction;
    selection.warehouse = warehouse;
    selection.contact = contact;
    selection.codes = " NC ";
    return selection;
}

std::string correctedDocument(const CabMov& note)
{
    // Parsed on the first call only and reused for later notes.
    static const Picture series = *Picture::parse("@p###p");
    static const Picture number = *Picture::parse("@p#######p");
    return note.REFCOD.padded() + " " + series.format(static_cast<double>(note.REFSER)) + "-"
        + number.format(static_cast<double>(note.REFNUM));
}

// A note is a header of its own: its summary row does not wait for lines.
Status collectCreditNoteTotals(const SalesSelection& selection, std::vector<CreditNoteTotal>& rows)
{
    rows.clear();
    return walkSaleHeaders(selection, [&](const CabMov& note) {
        // CONCOD is cut to its whole part to become the Long client code; the total is copied
        // without converting its currency.
        rows.push_back(
            { soldDocument(note), static_cast<Long>(std::trunc(note.CONCOD)), note.TOTAL, correctedDocument(note) });
        return Status::ok();
    });
}

Kardex workRow(const CreditNoteTotal& row)
{
    // The sold-total conversion builds the whole row, so the reference is set after it.
    Kardex out = workRow(SoldTotal { row.document, row.client, row.total });
    out.LINEA2 = row.reference;
    return out;
}

Status fillCreditNoteWorkFile(WorkFileRun& run, File<Kardex>& work, const SalesSelection& selection, bool detailed)
{
    if (detailed)
        return fillSalesReportWorkFile(run, work, selection, true);
    return fillReportRows<CreditNoteTotal>(
        run, work, [&](std::vector<CreditNoteTotal>& rows) { return collectCreditNoteTotals(selection, rows); });
}

} // namespace vlm::sales
