// The PROFIT export under two processes and under kill -9: whatever happens, PROFIT ends with every
// document of the month in exactly one file (the month's file or one kept beside it), every document in
// a file is marked sent and every marked document is in a file, and nothing else is in the folder.

#include "dictionary/dbase/dbf_file.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/engine/transaction.h"
#include "sales/admin/profit_export.h"
#include "warehouse/documents/tests/support/crash_harness.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <thread>

namespace vlm::test {
namespace {

using sales::ProfitExport;
using sales::ProfitRequest;

const std::string MarchFile = ".\\PROFIT\\RV43503.DBF";
// Where a round that starts without a month's file puts the files of the rounds before, a folder a
// round: still PROFIT's, and counted, but no longer beside the month's file.
const std::string Archive = ".\\ARCHIVO_PROFIT";

// Adds `count` sales of March from movement `first` on, boletas and facturas, one of each ten
// annulled, in one transaction.
void addSales(Long first, int count)
{
    File<CabMov> cab;
    ASSERT_TRUE(cab.open());
    Transaction tx({ &cab });
    ASSERT_TRUE(tx.started());
    for (Long n = first; n < first + count; ++n) {
        cab.clear();
        cab.rec.NROMOV = n, cab.rec.FECHA = toStdDate(2024, 3, 1 + static_cast<unsigned>(n % 28));
        cab.rec.TRACOD = codes::Venta, cab.rec.TIPMOV = "SALIDA", cab.rec.DOCCOD = n % 2 ? "BV" : "FA";
        cab.rec.SERIE = 1, cab.rec.NUMERO = n, cab.rec.MONCOD = "MN", cab.rec.FLGANU = n % 10 ? "NO" : "SI";
        cab.rec.BIOG = cab.rec.SUBTOT = 100, cab.rec.IGV = 18, cab.rec.TOTAL = 118;
        ASSERT_TRUE(cab.add());
    }
    ASSERT_TRUE(tx.commit());
}

ProfitRequest wholeMarch()
{
    return { toStdDate(2024, 3, 1), toStdDate(2024, 3, 31), 1, today(), clockNow() };
}

std::string documentOf(const std::string& code, Long series, Long number)
{
    return code + " " + std::to_string(series) + "-" + std::to_string(number);
}

// Every row of every file of `folder`, by document; the files that are neither the month's file nor one
// kept beside it.
void readProfitFiles(
    const std::filesystem::path& folder, std::map<std::string, int>& rows, std::vector<std::string>& problems)
{
    static const std::regex monthOrKept(R"(RV43503(_\d{8}_\d{6}(_\d+)?)?\.DBF)");
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(folder, missing)) {
        const std::string name = entry.path().filename().string();
        if (!std::regex_match(name, monthOrKept)) {
            problems.push_back("a stray file in PROFIT: " + name);
            continue;
        }
        const auto read = DbfFile<RV435MM>::readAll(entry.path(), RV435MM_file);
        if (!read) {
            problems.push_back(name + " cannot be read: " + read.message());
            continue;
        }
        for (const RV435MM& row : *read)
            ++rows[documentOf(row.TDOC.str(), std::stol(row.SERIE.str()), std::stol(row.DOCUMENTO.str()))];
    }
}

std::vector<std::string> profitProblems()
{
    std::vector<std::string> problems;
    std::map<std::string, int> inFiles;
    readProfitFiles(hostPath(".\\PROFIT"), inFiles, problems);
    std::error_code missing;
    for (const auto& round : std::filesystem::directory_iterator(hostPath(Archive), missing))
        readProfitFiles(round.path(), inFiles, problems);
    File<CabMov> cab;
    if (Status opened = cab.open(); !opened)
        return { "CabMov does not open: " + opened.message };
    cab.set("CabMov01");
    while (cab.next()) {
        const std::string document = documentOf(cab.rec.DOCCOD.str(), cab.rec.SERIE, cab.rec.NUMERO);
        const int times = inFiles.contains(document) ? inFiles[document] : 0;
        const bool marked = cab.rec.SISCONT_TRANSFERIDO.view() == "SI";
        if (times != 1 || !marked)
            problems.push_back(document + " is in " + std::to_string(times) + " file(s) and "
                + (marked ? "marked" : "not marked") + " sent");
        inFiles.erase(document);
    }
    for (const auto& [document, times] : inFiles)
        problems.push_back(document + " is in " + std::to_string(times) + " file(s) but in no header");
    return problems;
}

// Runs the export to its end, waiting while a run the store has not yet seen die still holds it.
std::vector<std::string> exportToTheEnd()
{
    const auto givenUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        const ProfitExport sent = sales::exportToProfit(MarchFile, wholeMarch());
        if (sent.failure.empty())
            return {};
        if (sent.failure != sales::ProfitRunInUse || std::chrono::steady_clock::now() > givenUp)
            return { "the next run failed: " + sent.failure };
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// ---------------------------------------------------------------------------------------------------
// Two clerks at once

constexpr int SalesPerRound = 300;

std::filesystem::path outcomeOf(const std::filesystem::path& folder, std::uint64_t child)
{
    return folder / ("profit-run-" + std::to_string(child) + ".txt");
}

// Where the parent says that the next round's runs are made to meet: the first waits, once it has read
// the documents, until the second has tried; the second tries only then.
std::filesystem::path meetingOf(const std::filesystem::path& folder)
{
    return folder / "profit-runs-meet";
}

// Waits until `path` exists. The limit is only against a run gone wrong: the other clerk's process may
// take long to start on a busy machine, and a clerk who stopped waiting would run before the meeting.
void waitFor(const std::filesystem::path& path)
{
    const auto givenUp = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    while (!std::filesystem::exists(path) && std::chrono::steady_clock::now() < givenUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// The child: one press of EXPORTAR; what it came to in its file, and exit 0 unless a run that was not
// refused failed.
[[noreturn]] void exportOnce(const CrashChild& child)
{
    StockTestStore store(child.store);
    ProfitRequest request = wholeMarch();
    const std::filesystem::path atScan = child.store / "profit-run-read";
    if (std::filesystem::exists(meetingOf(child.store))) {
        if (child.seed == 0)
            request.reached = [&](sales::ProfitStep step) {
                if (step != sales::ProfitStep::Scanned)
                    return;
                std::ofstream { atScan };
                waitFor(outcomeOf(child.store, 1));
            };
        else
            waitFor(atScan);
    }
    const ProfitExport sent = sales::exportToProfit(MarchFile, request);
    std::ofstream(outcomeOf(child.store, child.seed)) << sent.failure;
    std::_Exit(sent.failure.empty() || sent.failure == sales::ProfitRunInUse ? 0 : 1);
}

// Puts the files of the rounds before away from the month's file, so that round `round` starts without
// one.
void archiveProfitFiles(int round)
{
    const std::filesystem::path archive = hostPath(Archive) / std::to_string(round);
    std::filesystem::create_directories(archive);
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(hostPath(".\\PROFIT"), missing))
        std::filesystem::rename(entry.path(), archive / entry.path().filename());
}

// Every other round the two runs are made to meet, so that the second clerk is told for certain; in
// the others they race as they come. Half the rounds start without a month's file.
TEST(ProfitExportRace, TwoRunsAtOnceSendEveryDocumentOnceAndTheSecondClerkIsTold)
{
    if (auto child = crashChild())
        exportOnce(*child);

    StockTestStore store;
    int refusals = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const bool meet = round % 2 == 1;
        addSales(1 + round * SalesPerRound, SalesPerRound);
        if (round % 4 < 2)
            archiveProfitFiles(round);
        std::filesystem::remove(store.folder() / "profit-run-read");
        for (std::uint64_t child = 0; child < 2; ++child)
            std::filesystem::remove(outcomeOf(store.folder(), child));
        meet ? void(std::ofstream { meetingOf(store.folder()) })
             : void(std::filesystem::remove(meetingOf(store.folder())));

        ASSERT_EQ(runChildrenToTheEnd(store.folder(), 2), std::vector<std::string> {});
        std::vector<std::string> failures;
        for (std::uint64_t child = 0; child < 2; ++child) {
            std::ifstream in(outcomeOf(store.folder(), child));
            failures.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char> {});
            refusals += failures.back().empty() ? 0 : 1;
        }
        if (meet)
            EXPECT_EQ(failures, (std::vector<std::string> { "", sales::ProfitRunInUse }));
        else
            EXPECT_TRUE(failures[0].empty() || failures[1].empty());
        ASSERT_EQ(profitProblems(), std::vector<std::string> {});
    }
    std::printf("%d of 40 runs found another under way\n", refusals);
}

// ---------------------------------------------------------------------------------------------------
// Kill -9

constexpr int Steps = static_cast<int>(sales::ProfitStep::InPlace) + 1;
// The ways a child dies, one a round in turn: at each step of a run; at a moment the parent chooses;
// and while a run puts in place the file of a run stopped just after its commit.
constexpr int AtAMomentOfItsOwn = Steps;
constexpr int WhileMendingAStoppedRun = Steps + 1;
constexpr int Ways = Steps + 2;

// The round a child is in, counted in a file beside the store.
int nextRound(const std::filesystem::path& folder)
{
    const std::filesystem::path counter = folder / "profit-kill-round";
    int round = 0;
    std::ifstream(counter) >> round;
    std::ofstream(counter) << round + 1;
    return round;
}

[[noreturn]] void dieHere(const CrashChild& child)
{
    child.ready();
    std::raise(SIGKILL);
    std::_Exit(4);
}

// What stops a run of the child as a kill would, but leaves the child alive.
struct StoppedAfterTheCommit { };

// A run that stops right after its commit, leaving its file under the pending name for the next run.
void exportStoppedAfterTheCommit(Long first)
{
    addSales(first, 5);
    ProfitRequest request = wholeMarch();
    request.reached = [](sales::ProfitStep step) {
        if (step == sales::ProfitStep::Committed)
            throw StoppedAfterTheCommit {};
    };
    try {
        sales::exportToProfit(MarchFile, request);
    } catch (const StoppedAfterTheCommit&) {
    }
}

// The child: adds sales and exports, again and again, until it dies as its round says.
[[noreturn]] void exportUntilKilled(const CrashChild& child)
{
    StockTestStore store(child.store);
    const int round = nextRound(child.store);
    const int way = round % Ways;
    Long first = 1'000'000 + round * 1000;
    ProfitRequest request = wholeMarch();
    if (way == AtAMomentOfItsOwn) {
        child.ready();
    } else if (way == WhileMendingAStoppedRun) {
        exportStoppedAfterTheCommit(first);
        first += 5;
        request.reached = [&](sales::ProfitStep step) {
            if (step == sales::ProfitStep::PreviousKept || step == sales::ProfitStep::InPlace)
                dieHere(child);
        };
    } else {
        request.reached = [&](sales::ProfitStep step) {
            if (static_cast<int>(step) == way)
                dieHere(child);
        };
    }
    for (;; first += 5) {
        addSales(first, 5);
        request.time = clockNow();
        sales::exportToProfit(MarchFile, request);
    }
}

TEST(ProfitExportCrash, AfterAKillAtAnyStepTheNextRunLeavesEveryDocumentInPROFITOnce)
{
    if (auto child = crashChild())
        exportUntilKilled(*child);

    StockTestStore store;
    addSales(1, 20);
    CrashRounds rounds;
    rounds.rounds = 30;
    rounds.longestLifeMs = 100;
    rounds.nextRun = exportToTheEnd;
    rounds.checks.push_back(profitProblems);
    EXPECT_EQ(runCrashRounds(store.folder(), rounds), std::vector<std::string> {});
}

} // namespace
} // namespace vlm::test
