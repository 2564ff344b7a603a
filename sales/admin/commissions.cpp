#include "sales/admin/commissions.h"

#include "dictionary/code_list.h"
#include "dictionary/engine/transaction.h"
#include "dictionary/globals.h"
#include "dictionary/records/cctacte.h"
#include "dictionary/records/dctacte.h"
#include "dictionary/rounding.h"
#include "dictionary/siscont/journal_line.h"
#include "sales/admin/sales_register.h"
#include "warehouse/documents/movement_rules.h"

#include <initializer_list>

namespace vlm::sales {

namespace {

constexpr const char* CommissionPaidMark = "SI";
constexpr const char* CommissionAnnulled = "ANULADO";

// What the payment lines of a receivable add up to on the day.
struct AccountLines {
    double paid = 0;
    double creditNotes = 0;
    double retentions = 0;
};

Status accountLinesOf(File<DCtaCte>& dcc, Long nromov, StdDate today, AccountLines& sums)
{
    sums = {};
    dcc.clear();
    dcc.rec.NROMOV = nromov;
    dcc.setAtPrefix("KeyNroMov", 1, PrefixEdge::BeforeFirst);
    for (;;) {
        const Status read = dcc.next();
        if (read.code == ErrorCode::NoMoreRecords || (read && dcc.rec.NROMOV != nromov))
            return Status::ok();
        if (!read)
            return read;
        const DCtaCte& line = dcc.rec;
        if (line.FCHDEP <= today)
            sums.paid += line.AMORTIZA;
        if (line.DOCCOD == "RE")
            sums.retentions += line.AMORTIZA;
        else if (line.DOCCOD == "NC")
            sums.creditNotes += line.AMORTIZA;
    }
}

bool neverEarns(const CabMov& header)
{
    return header.VENCOD == SalesmanWithoutCommissionToClient && header.CONCOD == ClientWithoutCommission;
}

std::string commissionDocument(const CabMov& header)
{
    return "EL DOCUMENTO " + header.DOCCOD.str() + " " + siscont::seriesNumber(header.SERIE, header.NUMERO);
}

// Whether the receivable `account` read earns a commission on the day; what its lines add up to comes
// back in `sums`.
Status earns(const CommissionQuery& query, const CabMov& header, File<CCtaCte>& account, File<DCtaCte>& dcc,
    AccountLines& sums, bool& earning, std::string& failedFile)
{
    earning = false;
    account.clear();
    account.rec.NROMOV = header.NROMOV;
    const Status found = account.get("KeyNroMov");
    if (found.code == ErrorCode::KeyNotFound)
        return Status::ok();
    if (!found) {
        failedFile = "CCtaCte";
        return found;
    }
    const CCtaCte& ccc = account.rec;
    if (ccc.PAGADO == CommissionPaidMark || query.today - ccc.FECHA > CommissionAgeLimit || neverEarns(header))
        return Status::ok();
    if (Status s = accountLinesOf(dcc, ccc.NROMOV, query.today, sums); !s) {
        failedFile = "DCtaCte";
        return s;
    }
    earning = !query.paidOnly || roundCents(ccc.DEUDA - sums.paid) <= roundCents(query.largestBalance);
    return Status::ok();
}

} // namespace

double commissionAmount(const CabMov& header, double creditNotes, double retentions)
{
    const double withoutTax = (header.TOTAL - creditNotes - retentions) / (header.PIGV / 100 + 1);
    return header.MONCOD == "MN" ? withoutTax : roundCents(withoutTax * header.DOLVEN);
}

Status selectCommissions(const CommissionQuery& query, std::vector<CommissionRow>& rows, std::string* failedFile)
{
    rows.clear();
    std::string failed;
    const auto failing = [&](const std::string& file, Status status) {
        if (failedFile)
            *failedFile = file;
        return status;
    };
    File<CabMov> cab;
    File<CCtaCte> ccc;
    File<DCtaCte> dcc;
    for (FileHandle* f : std::initializer_list<FileHandle*> { &cab, &ccc, &dcc })
        if (Status s = f->open(); !s)
            return failing(std::string(f->decl().label), s);
    cab.clear();
    cab.rec.FECHA = query.from;
    cab.setAtPrefix("CabMov02", 1, PrefixEdge::BeforeFirst);
    for (;;) {
        const Status read = cab.next();
        if (read.code == ErrorCode::NoMoreRecords || (read && cab.rec.FECHA > query.to))
            return Status::ok();
        if (!read)
            return failing("CabMov", read);
        const CabMov header = cab.rec;
        if (!codeInList(header.DOCCOD.view(), CommissionCodes) || header.TRACOD != Gd_CFG_Venta
            || header.VENCOD != query.salesman)
            continue;
        if (!warehouse::movementWalkGoesOn(query.progress, header, query.from, query.to))
            return Status::ok();
        AccountLines sums;
        bool earning = false;
        if (Status s = earns(query, header, ccc, dcc, sums, earning, failed); !s)
            return failing(failed, s);
        if (earning)
            rows.push_back(
                { header, header.FLGANU == "SI", commissionAmount(header, sums.creditNotes, sums.retentions) });
    }
}

RepRegCV commissionWorkRow(const CommissionRow& row)
{
    RepRegCV out = documentWorkRow(row.header);
    out.TOTAL = row.amount;
    if (row.annulled)
        out.ANULADO = CommissionAnnulled;
    return out;
}

Status writeCommissionRows(WorkFileRun& run, File<RepRegCV>& work, const std::vector<CommissionRow>& rows)
{
    for (const CommissionRow& row : rows) {
        work.rec = commissionWorkRow(row);
        if (Status added = work.add(); !added)
            return added;
    }
    return run.flush();
}

Status payCommissions(const std::vector<CommissionRow>& rows, StdDate day)
{
    File<CCtaCte> ccc;
    if (Status s = ccc.open(); !s)
        return s;
    Transaction tx({ &ccc });
    if (!tx.started())
        return tx.status();
    for (const CommissionRow& row : rows) {
        const auto refuse = [&](ErrorCode code, const std::string& why) {
            return Status::error(
                code, "LA CUENTA DE " + commissionDocument(row.header) + " " + why + " ||NO SE PAGO NINGUNA COMISION");
        };
        ccc.clear();
        ccc.rec.NROMOV = row.header.NROMOV;
        const Status read = ccc.hold("KeyNroMov");
        if (read.code == ErrorCode::KeyNotFound)
            return refuse(read.code, "YA NO EXISTE");
        if (!read)
            return refuse(read.code, "NO SE PUDO LEER: " + read.message);
        if (ccc.rec.PAGADO == CommissionPaidMark)
            return refuse(ErrorCode::ChangedByOther, "YA TIENE SU COMISION PAGADA DESDE OTRA ESTACION");
        ccc.rec.PAGADO = CommissionPaidMark;
        ccc.rec.FECHAPAGO = day;
        if (Status written = ccc.put(); !written)
            return refuse(written.code,
                written.code == ErrorCode::ChangedByOther ? "FUE CAMBIADA EN OTRA ESTACION"
                                                          : "NO SE PUDO GRABAR: " + written.message);
    }
    return tx.commit();
}

} // namespace vlm::sales
