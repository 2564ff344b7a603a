/*
 * Collects the purchase documents of a date range with their amounts in soles and delivers them as
 * a spreadsheet table or as rows of a report's work file. purchaseRegisterRows does the reading
 * for both: it walks the headers along one of two date keys, converts each with registerAmounts
 * and adds the supplier. writeRegisterTable and fillRegisterWorkFile then only reshape the
 * collected rows, so both show the same figures. Each finishes collecting, then checks for an
 * error and for a stop, before it writes anything.
 */
#include "purchases/purchase_register.h"

#include "dictionary/code_list.h"
#include "dictionary/dbase/dbf_file.h"
#include "dictionary/engine/file.h"
#include "dictionary/globals.h"
#include "dictionary/picture.h"
#include "dictionary/records/contacto.h"
#include "dictionary/rounding.h"
#include "dictionary/work_file_run.h"
#include "warehouse/documents/movement_rules.h"

namespace vlm::purchases {

namespace {

// A key and the header field it is ordered by. The two must belong together: the walk starts by
// setting that field and ends at the first value past the range, which would drop documents if the
// key followed another date.
struct DateWalk {
    const char* key;
    Long CabMov::*date;
};

DateWalk walkOf(RegisterDate by)
{
    return by == RegisterDate::Document ? DateWalk { "KeyFchDoc", &CabMov::FCHDOC }
                                        : DateWalk { "CabMov02", &CabMov::FECHA };
}

bool isRegistered(const CabMov& header)
{
    return header.TRACOD == Gd_CFG_Compra && codeInList(header.DOCCOD.view(), RegisterDocuments);
}

// The supplier's tax number and name; blank when the contact is gone.
Status readSupplier(File<Contacto>& contacts, RegisterRow& row)
{
    contacts.clear();
    contacts.rec.CONCOD = static_cast<Long>(row.header.CONCOD);
    const Status found = contacts.get("Contac01");
    if (found) {
        row.ruc = contacts.rec.CONRUC;
        row.name = contacts.rec.CONRAZ;
    }
    // Only an absent contact is forgiven. Any other failure goes back to the caller and ends the
    // walk, so that a read error is not listed as a blank supplier.
    return found.code == ErrorCode::KeyNotFound ? Status::ok() : found;
}

std::string digits(const char* picture, Long value)
{
    // The picture has to be one that parse accepts, since its result is dereferenced without a
    // test; the callers pass fixed pictures.
    return Picture::parse(picture)->format(static_cast<double>(value));
}

void addTo(RegisterAmounts& sum, const RegisterAmounts& amounts)
{
    sum.BIOG += amounts.BIOG;
    sum.BIOE += amounts.BIOE;
    sum.IGV += amounts.IGV;
    sum.BV += amounts.BV;
    sum.TOTAL += amounts.TOTAL;
}

void putAmounts(REGCOM& out, const RegisterAmounts& amounts)
{
    out.BIOG = amounts.BIOG;
    out.BIOE = amounts.BIOE;
    out.IGV = amounts.IGV;
    out.BV = amounts.BV;
    out.TOTAL = amounts.TOTAL;
}

REGCOM tableRow(const RegisterRow& row, const RegisterTableOptions& options)
{
    const CabMov& cab = row.header;
    REGCOM out;
    // Walked by document date, the table has that date in FECHA and its FCHDOC column stays unset;
    // walked by entry date, it carries both.
    if (options.by == RegisterDate::Document) {
        out.FECHA = Date { cab.FCHDOC };
    } else {
        out.FECHA = Date { cab.FECHA };
        out.FCHDOC = Date { cab.FCHDOC };
    }
    out.DOC = cab.DOCCOD.view();
    out.SERIE = digits("@p###p", cab.SERIE);
    out.NUMERO = digits("@p#######p", cab.NUMERO);
    if (!row.annulled() || options.rucOfAnnulled)
        out.RUC = row.ruc.view();
    out.RAZON = row.annulled() ? std::string_view(AnnulledName) : row.name.view();
    // An annulled document keeps its amounts in its own row; registerTable leaves them out of the
    // totals only.
    putAmounts(out, row.amounts);
    return out;
}

} // namespace

// A dollar factura with BIOG 100.10, BIOE 0, PIGV 18 and DOLVEN 3.755 gives a base of 375.88 and
// an IGV of 67.66, hence a total of 443.54. Adding up the rounded figures makes the row agree with
// its own columns. Amounts in MN are copied as stored, without rounding.
RegisterAmounts registerAmounts(const CabMov& header)
{
    RegisterAmounts out;
    const bool boleta = header.DOCCOD == "BV";
    if (header.MONCOD == "MN") {
        if (boleta) {
            out.BV = header.TOTAL;
        } else {
            out.BIOG = header.BIOG;
            out.BIOE = header.BIOE;
            out.IGV = header.IGV;
        }
        out.TOTAL = header.TOTAL;
    } else if (boleta) {
        out.BV = roundCents(header.TOTAL * header.DOLVEN);
        out.TOTAL = out.BV;
    } else {
        out.BIOG = roundCents(header.BIOG * header.DOLVEN);
        out.BIOE = roundCents(header.BIOE * header.DOLVEN);
        out.IGV = roundCents(header.BIOG * header.PIGV / 100 * header.DOLVEN);
        out.TOTAL = out.BIOG + out.BIOE + out.IGV;
    }
    // Done after the conversion so that it covers both currencies: an MN credit note of 118 comes
    // out as -118, and adding the rows up then subtracts it. BV is already zero here, as only a
    // boleta fills it.
    if (header.DOCCOD == "NC") {
        out.BIOG = -out.BIOG;
        out.BIOE = -out.BIOE;
        out.IGV = -out.IGV;
        out.TOTAL = -out.TOTAL;
    }
    return out;
}

RegisterRows purchaseRegisterRows(RegisterDate by, StdDate from, StdDate to, PassProgress* progress)
{
    RegisterRows out;
    File<CabMov> headers;
    File<Contacto> contacts;
    for (FileHandle* file : std::initializer_list<FileHandle*> { &headers, &contacts })
        if (Status opened = file->open(); !opened) {
            out.error = opened.message;
            return out;
        }
    const DateWalk walk = walkOf(by);
    headers.clear();
    headers.rec.*walk.date = from;
    headers.setAtPrefix(walk.key, 1, PrefixEdge::BeforeFirst);
    for (;;) {
        const Status read = headers.next();
        // The date is looked at only after a successful read, so a failed one reaches the error
        // branch below instead of being judged by whatever the buffer holds.
        if (read.code == ErrorCode::NoMoreRecords || (read && headers.rec.*walk.date > to))
            break;
        if (!read) {
            out.error = read.message;
            return out;
        }
        if (!isRegistered(headers.rec))
            continue;
        // Asked only for documents that will be listed, with progress counted in days: in a range
        // from the 1st to the 31st, a document of the 11th reports 10 of 30. Stopping drops the
        // current document and leaves `error` empty, so callers must ask stopped() themselves.
        if (progress
            && !progress->goOn(warehouse::movementProgress(headers.rec),
                static_cast<int>(headers.rec.*walk.date - from), static_cast<int>(to - from)))
            break;
        RegisterRow row;
        row.header = headers.rec;
        row.amounts = registerAmounts(headers.rec);
        if (Status s = readSupplier(contacts, row); !s) {
            // The rows collected so far stay in the result, so `error` has to be checked before
            // they are used.
            out.error = s.message;
            return out;
        }
        out.rows.push_back(std::move(row));
    }
    return out;
}

std::vector<REGCOM> registerTable(const std::vector<RegisterRow>& rows, const RegisterTableOptions& options)
{
    std::vector<REGCOM> table;
    table.reserve(rows.size() + 1);
    RegisterAmounts totals;
    for (const RegisterRow& row : rows) {
        table.push_back(tableRow(row, options));
        if (!row.annulled())
            addTo(totals, row.amounts);
    }
    // Appended even when no document was found, giving a table with a single row of zeros. The
    // sums are taken from the converted amounts, so they match the column of documents not
    // annulled.
    if (options.totalsRow) {
        REGCOM closing;
        closing.RAZON = TotalsRowName;
        putAmounts(closing, totals);
        table.push_back(closing);
    }
    return table;
}

std::string writeRegisterTable(const RegisterTableOptions& options, StdDate from, StdDate to,
    const std::filesystem::path& table, std::string* note, PassProgress* progress)
{
    const RegisterRows collected = purchaseRegisterRows(options.by, from, to, progress);
    if (!collected.error.empty())
        return collected.error;
    // The message is not empty, so a stopped run reaches the caller as not written, just as a
    // failure does.
    if (progress && progress->stopped())
        return RegisterStopped;
    const std::vector<REGCOM> rows = registerTable(collected.rows, options);
    // The callback turns a row's position into a document name for the messages of the write, and
    // it reads `rows`, whose order must therefore match what is written.
    const DbfStatus written = DbfFile<REGCOM>::writeAll(table, REGCOM_file, rows, [&](std::size_t at) {
        const REGCOM& row = rows.at(at);
        return "EL DOCUMENTO " + row.DOC.str() + " " + row.SERIE.str() + "-" + row.NUMERO.str() + " DE "
            + row.RAZON.str();
    });
    if (!written)
        return written.message();
    if (note)
        *note = written.note();
    return {};
}

// Always dated by document date, which is why fillRegisterWorkFile walks by that date. Series and
// number stay numeric here, while the spreadsheet gets them as formatted digits. Annulled
// documents keep their amounts and are flagged in ANULADO.
RepRegCV registerWorkRow(const RegisterRow& row)
{
    const CabMov& cab = row.header;
    RepRegCV out;
    out.FECHA = cab.FCHDOC;
    out.DOCCOD = cab.DOCCOD;
    out.SERIE = cab.SERIE;
    out.NUMERO = cab.NUMERO;
    out.CONCOD = static_cast<Long>(cab.CONCOD);
    out.CONTACTO = row.annulled() ? std::string_view(AnnulledName) : row.name.view();
    out.BIOG = row.amounts.BIOG;
    out.BIOE = row.amounts.BIOE;
    out.IGV = row.amounts.IGV;
    out.BV = row.amounts.BV;
    out.TOTAL = row.amounts.TOTAL;
    if (row.annulled())
        out.ANULADO = AnnulledName;
    return out;
}

Status fillRegisterWorkFile(WorkFileRun& run, File<RepRegCV>& work, StdDate from, StdDate to, PassProgress* progress)
{
    const RegisterRows collected = purchaseRegisterRows(RegisterDate::Document, from, to, progress);
    // The walk hands back only a text, so each failure is reported under this one code whatever
    // its original code was.
    if (!collected.error.empty())
        return Status::error(ErrorCode::FileSystemError, collected.error);
    // Unlike writeRegisterTable, a stop returns ok here; a caller that must know whether the work
    // file was filled has to ask `progress`.
    if (progress && progress->stopped())
        return Status::ok();
    std::vector<RepRegCV> rows;
    rows.reserve(collected.rows.size());
    for (const RegisterRow& row : collected.rows)
        rows.push_back(registerWorkRow(row));
    return writeWorkRows(run, work, rows);
}

} // namespace vlm::purchases
