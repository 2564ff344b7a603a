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
#include "sales/admin/sales_selection.h"
#include "sales/documents/boleta_header.h"

#include <cstdio>
#include <system_error>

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
    const double rate = rated ? f.dol.rec.VENTA : 1.0;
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

// Writes only the three marks on the header as stored now, so an edit another station made since the
// scan stays; a header changed again between the read and the write is read again.
Status markOne(File<CabMov>& cab, const CabMov& sent, const ProfitRequest& request)
{
    for (int attempt = 0;; ++attempt) {
        cab.clear();
        cab.rec.NROMOV = sent.NROMOV;
        const Status found = cab.get("CabMov01");
        if (found.code == ErrorCode::KeyNotFound)
            return Status::ok(); // gone since: there is nothing left to mark
        if (!found)
            return found;
        if (sentBefore(cab.rec))
            return Status::error(ErrorCode::ChangedByOther,
                profitDocumentName(sent) + " FUE ENVIADO AL PROFIT POR OTRA ESTACION MIENTRAS TANTO");
        cab.rec.SISCONT_TRANSFERIDO = "SI";
        cab.rec.SISCONT_FECHA = request.day;
        cab.rec.SISCONT_HORA = request.time;
        const Status written = cab.put();
        if (written.code != ErrorCode::ChangedByOther || attempt > 0)
            return written;
    }
}

Status markSent(const std::vector<CabMov>& documents, const ProfitRequest& request)
{
    File<CabMov> cab;
    if (Status opened = cab.open(); !opened)
        return opened;
    Transaction tx({ &cab });
    if (!tx.started())
        return tx.status();
    for (const CabMov& document : documents)
        if (Status marked = markOne(cab, document, request); !marked)
            return marked;
    return tx.commit();
}

// The name a month's file is kept under: its own name with the run's date and time.
std::string keptName(std::string_view fileName, const ProfitRequest& request)
{
    const std::string name(fileName);
    const auto dot = name.rfind('.');
    const auto ymd = fromStdDate(request.day);
    const int seconds = request.time > 0 ? (request.time - 1) / 100 : 0;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "_%04d%02u%02u_%02d%02d%02d", static_cast<int>(ymd.year()),
        static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), seconds / 3600, seconds / 60 % 60,
        seconds % 60);
    // Two runs in one second must not keep the second over the first.
    std::string kept = name.substr(0, dot) + stamp + name.substr(dot);
    for (int again = 2; std::filesystem::exists(hostPath(kept)); ++again)
        kept = name.substr(0, dot) + stamp + "_" + std::to_string(again) + name.substr(dot);
    return kept;
}

bool holdsRows(const std::filesystem::path& path)
{
    if (!std::filesystem::exists(path))
        return false;
    auto opened = DbfFile<RV435MM>::open(path, RV435MM_file, DbfAccess::ReadOnly);
    if (!opened)
        return true; // what it holds cannot be told: keep it
    auto count = opened->count();
    return !count || *count > 0;
}

// Puts the month's file back as it was before the run: the kept copy back in place, or no file.
void restoreMonthFile(const std::filesystem::path& path, const std::filesystem::path& previous, bool hadFile)
{
    std::error_code ignored;
    if (hadFile)
        std::filesystem::rename(previous, path, ignored);
    else
        std::filesystem::remove(path, ignored);
}

} // namespace

std::string profitFileName(StdDate day)
{
    return ".\\PROFIT\\RV435" + siscont::zeroFilled(static_cast<unsigned>(fromStdDate(day).month()), 2) + ".DBF";
}

std::string profitDescription(const std::vector<std::string>& articleNames)
{
    std::string description;
    for (const std::string& name : articleNames)
        description
            = clipToWidth(std::string(clip(description)) + " " + std::string(clip(name)), ProfitDescriptionWidth);
    return description;
}

