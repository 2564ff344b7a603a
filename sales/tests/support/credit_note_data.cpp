/*
 * Builds credit notes and receivables for the tests, and checks the stored accounts against the
 * lines and notes that should explain them. Both checkers open handles of their own, only read,
 * and return one text per disagreement, so a test can expect an empty list. Files that do not open
 * also come back as a problem, never as an empty result. One checker compares accounts with the
 * sum of their lines, the other compares notes with the lines applied under their number.
 */
#include "sales/tests/support/credit_note_data.h"

#include "dictionary/ledger/amortization.h"
#include "dictionary/legal_number.h"
#include "dictionary/rounding.h"
#include "sales/documents/credit_note_account.h"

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
    // Nothing is stored here, and a peeked number is not taken: two notes built in a row without
    // saving can show the same one.
    CabMov h = header(nromov, day, "", codes::Venta, sale::Warehouse, "NC", numero ? numero : peekedNumber("NC", 1));
    h.SERIE = 1;
    h.CONCOD = client;
    h.REFCOD = refcod;
    h.REFSER = refser;
    h.REFNUM = refnum;
    return h;
}

CCtaCte addReceivable(Long nromov, Long client, Long numero, Real deuda, const char* moncod, const char* doccod,
    Long serie, const char* tipo)
{
    File<CCtaCte> ccc;
    EXPECT_TRUE(ccc.open());
    ccc.clear();
    ccc.rec.TIPO = tipo;
    ccc.rec.NROMOV = nromov;
    ccc.rec.CONCOD = client;
    ccc.rec.FECHA = toStdDate(2024, 2, 1);
    ccc.rec.DOCCOD = doccod;
    ccc.rec.SERIE = serie;
    ccc.rec.NUMERO = numero;
    ccc.rec.MONCOD = moncod;
    ccc.rec.DEUDA = deuda;
    // The balance starts as the whole debt with PAGOS left cleared, so the account already meets
    // SALDO = DEUDA - PAGOS before its first payment.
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
    // Fixing the one key field puts the cursor before the account's first line. The loop still
    // compares NROMOV, because next() runs on into the following account's lines.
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
    // Lines are summed by account first, so lines of 30 and 20 on account 7 leave paid[7] at 50
    // for the walk over the accounts to compare.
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
        // Each account found takes its sum out of the map; what remains after the walk belongs to
        // no account. The sum was copied above, so erasing the entry does not disturb the
        // comparisons below.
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
    // Every "NC" line by the number it names, with the account it stands on.
    std::multimap<std::string, std::pair<DCtaCte, CCtaCte>> applied;
    files.dcc.set("KeyNroMov");
    while (files.dcc.next()) {
        if (!(files.dcc.rec.DOCCOD == "NC"))
            continue;
        files.ccc.clear();
        files.ccc.rec.NROMOV = files.dcc.rec.NROMOV;
        // A line whose account is gone is kept with a cleared account, so it still counts as an
        // application of its note.
        if (!files.ccc.get("KeyNroMov"))
            files.ccc.clear();
        applied.emplace(std::string(clip(files.dcc.rec.NUMERO.view())), std::pair { files.dcc.rec, files.ccc.rec });
    }
    std::vector<std::string> problems;
    cab.set("CabMov01");
    while (cab.next()) {
        const CabMov& note = cab.rec;
        // A note that never took its number still carries the one it was entered with, which a printed
        // note may have taken since: the lines under that number are the other note's.
        if (!(note.DOCCOD == "NC") || !tookItsNumber(note))
            continue;
        const std::string name = "nota " + std::to_string(note.NROMOV);
        const auto [from, to] = applied.equal_range(sales::creditLineNumber(note).value_or(""));
        // How many lines stand under the note's number, on whatever account; the checks below
        // narrow down from this count.
        const auto count = std::distance(from, to);
        // An annulled note must have no line left, and none of the later checks apply to it.
        if (note.FLGANU == "SI") {
            if (count != 0)
                problems.push_back(name + " anulada con " + std::to_string(count) + " lineas");
            continue;
        }
        // Past this point there is at most one line, so `from` is the only one to examine; with
        // several, comparing just the first would mislead.
        if (count > 1) {
            problems.push_back(name + ": aplicada " + std::to_string(count) + " veces");
            continue;
        }
        // Tested before the IMPRESO check, so a note opened again is also held to standing on a
        // receivable.
        if (count == 1 && !ledger::isReceivable(from->second.second))
            problems.push_back(name + ": aplicada a la cuenta " + std::to_string(from->second.second.NROMOV)
                + ", que no es por cobrar");
        // A note printed now stands applied as its paper reads: on the receivable it names, for its total.
        // One opened again keeps what its last print applied until it is printed once more.
        if (note.IMPRESO != "SI")
            continue;
        // The header keeps the client as a real and the account as a whole code: 57.9 has to look
        // for client 57.
        const Long client = static_cast<Long>(std::trunc(note.CONCOD));
        files.ccc.clear();
        files.ccc.rec.CONCOD = client;
        files.ccc.rec.DOCCOD = note.REFCOD.view();
        files.ccc.rec.SERIE = note.REFSER;
        files.ccc.rec.NUMERO = note.REFNUM;
        Long receivable = 0;
        // All four key fields are fixed, yet several accounts can share them, such as a payable or
        // one in dollars. The loop passes over those and stops at the first receivable in soles,
        // or when a field no longer matches.
        files.ccc.setAtPrefix("KeyContacto_Documento", 4, PrefixEdge::BeforeFirst);
        while (receivable == 0 && files.ccc.next() && files.ccc.rec.CONCOD == client
            && files.ccc.rec.NUMERO == note.REFNUM && files.ccc.rec.DOCCOD == note.REFCOD.view()
            && files.ccc.rec.SERIE == note.REFSER)
            if (ledger::isReceivable(files.ccc.rec) && ledger::isSoles(files.ccc.rec.MONCOD.view()))
                receivable = files.ccc.rec.NROMOV;
        // With no receivable in soles to stand on, the right outcome is no line at all.
        if (receivable == 0) {
            if (count != 0)
                problems.push_back(name + ": aplicada sin cuenta por cobrar en soles de su referencia");
            continue;
        }
        // The count is 0 or 1 here, and 0 must be ruled out first because `from` then points at no
        // line of this note. The account is compared before the amount, so a note gives one
        // message at most here.
        if (count == 0)
            problems.push_back(name + ": no aplicada a la cuenta " + std::to_string(receivable));
        else if (from->second.first.NROMOV != receivable)
            problems.push_back(name + ": aplicada a la cuenta " + std::to_string(from->second.first.NROMOV)
                + " en vez de la " + std::to_string(receivable));
        else if (!sameAmount(from->second.first.AMORTIZA, note.TOTAL))
            problems.push_back(name + ": aplicada por " + amountText(from->second.first.AMORTIZA) + ", su total es "
                + amountText(note.TOTAL));
    }
    return problems;
}

} // namespace vlm::test
