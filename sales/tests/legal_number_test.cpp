#include "sales/documents/first_print.h"
#include "sales/tests/support/sale_print_data.h"
#include "warehouse/documents/tests/support/crash_harness.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace vlm::test {
namespace {

using Kinds = std::vector<std::pair<const char*, Long>>;

constexpr int Processes = 4;
constexpr Long FirstNromov = 1;

// Each process prints 250 documents; VELMOR_PRINTS_PER_PROCESS asks for more (the bench script).
int printsPerProcess()
{
    const char* wanted = std::getenv("VELMOR_PRINTS_PER_PROCESS");
    return wanted ? std::atoi(wanted) : 250;
}

// Where each type and series starts counting.
Long firstNumber(std::size_t kind)
{
    return 100 + 10'000 * static_cast<Long>(kind);
}

// The child: prints its share of the documents, every `Processes`-th from its own, then ends with 0
// when every print was done.
[[noreturn]] void printShare(const CrashChild& child, const Kinds& kinds)
{
    StockTestStore store(child.store);
    warehouse::StockFiles files;
    files.codes = testCodes();
    if (!files.open())
        std::_Exit(2);
    const int total = Processes * printsPerProcess();
    int failures = 0;
    for (int i = static_cast<int>(child.seed); i < total; i += Processes) {
        const bool factura = std::string_view(kinds[static_cast<std::size_t>(i) % kinds.size()].first) == "FA";
        // Told that another station holds the files, a clerk prints again: so does the child, and the race still
        // has to give every number once.
        warehouse::PrintStart start;
        for (int attempt = 0; attempt < 30; ++attempt) {
            start = sales::FirstPrint(files, FirstNromov + i, factura ? sales::FacturaPrint : sales::BoletaPrint);
            if (start.result.status.code != ErrorCode::FileLocked)
                break;
        }
        if (!start.printable()) {
            std::fprintf(
                stderr, "print of %d: %s%s\n", i, start.result.status.message.c_str(), start.result.refusal.c_str());
            ++failures;
        }
    }
    files.close();
    std::_Exit(failures == 0 ? 0 : 1);
}

// Processes racing to print documents of the given types and series, those of a series all entered
// under the one number they peeked: afterwards every type and series has given each of its numbers to exactly one
// printed document.
void raceOfPrints(const Kinds& kinds)
{
    if (auto child = crashChild())
        printShare(*child, kinds);

    StockTestStore store;
    store.addWarehouses();
    const int total = Processes * printsPerProcess();
    {
        warehouse::StockFiles files;
        files.codes = testCodes();
        ASSERT_TRUE(files.open());
        for (std::size_t k = 0; k < kinds.size(); ++k)
            addNumbering(kinds[k].first, kinds[k].second, firstNumber(k));
        addPrintableDocuments(files, FirstNromov, total, kinds);
        files.close();
    }
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(runChildrenToTheEnd(store.folder(), Processes), std::vector<std::string> {});
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    if (std::getenv("VELMOR_PRINTS_PER_PROCESS"))
        std::printf("%d x %d prints: %.0f prints/s\n", Processes, printsPerProcess(), total / took.count());
    for (std::size_t k = 0; k < kinds.size(); ++k)
        EXPECT_EQ(legalNumberProblems(kinds[k].first, kinds[k].second, firstNumber(k)), std::vector<std::string> {});
}

TEST(LegalNumbers, ProcessesPrintingOneSeriesGiveEveryNumberOnceAndSkipNone)
{
    raceOfPrints({ { "BV", 1 } });
}

TEST(LegalNumbers, BoletasOfTwoSeriesAndFacturasPrintedTogetherKeepThreeSeparateRuns)
{
    raceOfPrints({ { "BV", 1 }, { "BV", 2 }, { "FA", 1 } });
}

} // namespace
} // namespace vlm::test
