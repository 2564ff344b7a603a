/*
 * Exports the booked sales not yet sent to PROFIT as a monthly dBase file and marks them as sent,
 * keeping file and marks in step when a run is cut short. exportToProfit takes the run's hold;
 * runUnderHold then mends leftovers, builds the rows with profitRows, checks that they fit, and
 * lets writeAndMark mark the headers and write a pending file in one transaction. Only after the
 * commit is the file put in place and the run forgotten. Rows are built before the transaction
 * starts, so each header is read again and compared before it is marked.
 */
#include "sales/admin/profit_export.h"

#include "dictionary/dbase/dbf_file.h"
#include "dictionary/dbase/dbf_fit.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/engine/read_or_blank.h"
#include "dictionary/engine/transaction.h"
#include "dictionary/fixed_string.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/detmov.h"
#include "dictionary/records/dolar.h"
#include "dictionary/rounding.h"
#include "dictionary/siscont/journal_line.h"
#include "sales/admin/document_lines.h"
#include "sales/admin/own_numbers.h"
#include "sales/admin/profit_month_file.h"
#include "sales/admin/profit_run.h"
#include "sales/admin/profit_stopped_run.h"
#include "sales/admin/sales_selection.h"
#include "sales/documents/boleta_header.h"

#include <system_error>
#include <tuple>

namespace vlm::sales {

namespace {

constexpr std::size_t ProfitDescriptionWidth = 35;
constexpr const char* ProfitAnnulled = "ANULADO";
constexpr const char* ProfitAnnulledRuc = "99999999999";
// The accounts and cost centre PROFIT books a sale to.
constexpr const char* ProfitIncomeColumn = "7010";
constexpr const char* ProfitCostCentre = "00";
constexpr const char* ProfitIncomeAccount = "701100";
constexpr const char* ProfitTaxAccount = "401100";
constexpr const char* ProfitReceivableAccount = "121100";

// Asked twice: while scanning, to pass over sales already sent, and again on the held record, to
// catch one that another station sent in between.
bool sentBefore(const CabMov& header)
{
    return header.SISCONT_TRANSFERIDO.view() == "SI";
}

std::string profitDocumentName(const CabMov& header)
{
    return "EL DOCUMENTO " + header.DOCCOD.str() + " " + siscont::seriesNumber(header.SERIE, header.NUMERO)
        + " (MOVIMIENTO " + std::to_string(header.NROMOV) + ")";
}

struct ProfitFiles {
    File<DetMov> det;
    File<Articulo> art;
    File<Contacto> con;
    File<Dolar> dol;

