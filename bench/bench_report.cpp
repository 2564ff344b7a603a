// Times a master list report of 100,000 contacts (the active clients' list: the view, a zone read per
// contact, four lines of ten formatted fields each, page headers) against reading the same records
// without printing them. The goal: the report costs at most three times the reading.
//
//   cmake --build build --target bench_report && build/bench/bench_report

#include "dictionary/engine/file.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/file_names.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/zona.h"
#include "masters/reports/contact_list_report.h"
#include "shell/support/report/key_order_view.h"
#include "shell/support/report/report_frame.h"
#include "shell/support/report/report_kit.h"
#include "shell/support/report/report_session.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <stdexcept>
#include <string>

namespace vlm::bench {
namespace {

constexpr int Contacts = 100000;
constexpr int Zones = 40;
constexpr double Goal = 3.0;

void require(const Status& status, const char* what)
{
    if (!status)
        throw std::runtime_error(std::string(what) + ": " + status.message);
}

// A data folder of its own with 40 zones and 100,000 active clients, every tenth naming a zone that
// does not exist (printed blank).
class ContactStore {
public:
    ContactStore()
    {
        std::random_device rd;
        folder_ = std::filesystem::temp_directory_path() / ("velmor-bench-report-" + std::to_string(rd()));
        std::filesystem::create_directories(folder_);
        pathSettings().currentFolder = folder_;
        Gd_File_Red_Contacto = "Contacto.tps";
        Gd_File_Red_Zona = "Zona.tps";
        fill();
    }
    ~ContactStore()
    {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

private:
    static void fill()
    {
        File<Zona> zon;
        require(zon.open(), "Zona");
        for (Long z = 1; z <= Zones; ++z) {
            zon.rec.ZONCOD = z;
            zon.rec.ZONNOM = "ZONA " + std::to_string(z);
            require(zon.add(), "Zona add");
        }
        File<Contacto> con;
        require(con.open(), "Contacto");
        require(con.stream(), "Contacto stream");
        for (Long c = 1; c <= Contacts; ++c) {
            con.clear();
            const std::string n = std::to_string(c);
            con.rec.CONCOD = c;
            con.rec.CONTIPO = "CLIENTE";
            con.rec.ESTADO = "ACTIVO";
            // Names in an order of their own, unlike the codes.
            con.rec.CONRAZ = "CLIENTE " + std::to_string((c * 7919) % 1000003) + " S.A.C.";
            con.rec.CONRUC = std::to_string(20000000000LL + c);
            con.rec.CONDIR = "AV. LOS PROCERES " + n + ", LIMA";
            con.rec.ZONCOD = c % 10 == 0 ? Zones + 1 : c % Zones + 1;
            con.rec.CONTEL = "01-" + n;
            con.rec.CONCEL = "9" + n;
            con.rec.CONFAX = "01-9" + n;
            con.rec.CONPER = "SR. CONTACTO " + n;
            con.rec.CONMAIL = "ventas" + n + "@cliente.pe";
            require(con.add(), "Contacto add");
        }
        require(con.flush(), "Contacto flush");
    }

    std::filesystem::path folder_;
};

class OpeningFrame : public ReportFrame {
public:
    void warning(int number, const Status& error, std::string_view file) override
    {
        throw std::runtime_error(
            "warning " + std::to_string(number) + " on " + std::string(file) + ": " + error.message);
    }
    bool openFile(FileHandle& file) override { return file.open().isOk(); }
};

// Options answered at once, no window; keeps the number of pages to check the run.
class CountingKit : public ReportKit {
public:
    std::optional<PrintOptions> askPrintOptions(const PrintOptions& initial) override { return initial; }
    void openProgress() override { }
    void showProgress(int, const std::string&) override { }
    bool cancelRequested() override { return false; }
    void closeProgress() override { }
    void display(PageDocument pages) override { pageCount = pages.pageCount(); }
    void print(const PageDocument&, const PrintOptions&) override { }

    int pageCount = 0;
};

// Reading what the report reads: the same view (order and filter) and each contact's zone.
long readContacts(bool withZones)
{
    masters::ContactListReport selection(masters::REPCLIENTES_ACTIVOS);
    File<Contacto> con;
    File<Zona> zon;
    require(con.open(), "Contacto");
    require(zon.open(), "Zona");
    KeyOrderView<Contacto> view(con, "Contac02", [&](const Contacto& c) { return selection.selects(c); });
    require(view.open(), "view");
    long read = 0;
    while (view.next()) {
        if (withZones) {
            zon.rec.ZONCOD = con.rec.ZONCOD;
            if (!zon.get("Zona01"))
                zon.clear();
            benchmark::DoNotOptimize(zon.rec.ZONNOM);
        }
        benchmark::DoNotOptimize(con.rec.CONRAZ);
        ++read;
    }
    return read;
}

void countRecords(benchmark::State& state, long records)
{
    if (records != Contacts)
        state.SkipWithError(("read " + std::to_string(records) + " records").c_str());
    state.counters["records/s"]
        = benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsIterationInvariantRate);
}

void readWithZones(benchmark::State& state)
{
    long records = 0;
    for (auto _ : state)
        records = readContacts(true);
    countRecords(state, records);
}

void readContactsOnly(benchmark::State& state)
{
    long records = 0;
    for (auto _ : state)
        records = readContacts(false);
    countRecords(state, records);
}

void printReport(benchmark::State& state)
{
    long records = 0;
    int pages = 0;
    for (auto _ : state) {
        masters::ContactListReport job(masters::REPCLIENTES_ACTIVOS);
        OpeningFrame frame;
        CountingKit kit;
        if (runReport(job, frame, kit) != 1)
            state.SkipWithError("the report did not complete");
        pages = kit.pageCount;
        records = Contacts;
    }
    state.counters["pages"] = pages;
    countRecords(state, records);
}

// The console report, then the report's time against each way of reading.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs)
            if (!run.error_occurred)
                seconds_[run.run_name.function_name] = run.GetAdjustedRealTime();
    }

    bool printSummary(std::ostream& out) const
    {
        const auto report = seconds_.find("report/print");
        const auto read = seconds_.find("read/contacts+zones");
        const auto contacts = seconds_.find("read/contacts");
        if (report == seconds_.end() || read == seconds_.end()) {
            out << "bench_report: a side is missing, no ratio\n";
            return false;
        }
        const double ratio = report->second / read->second;
        out << "\nreport / reading the same records (contacts and zones): " << ratio << " (goal <= " << Goal << ")\n";
        if (contacts != seconds_.end())
            out << "report / reading the contacts alone:                    " << report->second / contacts->second
                << "\n";
        return ratio <= Goal;
    }

private:
    std::map<std::string, double> seconds_;
};

} // namespace
} // namespace vlm::bench

int main(int argc, char** argv)
{
    using namespace vlm::bench;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    try {
        ContactStore store;
        benchmark::RegisterBenchmark("read/contacts", readContactsOnly)->Unit(benchmark::kMillisecond)->Iterations(3);
        benchmark::RegisterBenchmark("read/contacts+zones", readWithZones)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark("report/print", printReport)->Unit(benchmark::kMillisecond)->Iterations(3);
        SummaryReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        const bool met = reporter.printSummary(std::cout);
        benchmark::Shutdown();
        return met ? 0 : 2;
    } catch (const std::exception& e) {
        std::cerr << "bench_report: " << e.what() << "\n";
        return 1;
    }
}
