#include "sales/tests/support/credit_note_data.h"

#include "dictionary/ledger/amortization.h"
#include "dictionary/rounding.h"
#include "sales/documents/credit_note_account.h"
#include "warehouse/documents/document_print.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace vlm::test {

namespace {

std::string amountText(double value)
{
    return decimalText(value, 2);
}

} // namespace

CabMov creditNote(Long nromov, StdDate day, Long client, Long refnum, const char* refcod, Long refser, Long numero)
{
    CabMov h = header(nromov, day, "", codes::Venta, sale::Warehouse, "NC", numero);
    h.SERIE = 1;
    h.CONCOD = client;
    h.REFCOD = refcod;
    h.REFSER = refser;
    h.REFNUM = refnum;
    return h;
}

CCtaCte addReceivable(
    Long nromov, Long client, Long numero, Real deuda, const char* moncod, const char* doccod, Long serie)
{
    File<CCtaCte> ccc;
    EXPECT_TRUE(ccc.open());
    ccc.clear();
    ccc.rec.TIPO = "CLIENTE";
    ccc.rec.NROMOV = nromov;
    ccc.rec.CONCOD = client;
    ccc.rec.FECHA = toStdDate(2024, 2, 1);
    ccc.rec.DOCCOD = doccod;
    ccc.rec.SERIE = serie;
    ccc.rec.NUMERO = numero;
    ccc.rec.MONCOD = moncod;
    ccc.rec.DEUDA = deuda;
    ccc.rec.SALDO = deuda;
    ccc.rec.PAGADO = "NO";
    const Status s = ccc.add();
    EXPECT_TRUE(s.isOk()) << s.message;
    return ccc.rec;
}

CCtaCte receivableOf(Long nromov)
{
    File<CCtaCte> ccc;
    EXPECT_TRUE(ccc.open());
    ccc.clear();
    ccc.rec.NROMOV = nromov;
    EXPECT_TRUE(ccc.get("KeyNroMov"));
    return ccc.rec;
}

std::vector<DCtaCte> paymentLinesOf(Long nromov)
{
    File<DCtaCte> dcc;
    EXPECT_TRUE(dcc.open());
    std::vector<DCtaCte> lines;
    dcc.clear();
    dcc.rec.NROMOV = nromov;
    dcc.setAtPrefix("KeyNroMov", 1, PrefixEdge::BeforeFirst);
    while (dcc.next() && dcc.rec.NROMOV == nromov)
        lines.push_back(dcc.rec);
    return lines;
}

std::vector<std::string> receivableProblems()
{
    std::vector<std::string> problems;
    ledger::LedgerFiles files;
    if (Status s = files.open(); !s)
        return { "las cuentas no abren: " + s.message };
    std::map<Long, double> paid;
    files.dcc.set("KeyNroMov");
    while (files.dcc.next())
        paid[files.dcc.rec.NROMOV] += files.dcc.rec.AMORTIZA;
    files.ccc.set("KeyNroMov");
    while (files.ccc.next()) {
        const CCtaCte& a = files.ccc.rec;
        const std::string name = "cuenta " + std::to_string(a.NROMOV);
        const auto lines = paid.find(a.NROMOV);
        const double sum = lines == paid.end() ? 0 : lines->second;
        if (lines != paid.end())
            paid.erase(lines);
        if (!sameAmount(a.PAGOS, sum))
            problems.push_back(name + ": PAGOS " + amountText(a.PAGOS) + ", sus lineas " + amountText(sum));
        if (!sameAmount(a.SALDO, a.DEUDA - a.PAGOS))
            problems.push_back(name + ": SALDO " + amountText(a.SALDO) + " con DEUDA " + amountText(a.DEUDA)
                + " y PAGOS " + amountText(a.PAGOS));
    }
    for (const auto& [account, sum] : paid)
        problems.push_back("lineas sin cuenta " + std::to_string(account) + " por " + amountText(sum));
    return problems;
}

std::vector<std::string> creditNoteProblems()
{
    ledger::LedgerFiles files;
    File<CabMov> cab;
    if (Status s = files.open(); !s)
        return { "las cuentas no abren: " + s.message };
    if (Status s = cab.open(); !s)
        return { "los movimientos no abren: " + s.message };
    std::vector<std::string> problems;
    cab.set("CabMov01");
    while (cab.next()) {
        const CabMov& note = cab.rec;
        if (!(note.DOCCOD == "NC"))
            continue;
        // A note that never took its number still carries the one it was entered with, which a printed
        // note may have taken since: the line under that number is the other note's.
        if (!(note.IMPRESO == "SI" || note.CTACTE == warehouse::NumberTaken))
            continue;
        files.ccc.clear();
        files.ccc.rec.CONCOD = static_cast<Long>(std::trunc(note.CONCOD));
        files.ccc.rec.DOCCOD = note.REFCOD.view();
        files.ccc.rec.SERIE = note.REFSER;
        files.ccc.rec.NUMERO = note.REFNUM;
        if (!files.ccc.get("KeyContacto_Documento"))
            files.ccc.clear();
        const bool applies = note.CTACTE == warehouse::NumberTaken && note.FLGANU != "SI" && files.ccc.rec.NROMOV != 0
            && ledger::isSoles(files.ccc.rec.MONCOD.view());
        std::size_t own = 0;
        if (files.ccc.rec.NROMOV != 0)
            for (const DCtaCte& line : paymentLinesOf(files.ccc.rec.NROMOV))
                own += line.DOCCOD == "NC" && line.NUMERO == sales::creditLineNumber(note).value_or("");
        if (own != (applies ? 1u : 0u))
            problems.push_back("nota " + std::to_string(note.NROMOV) + ": " + std::to_string(own)
                + " lineas en su cuenta, " + (applies ? "1" : "0") + " esperadas");
    }
    return problems;
}

} // namespace vlm::test
