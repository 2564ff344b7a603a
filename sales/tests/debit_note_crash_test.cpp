/*
 * Kills a writer of debit notes at random moments and checks that the files still agree with each
 * other. The same test body plays two roles: in a child process it writes without end, in the
 * parent it prepares the store and runs the rounds. The writer draws each action from a seeded
 * generator and works through the same sales and ledger calls the program uses. The two checks
 * then read the files through handles of their own and return problems as text, so an empty list
 * means the round passed.
 */
#include "dictionary/rounding.h"
#include "sales/documents/debit_note.h"
#include "sales/tests/support/debit_note_data.h"
#include "shell/app/tools/document_tools.h"
#include "warehouse/documents/tests/support/crash_harness.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <random>

namespace vlm::test {
namespace {

constexpr StdDate FirstDay = toStdDate(2024, 3, 1);
constexpr Long FirstLegalNumber = 40;

// Debit-note work at random: new notes, first prints and reprints after the documents were opened
// again, payments on their receivables and annulments, each one action.
class RandomNoteWriter {
public:
    explicit RandomNoteWriter(std::uint64_t seed)
        : random_(seed)
    {
    }

    void step(warehouse::StockFiles& files, ledger::LedgerFiles& accounts)
    {
        const Long last = lastMovement(files);
        // Picks a movement from 1 to last: with last 3 and a draw of 7 it is 1 + 7 % 3 = 2. An
        // empty store gives 0 without drawing, so the later draws depend on what the store holds.
        const Long some = last ? 1 + static_cast<Long>(random_() % static_cast<std::uint64_t>(last)) : 0;
        // Six equal chances, two of them for printing, so about a third of the steps print.
        // Results are ignored because refusals, such as printing a printed note, are part of the
        // mix.
        switch (random_() % 6) {
        case 0:
            addHeader(files,
                debitNote(last + 1, FirstDay + static_cast<Long>(random_() % 20), cents(5000), cents(1000),
                    static_cast<Real>(1 + random_() % 4) + 0.5));
            break;
        case 1:
        case 2:
            sales::debitNotePrintSteps(files, some);
            break;
        case 3:
            reopenAndRetype(files, some);
            break;
        case 4:
            pay(some, cents(3000));
            break;
        case 5:
            annul(files, accounts, some);
            break;
        }
    }

private:
    // The bound is exclusive: cents(5000) gives 0.00 to 49.99, so a zero base or a zero payment
    // can come up too.
    Real cents(int most) { return static_cast<Real>(random_() % static_cast<std::uint64_t>(most)) / 100; }

    // "Habilitar Documentos" on a note, then a new taxed base typed on it.
    void reopenAndRetype(warehouse::StockFiles& files, Long nromov)
    {
        const Long numbers[] = { nromov };
        tools::reopenDocuments(files.cab, numbers);
        files.cab.clear();
        files.cab.rec.NROMOV = nromov;
        // Only a note marked not printed gets a new base. An annulment or a refusal may have left
        // it otherwise, and a printed note must keep the amounts its receivable was made from.
        if (files.cab.get("CabMov01") && files.cab.rec.IMPRESO == "NO") {
            files.cab.rec.BI = cents(5000);
            files.cab.put();
        }
    }

    void annul(warehouse::StockFiles& files, ledger::LedgerFiles& accounts, Long nromov)
    {
        files.cab.clear();
        files.cab.rec.NROMOV = nromov;
        // The note is read again just before the annulment, which works on the record held in
        // files.cab. The date is 31 March, later than any note dated here (1 to 20 March).
        if (files.cab.get("CabMov01"))
            sales::annulDebitNote(files.cab, accounts, FirstDay + 30);
    }

    std::mt19937_64 random_;
};

[[noreturn]] void writeNotesUntilKilled(const CrashChild& child)
{
    StockTestStore store(child.store);
    warehouse::StockFiles files;
    ledger::LedgerFiles accounts;
    files.codes = testCodes();
    // Leaves at once with code 2, without running destructors; ready() is reached only when both
    // sets of files are open.
    if (!files.open() || !accounts.open())
        std::_Exit(2);
    child.ready();
    RandomNoteWriter writer(child.seed);
    for (;;)
        writer.step(files, accounts);
}

// Every printed note that stands is owed once, for its total and under its number; an annulled note is
// owed nothing.
std::vector<std::string> debitNoteProblems()
{
    std::vector<std::string> problems;
    std::map<Long, CCtaCte> receivables;
    File<CCtaCte> ccc;
    File<CabMov> cab;
    // Files that cannot be opened count as a problem; otherwise two empty reads would pass for a
    // good result.
    if (!ccc.open() || !cab.open())
        return { "the files do not open" };
    ccc.set();
    while (ccc.next())
        receivables[ccc.rec.NROMOV] = ccc.rec;
    cab.set();
    while (cab.next()) {
        const CabMov& note = cab.rec;
        const auto owed = receivables.find(note.NROMOV);
        const std::string name = "note " + std::to_string(note.NROMOV);
        if (note.FLGANU == "SI" && owed != receivables.end())
            problems.push_back(name + " is annulled but still owed");
        // A note opened again is marked "NO" and may still carry the receivable of its earlier
        // print. With a total of 138 and a new base typed, the two differ until the reprint, so
        // such notes are not compared.
        if (note.FLGANU == "NO" && note.IMPRESO == "SI") {
            if (owed == receivables.end())
                problems.push_back(name + " is printed but owed nothing");
            else if (!sameAmount(owed->second.DEUDA, note.TOTAL) || owed->second.NUMERO != note.NUMERO)
                problems.push_back(name + " is owed under another total or number");
        }
    }
    return problems;
}

TEST(DebitNoteCrash, EachPrintedNoteIsOwedOnceForItsTotalAfterAKillAtAnyMoment)
{
    // In the child this call never returns, so everything below runs in the parent only.
    if (auto child = crashChild())
        writeNotesUntilKilled(*child);

    StockTestStore store;
    {
        warehouse::StockFiles files;
        ASSERT_TRUE(files.open());
        addNumbering("ND", 1, FirstLegalNumber);
        // The parent lets go of its handles before the rounds start working on the same folder.
        files.close();
    }
    CrashRounds rounds;
    rounds.rounds = 30;
    rounds.checks.push_back(debitNoteProblems);
    rounds.checks.push_back(receivableProblems);
    // Comparing with an empty list, rather than asking whether it is empty, makes a failure show
    // the problems themselves.
    EXPECT_EQ(runCrashRounds(store.folder(), rounds), std::vector<std::string> {});
}

} // namespace
} // namespace vlm::test