    Status open()
    {
        for (FileHandle* f : std::initializer_list<FileHandle*> { &det, &art, &con, &dol })
            if (Status s = f->open(); !s)
                return s;
        return Status::ok();
    }
};

// The names of the document's articles in the order of its lines; a missing article gives a blank name.
Status articleNames(ProfitFiles& f, Long nromov, std::vector<std::string>& names)
{
    return walkDocumentLines(f.det, nromov, [&](const DetMov& line) {
        const Long article = line.ARTCOD;
        if (Status s = readOrBlank(f.art, "Articu06", [&](Articulo& r) { r.ARTCOD = article; }); !s)
            return s;
        names.push_back(f.art.rec.ARTNOM.str());
        return Status::ok();
    });
}

Status rowOf(ProfitFiles& f, const CabMov& h, Long registro, RV435MM& row)
{
    bool rated = false;
    if (Status s = readOrBlank(
            f.dol, "KeyFecha", [&](Dolar& r) { r.FECHA = h.FECHA; }, &rated);
        !s)
        return s;
    // A date without a rate on file counts as 1.0, and that figure also goes out in TCAMBIO.
    const double rate = rated ? f.dol.rec.VENTA : 1.0;
    // The row of an annulled sale shows neither client nor articles, so neither is read.
    if (h.FLGANU == "SI") {
        row = profitRow(h, rate, Contacto {}, {}, registro);
        return Status::ok();
    }
    if (Status s = readOrBlank(f.con, "Contac01", [&](Contacto& r) { r.CONCOD = contactOf(h); }); !s)
        return s;
    const Contacto client = f.con.rec;
    std::vector<std::string> names;
    if (Status s = articleNames(f, h.NROMOV, names); !s)
        return s;
    row = profitRow(h, rate, client, profitDescription(names), registro);
    return Status::ok();
}

// Whether a header still stands as its row was written from it: the fields the selection and the row
// take, and its mark. An edit of anything else (a delivery note, say) does not change what PROFIT gets.
bool standsAsWritten(const CabMov& now, const CabMov& written)
{
    // The header is taken by reference because the tuple holds views into its text; a parameter
    // taken by value would be gone before the two tuples are compared.
    const auto taken = [](const CabMov& h) {
        return std::tuple(h.TRACOD, h.FECHA, h.DOCCOD.view(), h.SERIE, h.NUMERO, h.REFSER, h.REFNUM, h.CONCOD,
            h.MONCOD.view(), h.BIOG, h.BIOE, h.IGV, h.TOTAL, h.FLGANU.view(), h.SISCONT_TRANSFERIDO.view());
    };
    return taken(now) == taken(written);
}

// Marks the header as stored now, held until the transaction ends, when it still stands as written;
// otherwise says why it was left out.
Status markOne(File<CabMov>& cab, const CabMov& written, const ProfitRequest& request, std::string& leftOut)
{
    cab.clear();
    cab.rec.NROMOV = written.NROMOV;
    // The record is read again under a hold, so what is compared below cannot be changed by
    // another station before the mark is stored.
    const Status found = cab.hold("CabMov01");
    // A deleted, already sent or changed document fills `leftOut` and still answers ok: the run
    // goes on without it. Only a failing read or put ends the run.
    if (found.code == ErrorCode::KeyNotFound) {
        leftOut = profitDocumentName(written) + " FUE ELIMINADO MIENTRAS SE EXPORTABA: NO SE ENVIO";
        return Status::ok();
    }
    if (!found)
        return found;
    // Tested before the comparison, which includes the mark: a sale sent meanwhile would otherwise
    // be reported as merely changed.
    if (sentBefore(cab.rec)) {
        leftOut = profitDocumentName(written)
            + " FUE ENVIADO AL PROFIT POR OTRA ESTACION MIENTRAS TANTO: NO SE ENVIO DE NUEVO";
        return Status::ok();
    }
    if (!standsAsWritten(cab.rec, written)) {
        leftOut = profitDocumentName(written)
            + " CAMBIO MIENTRAS SE EXPORTABA: NO SE ENVIO; SE ENVIARA EN LA PROXIMA EXPORTACION";
        return Status::ok();
    }
    cab.rec.SISCONT_TRANSFERIDO = "SI";
    cab.rec.SISCONT_FECHA = request.day;
    cab.rec.SISCONT_HORA = request.time;
    return cab.put();
}

std::string firstColumnThatDoesNotFit(const ProfitRows& built)
{
    // `rows` and `documents` run in parallel, so index i finds the document that the faulty row
    // was built from.
    for (std::size_t i = 0; i < built.rows.size(); ++i)
        if (const std::string column = profitColumnThatDoesNotFit(built.rows[i]); !column.empty())
            return profitDocumentName(built.documents[i]) + " TIENE UN VALOR QUE NO CABE EN LA COLUMNA " + column
                + " ||NO SE EXPORTO NADA";
    return {};
}

// Inside one transaction: the documents that still stand marked, the run written down in the store as
// one whose file is not yet in place, the rows numbered on without a gap and written complete under the
// pending name, then the marks committed. Any failure rolls the marks back and leaves no pending file.
Status writeAndMark(
    const ProfitRows& built, const PendingProfitFile& pending, const ProfitRequest& request, ProfitExport& out)
{
    File<CabMov> cab;
    File<ProfitPendiente> runs;
    for (FileHandle* file : std::initializer_list<FileHandle*> { &cab, &runs })
        if (Status opened = file->open(); !opened)
            return opened;
    // Both files belong to the transaction, so the marks and the record of the run are committed
    // or rolled back together.
    Transaction tx({ &cab, &runs });
    if (!tx.started())
        return tx.status();
    std::vector<RV435MM> rows;
    for (std::size_t i = 0; i < built.documents.size(); ++i) {
        std::string leftOut;
        if (Status marked = markOne(cab, built.documents[i], request, leftOut); !marked)
            return Status::error(marked.code, "NO SE MARCARON LAS VENTAS COMO ENVIADAS: " + marked.message);
        if (!leftOut.empty()) {
            out.leftOut.push_back(leftOut);
            continue;
        }
        rows.push_back(built.rows[i]);
        // Replaces the number given while scanning, which would leave a gap for each document left
        // out. With firstRegister 50 and the second of three documents dropped, the sizes after
        // adding are 1 and 2, giving 50 and 51.
        rows.back().REGISTRO = static_cast<Real>(request.firstRegister + static_cast<Long>(rows.size()) - 1);
    }
    // Recorded after the loop, when the count of rows that really go out is known.
    if (Status recorded = recordProfitRun(runs, pending.monthFile, request.day, request.time, rows.size()); !recorded)
        return Status::error(recorded.code, "NO SE MARCARON LAS VENTAS COMO ENVIADAS: " + recorded.message);
    request.reach(ProfitStep::HeadersMarked);
    const DbfStatus written = DbfFile<RV435MM>::writeAll(pending.path, RV435MM_file, rows);
    if (!written) {
        // A failed sync of the folder comes after the rename: the file of a run that does not commit goes.
        std::error_code ignored;
        std::filesystem::remove(pending.path, ignored);
        return Status::error(ErrorCode::FileSystemError, written.message());
    }
    request.reach(ProfitStep::FileWritten);
    // The file is complete by now, but its sales stay unmarked when the commit fails. It has to
    // go, or the next run would send the same sales beside it.
    if (Status committed = tx.commit(); !committed) {
        std::error_code ignored;
        std::filesystem::remove(pending.path, ignored);
        return Status::error(committed.code, "NO SE MARCARON LAS VENTAS COMO ENVIADAS: " + committed.message);
    }
    // Filled in only after the commit, so a failed run reports no rows as sent.
    out.note = written.note();
    out.rows = rows.size();
    return Status::ok();
}

// The run under its hold: what a killed run left put right, the rows read, written and marked, the
// file put in place.
ProfitExport runUnderHold(std::string_view fileName, const ProfitRequest& request)
{
    ProfitExport out;
    std::string sentAgain;
    bool finished = false;
    // Comes before the scan, so that what an earlier run left pending is settled before this run
    // adds a pending file of its own.
    if (Status mended = mendProfitLeftovers(fileName, request.reached, sentAgain, finished); !mended) {
        out.failure = mended.message;
        return out;
    }
    request.reach(ProfitStep::LeftoversMended);
    const ProfitRows built = profitRows(request);
    if (!built.status) {
        out.failure = "NO SE PUDO LEER LAS VENTAS: " + built.status.message;
        return out;
    }
    request.reach(ProfitStep::Scanned);
    out.unprinted = built.unprinted;
    // Assigns and tests at once: an empty text means that every row fits. Checked before
    // writeAndMark, so a value too wide refuses the export with no sale marked.
    if (out.failure = firstColumnThatDoesNotFit(built); !out.failure.empty())
        return out;
    // The stopped run's file just finished is the month's file: an empty one must not take its place.
    if (finished && built.rows.empty()) {
        out.note = sentAgain;
        return out;
    }
    // Also reached with no rows when no stopped run was finished; the month's file is then written
    // without rows.
    const PendingProfitFile pending { hostPath(pendingProfitName(fileName, request.day, request.time)),
        std::string(fileName), request.day, request.time };
    if (Status done = writeAndMark(built, pending, request, out); !done) {
        out.failure = done.message;
        return out;
    }
    // The news of the earlier run comes first, then this file's own note on a new line; with no
    // note of its own, it stands alone.
    if (!sentAgain.empty())
        out.note = out.note.empty() ? sentAgain : sentAgain + " ||" + out.note;
    request.reach(ProfitStep::Committed);
    // The marks are committed from here on, so a failure can no longer mean that nothing was sent.
    // The message says so, and leaves the placing of the file to the next run.
    if (Status placed = putProfitFileInPlace(pending, out.keptFile, request.reached); !placed) {
        out.failure = "LAS VENTAS QUEDARON MARCADAS COMO ENVIADAS Y SU ARCHIVO ESTA COMPLETO, PERO " + placed.message
            + " ||LA PROXIMA EXPORTACION EN ESTA ESTACION LO PONDRA EN SU LUGAR";
        return out;
    }
    // Last on purpose: if the record went before the file was in place, a run cut short between
    // the two would leave a pending file with nothing pointing to it.
    if (Status forgotten = forgetProfitRun(request.day, request.time); !forgotten)
        out.failure = "LAS VENTAS QUEDARON MARCADAS COMO ENVIADAS Y SU ARCHIVO ESTA EN SU LUGAR, PERO NO SE PUDO "
                      "ANOTAR QUE LA EXPORTACION TERMINO: "
            + forgotten.message + " ||LA PROXIMA EXPORTACION EN ESTA ESTACION LO ANOTARA";
    return out;
}

} // namespace

std::string profitFileName(StdDate day)
{
    // A day in March gives RV43503.DBF. The year is not in the name, so March of the next year has
    // the same one.
    return ".\\PROFIT\\RV435" + siscont::zeroFilled(static_cast<unsigned>(fromStdDate(day).month()), 2) + ".DBF";
}

std::string profitDescription(const std::vector<std::string>& articleNames)
{
    std::string description;
    // Cut to the width after each name, so the text never outgrows the column: names that come
    // once it is full are lost. No names give an empty description.
    for (const std::string& name : articleNames)
        description
            = clipToWidth(std::string(clip(description)) + " " + std::string(clip(name)), ProfitDescriptionWidth);
    return description;
}

// Builds the row from its arguments alone, without reading a file. The columns common to all sales
// come first, then an annulled sale returns early, and the rest gets its client, accounts and
// amounts.
RV435MM profitRow(
    const CabMov& header, double rate, const Contacto& client, std::string_view description, Long registro)
{
    RV435MM row;
    row.REGISTRO = registro;
    row.FECHA = header.FECHA;
    row.TDOC = header.DOCCOD.str();
    // Series 1 and number 45 become "001" and "0000045".
    row.SERIE = siscont::zeroFilled(header.SERIE, 3);
    row.DOCUMENTO = siscont::zeroFilled(header.NUMERO, 7);
    row.TCAMBIO = rate;
    row.MONEDA = header.MONCOD == "MN" ? "S/." : "$";
    row.FLX2 = "I";
    row.CANCELADO = "N";
    row.IGV_CT = ProfitTaxAccount;
    row.TOTAL_CT = ProfitReceivableAccount;
    // Returns before the income accounts and amounts are set, so these stay as a new row has them,
    // while the tax and receivable accounts above are already in.
    if (header.FLGANU == "SI") {
        row.RDOCUMENTO = ProfitAnnulled;
        row.CLIENTE = ProfitAnnulled;
        row.DESCRIP = ProfitAnnulled;
        row.RUC = ProfitAnnulledRuc;
        return row;
    }
    // The reference number is filled to six digits, not seven as above: series 2 and number 15
    // give "002-000015".
    row.RDOCUMENTO = siscont::zeroFilled(header.REFSER, 3) + "-" + siscont::zeroFilled(header.REFNUM, 6);
    row.CLIENTE = client.CONRAZ.str();
    row.RUC = client.CONRUC.str();
    row.DESCRIP = std::string(description);
    row.CUENTA1 = row.CUENTA2 = ProfitIncomeColumn;
    row.CCOSTOS1 = row.CCOSTOS2 = ProfitCostCentre;
    row.MONTO1_CT = row.MONTO2_CT = ProfitIncomeAccount;
    // Any currency other than "MN" is treated as dollars, as in MONEDA above.
    const bool soles = header.MONCOD == "MN";
    // At a rate of 3.75 a dollar sale of 100 gives TOTAL 375.00 and TOTAL_US 100, and a sale of
    // 100 soles gives 100 and 26.67. The amount in the sale's own currency is passed on unrounded.
    // Each amount is converted by itself, so converted parts can differ from the converted total
    // by a cent.
    const auto inSoles = [&](double x) { return soles ? x : roundCents(x * rate); };
    const auto inDollars = [&](double x) { return soles ? roundCents(safeDivide(x, rate)) : x; };
    row.MONTO1 = inSoles(header.BIOG);
    row.MONTO2 = inSoles(header.BIOE);
    row.IGV = inSoles(header.IGV);
    row.TOTAL = inSoles(header.TOTAL);
    row.MONTO1_US = inDollars(header.BIOG);
    row.MONTO2_US = inDollars(header.BIOE);
    row.IGV_US = inDollars(header.IGV);
    row.TOTAL_US = inDollars(header.TOTAL);
    return row;
}

std::string profitColumnThatDoesNotFit(const RV435MM& row)
{
    return columnThatDoesNotFit(RV435MM_file, row);
}

ProfitRows profitRows(const ProfitRequest& request)
{
    ProfitRows out;
    ProfitFiles files;
    // Opened once for the whole walk and shared by the rows, since rowOf looks up the rate, client
    // and articles of each sale.
    if (out.status = files.open(); !out.status)
        return out;
    const SalesSelection selection = bookedSales(request.from, request.to, ProfitCodes, request.progress);
    Long registro = request.firstRegister;
    File<NroLegal> taken;
    out.status = walkSaleHeaders(selection, [&](const CabMov& header) {
        // Answering ok moves the walk on to the next header, and no register number is used up.
        if (sentBefore(header))
            return Status::ok();
        Status read;
        const std::optional<CabMov> paper = asItsPaperCarries(taken, header, read);
        if (!paper) {
            // No paper after a good read is a draft: it is counted and the walk goes on. After a
            // failed read nothing is counted and the status ends the walk.
            out.unprinted += read ? 1 : 0;
            return read;
        }
        RV435MM row;
        const Status built = rowOf(files, *paper, registro, row);
        if (built) {
            out.rows.push_back(row);
            // Keeps the stored header, not `*paper`. markOne compares it with the record read
            // again, and a type, series or number taken from the register could look like a change
            // made meanwhile.
            out.documents.push_back(header);
            ++registro;
        }
        return built;
    });
    // Rows built before a failure are still in `out`, so the caller has to test `status` before
    // using them.
    return out;
}

const char* const ProfitRunInUse = "OTRA EXPORTACION AL PROFIT ESTA EN CURSO (EN ESTA U OTRA VENTANA O ESTACION). "
                                   "ESPERE A QUE TERMINE Y VUELVA A INTENTARLO";

ProfitExport exportToProfit(std::string_view fileName, const ProfitRequest& request)
{
    Status status;
    // The hold is kept in a variable until this function returns, so it covers the whole of
    // runUnderHold, the placing of the file included.
    const auto run = ProfitRunHold::take(status);
    if (!run) {
        ProfitExport refused;
        // The message for a run in progress is passed on as it is. Any other denied access gets
        // its wording from refusalWhileHeldElsewhere, and other failures keep their own message.
        refused.failure = status.code == ErrorCode::AccessDenied && status.message != ProfitRunInUse
            ? refusalWhileHeldElsewhere(fileName)
            : status.message;
        return refused;
    }
    request.reach(ProfitStep::RunHeld);
    return runUnderHold(fileName, request);
}

} // namespace vlm::sales
