// The PROFIT export under two processes and under kill -9, from two stations of one firm: whatever
// happens, PROFIT ends with every document of the month in exactly one file of either station (the
// month's file or one kept beside it), every document in a file is marked sent and every marked document
// is in a file, and nothing else is in either PROFIT folder.

#include "dictionary/all_files.h"
#include "dictionary/dbase/dbf_file.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/engine/process_identity.h"
#include "dictionary/engine/transaction.h"
#include "dictionary/records/profit_pendiente.h"
#include "dictionary/tests/support/lost_holder.h"
#include "sales/admin/profit_export.h"
#include "sales/admin/profit_month_file.h"
#include "sales/admin/profit_release.h"
#include "sales/admin/profit_run.h"
#include "sales/tests/support/renamed_host.h"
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
#include <unistd.h>

namespace vlm::test {
namespace {

using sales::ProfitExport;
using sales::ProfitRequest;

const std::string MarchFile = ".\\PROFIT\\RV43503.DBF";
constexpr int Stations = 2;

// A station's installation folder, and with it its own .\PROFIT, beside the store.
std::filesystem::path stationFolder(const std::filesystem::path& store, int station)
{
    return store / ("estacion-" + std::to_string(station));
}

// Works as station `station` (1 or 2) of the firm whose shared files are in the store's folder: they are
// reached through drive F, as every station of a firm reaches them, and its installation folder is its
// own.
void enterStation(const std::filesystem::path& store, int station)
{
    pathSettings().currentFolder = stationFolder(store, station);
    pathSettings().drives['F'] = store;
    for (const FileDecl* decl : allFiles())
        if (decl->place == FilePlace::SharedData && decl->nameVariable)
            *decl->nameVariable = "F:\\" + std::string(decl->label) + ".tps";
}

// Where a round that starts without a month's file puts the files of the rounds before, a folder a
// round and station: still PROFIT's, and counted, but no longer beside the month's file.
std::filesystem::path archiveOf(const std::filesystem::path& store)
{
    return store / "ARCHIVO_PROFIT";
}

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
        cab.rec.BIOG = cab.rec.SUBTOT = 100, cab.rec.IGV = 18, cab.rec.TOTAL = 118, cab.rec.IMPRESO = "SI";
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

std::vector<std::string> profitProblems(const std::filesystem::path& store)
{
    std::vector<std::string> problems;
    std::map<std::string, int> inFiles;
    for (int station = 1; station <= Stations; ++station)
        readProfitFiles(stationFolder(store, station) / "PROFIT", inFiles, problems);
    std::error_code missing;
    for (const auto& round : std::filesystem::recursive_directory_iterator(archiveOf(store), missing))
        if (round.is_directory() && round.path().filename().string().starts_with("estacion-"))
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

// One run that is not refused for a run under way, waiting while a run the store has not yet seen die
// still holds the installation.
ProfitExport exportOnceFree()
{
    const auto givenUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        ProfitExport sent = sales::exportToProfit(MarchFile, wholeMarch());
        if (sent.failure != sales::ProfitRunInUse || std::chrono::steady_clock::now() > givenUp)
            return sent;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Runs the export to its end as the station in force. A stopped run's file is never lost on the way, so
// no run has to send its documents again.
std::vector<std::string> exportToTheEnd()
{
    const std::string station = pathSettings().currentFolder.filename().string();
    const ProfitExport sent = exportOnceFree();
    if (!sent.failure.empty())
        return { "the next run of " + station + " failed: " + sent.failure };
    if (sent.note.find("YA NO ESTA EN LA CARPETA PROFIT") != std::string::npos)
        return { "the next run of " + station + " found no file of the stopped run: " + sent.note };
    return {};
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

// The child: one press of EXPORTAR at the station of its own seed; what it came to in its file, and exit
// 0 unless a run that was not refused failed.
[[noreturn]] void exportOnce(const CrashChild& child)
{
    StockTestStore store(child.store);
    enterStation(child.store, static_cast<int>(child.seed) + 1);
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

// Puts the files of the rounds before away from each station's month's file, so that round `round`
// starts without one.
void archiveProfitFiles(const std::filesystem::path& store, int round)
{
    for (int station = 1; station <= Stations; ++station) {
        const std::filesystem::path archive
            = archiveOf(store) / std::to_string(round) / stationFolder(store, station).filename();
        std::filesystem::create_directories(archive);
        std::error_code missing;
        for (const auto& entry : std::filesystem::directory_iterator(stationFolder(store, station) / "PROFIT", missing))
            std::filesystem::rename(entry.path(), archive / entry.path().filename());
    }
}

// Two clerks at two stations. Every other round the two runs are made to meet, so that the second
// clerk is told for certain; in the others they race as they come. Half the rounds start without a
// month's file.
TEST(ProfitExportRace, TwoRunsAtOnceSendEveryDocumentOnceAndTheSecondClerkIsTold)
{
    if (auto child = crashChild())
        exportOnce(*child);

    StockTestStore store;
    enterStation(store.folder(), 1);
    int refusals = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const bool meet = round % 2 == 1;
        addSales(1 + round * SalesPerRound, SalesPerRound);
        if (round % 4 < 2)
            archiveProfitFiles(store.folder(), round);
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
        ASSERT_EQ(profitProblems(store.folder()), std::vector<std::string> {});
    }
    std::printf("%d of 40 runs found another under way\n", refusals);
}

// ---------------------------------------------------------------------------------------------------
// Kill -9

constexpr int Steps = static_cast<int>(sales::ProfitStep::InPlace) + 1;
// The ways a child dies, one a round in turn: at each step of a run; at a moment the parent chooses;
// while a run puts in place the file of a run stopped just after its commit; just after its commit with
// its file back under the table writer's temporary name, as a power cut between the rename and the
// folder's sync would leave it; and just after its commit with every document it marked moved a day
// later by another process before the next run.
constexpr int AtAMomentOfItsOwn = Steps;
constexpr int WhileMendingAStoppedRun = Steps + 1;
constexpr int PendingRenameLost = Steps + 2;
constexpr int StoppedRunRedated = Steps + 3;
constexpr int Ways = Steps + 4;

// The ways that stop a run once its marks are committed, its file waiting at its station.
constexpr int AfterItsCommit[]
    = { static_cast<int>(sales::ProfitStep::Committed), static_cast<int>(sales::ProfitStep::PreviousKept),
          static_cast<int>(sales::ProfitStep::InPlace), PendingRenameLost, StoppedRunRedated };

std::filesystem::path roundCounter(const std::filesystem::path& folder)
{
    return folder / "profit-kill-round";
}

// The round a child is in, counted in a file beside the store.
int nextRound(const std::filesystem::path& folder)
{
    int round = 0;
    std::ifstream(roundCounter(folder)) >> round;
    std::ofstream(roundCounter(folder)) << round + 1;
    return round;
}

[[noreturn]] void dieHere(const CrashChild& child)
{
    child.ready();
    std::raise(SIGKILL);
    std::_Exit(4);
}

// The rename that gave the run's file its pending name undone: the file is back under the name the
// table writer gave it.
void losePendingRename(const ProfitRequest& request)
{
    const std::filesystem::path pending = hostPath(sales::pendingProfitName(MarchFile, request.day, request.time));
    std::filesystem::path temporary = pending;
    temporary += "." + std::to_string(::getpid()) + "-0.tmp";
    std::filesystem::rename(pending, temporary);
}

// Every document the run marked moved to the next day through a handle of its own, as another station
// would move them after the run's commit.
void redateWhatItMarked(const CrashChild& child, const ProfitRequest& request)
{
    File<CabMov> cab;
    if (!cab.open())
        child.giveUp("CabMov does not open");
    std::vector<Long> marked;
    cab.set("CabMov01");
    while (cab.next())
        if (cab.rec.SISCONT_FECHA == request.day && cab.rec.SISCONT_HORA == request.time)
            marked.push_back(cab.rec.NROMOV);
    Transaction tx({ &cab });
    for (Long nromov : marked) {
        cab.clear();
        cab.rec.NROMOV = nromov;
        if (!cab.get("CabMov01"))
            child.giveUp("a marked document is gone");
        cab.rec.FECHA += 1;
        if (!cab.put())
            child.giveUp("a marked document cannot be moved");
    }
    if (marked.empty() || !tx.commit())
        child.giveUp("the run's documents were not moved");
}

// Makes the child's run die as its way says.
void dieAsItsWaySays(const CrashChild& child, ProfitRequest& request, int way)
{
    request.reached = [&child, &request, way](sales::ProfitStep step) {
        if (way == PendingRenameLost && step == sales::ProfitStep::FileWritten)
            losePendingRename(request);
        if (way == StoppedRunRedated && step == sales::ProfitStep::Committed)
            redateWhatItMarked(child, request);
        const int diesAt = way < Steps ? way : static_cast<int>(sales::ProfitStep::Committed);
        if (static_cast<int>(step) == diesAt)
            dieHere(child);
    };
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

// Adds sales and exports, again and again, until the child dies.
[[noreturn]] void exportUntilItDies(ProfitRequest& request, Long first)
{
    for (;; first += 5) {
        addSales(first, 5);
        request.time = clockNow();
        sales::exportToProfit(MarchFile, request);
    }
}

// The child, at station 1: adds sales and exports until it dies as its round says.
[[noreturn]] void exportUntilKilled(const CrashChild& child)
{
    StockTestStore store(child.store);
    enterStation(child.store, 1);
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
        dieAsItsWaySays(child, request, way);
    }
    exportUntilItDies(request, first);
}

// On a store with twenty sales, the test's child is killed `rounds` times; after each kill `nextRun`
// works on the store, and PROFIT is checked.
std::vector<std::string> killAndCheck(
    int rounds, const std::function<std::vector<std::string>(const std::filesystem::path&)>& nextRun)
{
    StockTestStore store;
    enterStation(store.folder(), 1);
    addSales(1, 20);
    CrashRounds kills;
    kills.rounds = rounds;
    kills.longestLifeMs = 100;
    kills.nextRun = [&] { return nextRun(store.folder()); };
    kills.checks.push_back([&] { return profitProblems(store.folder()); });
    return runCrashRounds(store.folder(), kills);
}

TEST(ProfitExportCrash, AfterAKillAtAnyStepTheNextRunLeavesEveryDocumentInPROFITOnce)
{
    if (auto child = crashChild())
        exportUntilKilled(*child);

    EXPECT_EQ(killAndCheck(3 * Ways, [](const std::filesystem::path&) { return exportToTheEnd(); }),
        std::vector<std::string> {});
}

// Station 1 killed at every step of its runs, its host then renamed: what the kill left in the store (the
// run it recorded as stopped and, on the server, the run hold of its dead process) names the host as it
// was called. Its next run knows them for its own by its machine id: never refused by its own hold or
// run, it finishes every run, and PROFIT holds every document once.
TEST(ProfitExportCrash, AStationKilledAndThenRenamedFinishesItsOwnRuns)
{
    if (auto child = crashChild())
        exportUntilKilled(*child);

    EXPECT_EQ(killAndCheck(Ways,
                  [](const std::filesystem::path&) {
                      if (!writeUnderFormerHostName("CAJA-ÑAÑA-ANTES"))
                          return std::vector<std::string> { "the store could not be written as the host left it" };
                      return exportToTheEnd();
                  }),
        std::vector<std::string> {});
}

// ---------------------------------------------------------------------------------------------------
// A station stopped after its commit, and another station

// The child, at station 1: dies after the commit of one of its runs, as its round says.
[[noreturn]] void stopAfterItsCommit(const CrashChild& child)
{
    StockTestStore store(child.store);
    enterStation(child.store, 1);
    const int round = nextRound(child.store);
    ProfitRequest request = wholeMarch();
    dieAsItsWaySays(child, request, AfterItsCommit[static_cast<std::size_t>(round) % std::size(AfterItsCommit)]);
    exportUntilItDies(request, 2'000'000 + round * 1000);
}

std::map<std::string, std::string> filesIn(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(folder, missing)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

// Station 2 sells and exports while station 1's run waits to be finished: refused, told which station
// must export again, writing and marking nothing. Then station 1 exports to the end, and station 2
// after it.
std::vector<std::string> theOtherStationThenItsOwn(const std::filesystem::path& store)
{
    enterStation(store, 2);
    int round = 0;
    std::ifstream(roundCounter(store)) >> round;
    const Long first = 3'000'000 + round * 100;
    addSales(first, 10);
    const auto before = filesIn(stationFolder(store, 2) / "PROFIT");
    const ProfitExport refused = exportOnceFree();
    std::vector<std::string> problems;
    if (refused.failure.empty())
        problems.push_back(
            "station 2 answered success over a stopped run, with " + std::to_string(refused.rows) + " row(s)");
    else if (refused.failure.find("EN LA ESTACION " + thisProcess().station + " ") == std::string::npos)
        problems.push_back("station 2 was not told which station must export again: " + refused.failure);
    if (filesIn(stationFolder(store, 2) / "PROFIT") != before)
        problems.push_back("station 2 wrote in its PROFIT folder though refused");
    for (Long n = first; n < first + 10; ++n)
        if (storedHeader(n).SISCONT_TRANSFERIDO == "SI")
            problems.push_back("station 2 marked movement " + std::to_string(n) + " though refused");
    for (int station : { 1, 2 }) {
        enterStation(store, station);
        for (std::string& problem : exportToTheEnd())
            problems.push_back(std::move(problem));
    }
    return problems;
}

// Station 1 is killed at each step after its commit, its file then waiting in its own PROFIT folder
// only (also under the writer's temporary name, also with its documents moved to another day). Station
// 2 never answers success over it; station 1's next run finishes it.
TEST(ProfitExportCrash, AStationStoppedAfterItsCommitIsFinishedByItselfAndRefusedToTheOthers)
{
    if (auto child = crashChild())
        stopAfterItsCommit(*child);

    EXPECT_EQ(killAndCheck(2 * static_cast<int>(std::size(AfterItsCommit)), theOtherStationThenItsOwn),
        std::vector<std::string> {});
}

// ---------------------------------------------------------------------------------------------------
// A station of another machine lost for good

struct RunStopped { };

// Station 1, on a machine of its own (host CAJA-ÑAÑA-1, another machine id), stopped after its commit
// and its machine was lost with its run's file and, on the server, with the run hold its process kept.
// Station 2 is told station 1's host and installation folder and to open Velmor there, and neither
// writes nor marks anything. A supervisor releases the run by the station's name and the run's stamp:
// its 20 documents go again and its file must never be taken into PROFIT. Then station 2 sends every
// document of the month once.
TEST(ProfitLostStation, IsNamedToTheOtherStationsUntilASupervisorReleasesItsRun)
{
    const std::string lost = "CAJA-ÑAÑA-1";
    StockTestStore store;
    enterStation(store.folder(), 1);
    addSales(1, 20);
    ProfitRequest stopped = wholeMarch();
    stopped.time = toStdTime(10, 0, 0);
    stopped.reached = [](sales::ProfitStep step) {
        if (step == sales::ProfitStep::Committed)
            throw RunStopped {};
    };
    EXPECT_THROW(sales::exportToProfit(MarchFile, stopped), RunStopped);
    File<ProfitPendiente> runs;
    ASSERT_TRUE(runs.open());
    runs.set();
    ASSERT_TRUE(runs.next());
    runs.rec.ESTACION = lost;
    runs.rec.LUGAR = lost + "/5d1e0c0ffee0c0ffee0c0ffee0c0ffee /srv/velmor/estacion-1/PROFIT";
    ASSERT_TRUE(runs.put());
    const bool onServer = leaveLostHolderOfAnotherMachine(runs.sharedConnection(), "PROFIT.run", lost);
    EXPECT_EQ(onServer, runs.sharedConnection()->onServer());

    enterStation(store.folder(), 2);
    addSales(101, 10);
    ProfitRequest next = wholeMarch();
    next.time = toStdTime(11, 0, 0);
    const ProfitExport refused = sales::exportToProfit(MarchFile, next);
    EXPECT_NE(refused.failure.find("ABRA VELMOR EN LA ESTACION " + lost + " (CARPETA /srv/velmor/estacion-1)"),
        std::string::npos)
        << refused.failure;
    EXPECT_EQ(refused.failure.find("EN CURSO"), std::string::npos) << refused.failure;
    for (Long n = 101; n <= 110; ++n)
        EXPECT_NE(storedHeader(n).SISCONT_TRANSFERIDO, "SI") << n;

    // Asked for another station: on the server the hold is the lost station's, which the refusal names as
    // the clerk knows it, never by the file the store locks.
    const std::string otherStation
        = sales::releaseStoppedProfitRun(MarchFile, "CAJA-2", stopped.day, stopped.time).failure;
    EXPECT_NE(otherStation, "");
    EXPECT_EQ(otherStation.find("PROFIT.run"), std::string::npos) << otherStation;
    if (onServer) {
        EXPECT_NE(otherStation.find("ES DE LA ESTACION " + lost
                      + ", QUE PERDIO LA CONEXION CON EL SERVIDOR, NO DE "
                        "LA ESTACION CAJA-2"),
            std::string::npos)
            << otherStation;
    }
    EXPECT_NE(sales::releaseStoppedProfitRun(MarchFile, lost, stopped.day, toStdTime(9, 0, 0)).failure, "");
    const sales::ProfitRelease released = sales::releaseStoppedProfitRun(MarchFile, lost, stopped.day, stopped.time);
    ASSERT_EQ(released.failure, "");
    EXPECT_EQ(released.unmarked, 20u);
    EXPECT_NE(released.told.find("SUS 20 DOCUMENTOS"), std::string::npos) << released.told;
    EXPECT_NE(released.told.find("NO LO INCORPORE AL PROFIT"), std::string::npos) << released.told;
    EXPECT_EQ(runs.records(), 0);
    {
        // Asked again while a connected station exports: the server's refusal says a run goes on.
        Status taken;
        const auto live = sales::ProfitRunHold::take(taken);
        ASSERT_TRUE(live) << taken.message;
        const std::string again = sales::releaseStoppedProfitRun(MarchFile, lost, stopped.day, stopped.time).failure;
        if (onServer)
            EXPECT_EQ(again, "NO SE LIBERO LA EXPORTACION AL PROFIT: " + std::string(sales::ProfitRunInUse));
        else
            EXPECT_NE(again, "");
    }

    next.time = toStdTime(12, 0, 0);
    const ProfitExport sent = sales::exportToProfit(MarchFile, next);
    ASSERT_EQ(sent.failure, "");
    EXPECT_EQ(sent.rows, 30u);
    // Station 1's machine is lost, and its folder with it: PROFIT holds every document once.
    std::filesystem::remove_all(stationFolder(store.folder(), 1) / "PROFIT");
    EXPECT_EQ(profitProblems(store.folder()), std::vector<std::string> {});

    // Another machine lost the server in the middle of a run that recorded nothing: named by its host.
    if (leaveLostHolderOfAnotherMachine(runs.sharedConnection(), "PROFIT.run", "CAJA-ÑAÑA-3")) {
        next.time = toStdTime(13, 0, 0);
        const std::string held = sales::exportToProfit(MarchFile, next).failure;
        EXPECT_NE(held.find("ABRA VELMOR EN LA ESTACION CAJA-ÑAÑA-3;"), std::string::npos) << held;
        EXPECT_EQ(held.find("PROFIT.run"), std::string::npos) << held;
    }
}

} // namespace
} // namespace vlm::test
