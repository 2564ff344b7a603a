/*
 * Turns issued and annulled sales documents into register rows and delivers them either as a
 * spreadsheet table or as a report's work file. walkSalesRegister is the shared source: it filters
 * headers, looks up the client and retention, converts amounts and hands each finished row to a
 * callback. Both consumers gather their rows in memory and write after the walk has ended well, so
 * a failed read or a stop leaves the earlier output untouched. Annulled documents keep their place
 * in the list but carry no amounts.
 */
#include "sales/admin/sales_register.h"

#include "dictionary/dbase/dbf_fit.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/read_or_blank.h"
#include "dictionary/fixed_string.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/dctacte.h"
#include "dictionary/rounding.h"
#include "dictionary/siscont/journal_line.h"
#include "sales/admin/document_lines.h"
#include "sales/admin/own_numbers.h"
#include "sales/admin/sales_selection.h"
#include "sales/documents/boleta_header.h"

#include <initializer_list>

namespace vlm::sales {

namespace {

constexpr std::size_t RegisterNameWidth = 60;
constexpr const char* RegisterAnnulled = "ANULADO";
constexpr const char* RegisterTotalLabel = "TOTAL S/.";

// The retention withheld on a document within the range: its "RE" lines' amortizations, unconverted.
Status retentionOf(File<DCtaCte>& dcc, Long nromov, StdDate from, StdDate to, double& retention)
{
    // Cleared first, so a document without matching lines answers 0 and not the previous
    // document's figure.
    retention = 0;
    dcc.clear();
    dcc.rec.NROMOV = nromov;
    dcc.setAtPrefix("KeyNroMov", 1, PrefixEdge::BeforeFirst);
    for (;;) {
        const Status read = dcc.next();
        // The index runs on into the next movement, so a changed NROMOV ends the scan just as the
        // end of the file does. The record is looked at only after a good read.
        if (read.code == ErrorCode::NoMoreRecords || (read && dcc.rec.NROMOV != nromov))
            return Status::ok();
        if (!read)
            return read;
        if (dcc.rec.DOCCOD.view() == "RE" && dcc.rec.FECHA >= from && dcc.rec.FECHA <= to)
            retention += dcc.rec.AMORTIZA;
    }
}

// The five amounts of a document's row, as every register table and work row holds them.
template <class Out> void putAmounts(Out& out, const RegisterRow& row)
{
    out.BIOG = row.amounts.biog;
    out.BIOE = row.amounts.bioe;
    out.IGV = row.amounts.igv;
    out.TOTAL = row.amounts.total;
    out.RETENCION = row.retention;
}

std::string registerDocumentName(const CabMov& header)
{
    return "EL DOCUMENTO " + header.DOCCOD.str() + " " + siscont::seriesNumber(header.SERIE, header.NUMERO)
        + " (MOVIMIENTO " + std::to_string(header.NROMOV) + ")";
}

} // namespace

RegisterAmounts registerAmounts(const CabMov& h)
{
    RegisterAmounts a;
    // Soles amounts pass through as stored, with no rounding and no check that they add up.
    if (h.MONCOD == "MN") {
        a = { h.BIOG, h.BIOE, h.IGV, h.TOTAL };
    } else {
        a.biog = roundCents(h.BIOG * h.DOLVEN);
        a.bioe = roundCents(h.BIOE * h.DOLVEN);
        // Worked from the unrounded base, not from a.biog. With BIOG 10.05, PIGV 18 and DOLVEN
        // 3.35, the base is 33.6675, kept as 33.67, the IGV is 6.06015, kept as 6.06, and the
        // total is 39.73.
        a.igv = roundCents(h.BIOG * h.PIGV / 100 * h.DOLVEN);
        a.total = roundCents(a.biog + a.bioe + a.igv); // the sum of the three, as cents
    }
    // The sign is turned last, after rounding, so a credit note has the same cents as the sale it
    // mirrors.
    if (h.DOCCOD == "NC")
        a = { -a.biog, -a.bioe, -a.igv, -a.total };
    return a;
}

Status walkSalesRegister(StdDate from, StdDate to, const std::function<Status(const RegisterRow& row)>& take,
    PassProgress* progress, std::size_t* unprinted)
{
    File<Contacto> con;
    File<DCtaCte> dcc;
    // Both files are opened before the walk, so a failure here is answered before any row reaches
    // the callback.
    for (FileHandle* f : std::initializer_list<FileHandle*> { &con, &dcc })
        if (Status s = f->open(); !s)
            return s;
    const SalesSelection selection = bookedSales(from, to, RegisterCodes, progress);
    File<NroLegal> taken;
    return walkSaleHeaders(selection, [&](const CabMov& stored) {
        Status read;
        const std::optional<CabMov> paper = asItsPaperCarries(taken, stored, read);
        if (!paper) {
            // No paper with a good read means a draft: it is counted and the ok status lets the
            // walk go on. No paper with a failed read returns that failure and ends the walk.
            if (read && unprinted)
                ++*unprinted;
            return read;
        }
        const CabMov& header = *paper;
        RegisterRow row;
        row.header = header;
        row.annulled = header.FLGANU == "SI";
        // An annulled document skips the lookups, leaving the tax number, name, amounts and
        // retention at their blank or zero defaults.
        if (!row.annulled) {
            if (Status s = readOrBlank(con, "Contac01", [&](Contacto& r) { r.CONCOD = contactOf(header); }); !s)
                return s;
            row.ruc = con.rec.CONRUC.str();
            row.name = clipToWidth(con.rec.CONRAZ.view(), RegisterNameWidth);
            row.amounts = registerAmounts(header);
            if (Status s = retentionOf(dcc, header.NROMOV, from, to, row.retention); !s)
                return s;
        }
        return take(row);
    });
}

REGVTA registerTableRow(const RegisterRow& row)
{
    REGVTA out;
    out.FECHA = row.header.FECHA;
    out.DOC = row.header.DOCCOD.str();
    // Series and number become text of fixed width here, while documentWorkRow keeps them as
    // numbers.
    out.SERIE = siscont::zeroFilled(row.header.SERIE, 3);
    out.NUMERO = siscont::zeroFilled(row.header.NUMERO, 7);
    if (row.annulled) {
        out.RAZON = RegisterAnnulled;
        return out;
    }
    out.RUC = row.ruc;
    out.RAZON = row.name;
    putAmounts(out, row);
    return out;
}

std::string exportSalesRegister(const std::filesystem::path& path, StdDate from, StdDate to,
    const RegisterTableOptions& options, std::string* note, PassProgress* progress)
{
    File<DetMov> det;
    File<Articulo> art;
    for (FileHandle* f : std::initializer_list<FileHandle*> { &det, &art })
        if (Status s = f->open(); !s)
            return s.message;
    std::vector<REGVTA> table;
    REGVTA totals;
    totals.RAZON = RegisterTotalLabel;
    // Holds the refusal apart from the walk's status, so the user reads it as written and not as a
    // reading error.
    std::string refused;
    std::size_t unprinted = 0;
    const Status walked = walkSalesRegister(
        from, to,
        [&](const RegisterRow& row) {
            table.push_back(registerTableRow(row));
            // Checked as soon as the row is built, while the document is still at hand to be
            // named. The row already added does no harm, since a refusal returns before the table
            // is written.
            if (const std::string column = columnThatDoesNotFit(REGVTA_file, table.back()); !column.empty()) {
                refused = registerDocumentName(row.header) + " TIENE UN IMPORTE QUE NO CABE EN LA COLUMNA " + column
                    + " ||NO SE EXPORTO NADA";
                return Status::error(ErrorCode::FileSystemError, refused); // stops the walk
            }
            if (!row.annulled) {
                // Summed from the table's own row, so the closing figures match the columns above
                // them. This has to come before the line rows are added, because table.back()
                // would then be an article line.
                totals.BIOG += table.back().BIOG;
                totals.BIOE += table.back().BIOE;
                totals.IGV += table.back().IGV;
                totals.TOTAL += table.back().TOTAL;
                totals.RETENCION += table.back().RETENCION;
            }
            if (!options.lines)
                return Status::ok();
            // Every line as stored, of an annulled document too: the sheet shows what each document held.
            return walkDocumentLines(det, row.header.NROMOV, [&](const DetMov& line) {
                const Long article = line.ARTCOD;
                if (Status s = readOrBlank(art, "Articu06", [&](Articulo& r) { r.ARTCOD = article; }); !s)
                    return s;
                REGVTA lineRow;
                lineRow.RAZON = art.rec.ARTNOM.str();
                // Copied unconverted, so the lines under a document in another currency do not add
                // up to its row, which is in soles. They stay out of the totals.
                lineRow.TOTAL = line.TOTAL;
                table.push_back(lineRow);
                return Status::ok();
            });
        },
        progress, &unprinted);
    // Tested before the walk's status, because a refusal makes that status fail too.
    if (!refused.empty())
        return refused;
    if (!walked)
        return "NO SE PUDO LEER LAS VENTAS: " + walked.message;
    if (options.totalsRow) {
        // The sum needs its own check: every document can fit its column while their total does
        // not.
        if (const std::string column = columnThatDoesNotFit(REGVTA_file, totals); !column.empty())
            return "LA SUMA TOTAL NO CABE EN LA COLUMNA " + column + " ||NO SE EXPORTO NADA";
        table.push_back(totals);
    }
    // With an error code the call does not throw; the write that follows decides the outcome.
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    const DbfStatus written = DbfFile<REGVTA>::writeAll(path, REGVTA_file, table);
    if (!written)
        return written.message();
    // Set only after a successful write; on every earlier return the caller's note is left alone.
    if (note)
        *note = withUnprintedLeftOut(unprinted, written.note());
    return {};
}

RepRegCV documentWorkRow(const CabMov& header)
{
    RepRegCV out;
    out.FECHA = header.FECHA;
    out.DOCCOD = header.DOCCOD;
    out.SERIE = header.SERIE;
    out.NUMERO = header.NUMERO;
    out.CONCOD = contactOf(header);
    return out;
}

RepRegCV registerWorkRow(const RegisterRow& row)
{
    // The client's code is filled in before the annulled case is split off, so an annulled row
    // still carries it.
    RepRegCV out = documentWorkRow(row.header);
    if (row.annulled) {
        out.CONTACTO = RegisterAnnulled;
        out.ANULADO = RegisterAnnulled;
        return out;
    }
    out.CONTACTO = row.name;
    putAmounts(out, row);
    return out;
}

Status fillSalesRegisterWorkFile(
    WorkFileRun& run, File<RepRegCV>& work, StdDate from, StdDate to, PassProgress* progress)
{
    std::vector<RepRegCV> rows;
    const Status walked = walkSalesRegister(
        from, to,
        [&](const RegisterRow& row) {
            rows.push_back(registerWorkRow(row));
            return Status::ok();
        },
        progress);
    // The original code is kept under the new message, so a caller can still tell a stop by the
    // user from a failed read.
    if (!walked)
        return Status::error(walked.code, "NO SE PUDO LEER LAS VENTAS: " + walked.message);
    return writeWorkRows(run, work, rows);
}

} // namespace vlm::sales