RV435MM profitRow(
    const CabMov& header, double rate, const Contacto& client, std::string_view description, Long registro)
{
    RV435MM row;
    row.REGISTRO = registro;
    row.FECHA = header.FECHA;
    row.TDOC = header.DOCCOD.str();
    row.SERIE = siscont::zeroFilled(header.SERIE, 3);
    row.DOCUMENTO = siscont::zeroFilled(header.NUMERO, 7);
    row.TCAMBIO = rate;
    row.MONEDA = header.MONCOD == "MN" ? "S/." : "$";
    row.FLX2 = "I";
    row.CANCELADO = "N";
    row.IGV_CT = ProfitTaxAccount;
    row.TOTAL_CT = ProfitReceivableAccount;
    if (header.FLGANU == "SI") {
        row.RDOCUMENTO = ProfitAnnulled;
        row.CLIENTE = ProfitAnnulled;
        row.DESCRIP = ProfitAnnulled;
        row.RUC = ProfitAnnulledRuc;
        return row;
    }
    row.RDOCUMENTO = siscont::zeroFilled(header.REFSER, 3) + "-" + siscont::zeroFilled(header.REFNUM, 6);
    row.CLIENTE = client.CONRAZ.str();
    row.RUC = client.CONRUC.str();
    row.DESCRIP = std::string(description);
    row.CUENTA1 = row.CUENTA2 = ProfitIncomeColumn;
    row.CCOSTOS1 = row.CCOSTOS2 = ProfitCostCentre;
    row.MONTO1_CT = row.MONTO2_CT = ProfitIncomeAccount;
    const bool soles = header.MONCOD == "MN";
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
    if (out.status = files.open(); !out.status)
        return out;
    const SalesSelection selection = bookedSales(request.from, request.to, ProfitCodes, request.progress);
    Long registro = request.firstRegister;
    out.status = walkSaleHeaders(selection, [&](const CabMov& header) {
        if (sentBefore(header))
            return Status::ok();
        RV435MM row;
        const Status built = rowOf(files, header, registro, row);
        if (built) {
            out.rows.push_back(row);
            out.documents.push_back(header);
            ++registro;
        }
        return built;
    });
    return out;
}

ProfitExport sendToProfit(std::string_view fileName, const ProfitRows& built, const ProfitRequest& request)
{
    ProfitExport out;
    for (std::size_t i = 0; i < built.rows.size(); ++i)
        if (const std::string column = profitColumnThatDoesNotFit(built.rows[i]); !column.empty()) {
            out.failure = profitDocumentName(built.documents[i]) + " TIENE UN VALOR QUE NO CABE EN LA COLUMNA " + column
                + " ||NO SE EXPORTO NADA";
            return out;
        }

    const std::filesystem::path path = hostPath(fileName);
    const std::string kept = keptName(fileName, request);
    const std::filesystem::path previous = hostPath(kept);
    const bool hadFile = std::filesystem::exists(path);
    const bool keep = holdsRows(path);
    std::error_code copied;
    if (hadFile)
        std::filesystem::copy_file(path, previous, std::filesystem::copy_options::overwrite_existing, copied);
    if (copied) {
        out.failure = "NO SE PUDO GUARDAR EL ARCHIVO ANTERIOR COMO " + kept + ": " + copied.message();
        return out;
    }
    std::filesystem::create_directories(path.parent_path(), copied);
    const DbfStatus written = DbfFile<RV435MM>::writeAll(path, RV435MM_file, built.rows);
    if (!written) {
        restoreMonthFile(path, previous, hadFile);
        out.failure = written.message();
        return out;
    }
    if (Status marked = markSent(built.documents, request); !marked) {
        restoreMonthFile(path, previous, hadFile);
        out.failure = "NO SE MARCARON LAS VENTAS COMO ENVIADAS: " + marked.message;
        return out;
    }
    std::error_code ignored;
    if (keep)
        out.keptFile = kept;
    else if (hadFile)
        std::filesystem::remove(previous, ignored);
    out.note = written.note();
    out.rows = built.rows.size();
    return out;
}

ProfitExport exportToProfit(std::string_view fileName, const ProfitRequest& request)
{
    const ProfitRows built = profitRows(request);
    if (!built.status) {
        ProfitExport out;
        out.failure = "NO SE PUDO LEER LAS VENTAS: " + built.status.message;
        return out;
    }
    return sendToProfit(fileName, built, request);
}

} // namespace vlm::sales
