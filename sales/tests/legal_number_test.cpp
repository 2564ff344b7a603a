#include "dictionary/engine/transaction.h"
#include "sales/documents/first_print.h"
#include "sales/tests/support/sale_print_data.h"
#include "shell/app/tools/document_tools.h"
#include "warehouse/documents/tests/support/crash_harness.h"
#include "warehouse/documents/typed_header.h"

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

// Each type and series also carries paper an older version printed under the numbers just below its
// counter, without a record of taking them; the first drafts of each still show those numbers.
constexpr Long OldPapers = 6;

int drafts()
{
    return Processes * printsPerProcess();
}

// The movement of a type and series' old paper `j`, after every draft.
Long oldPaperNromov(std::size_t kind, Long j)
{
    return FirstNromov + drafts() + static_cast<Long>(kind) * OldPapers + j;
}

Long oldPaperNumber(std::size_t kind, Long j)
{
    return firstNumber(kind) - OldPapers + j;
}

// The type and series of document `i` of the race: the drafts take them in turn, the old paper by kind.
std::size_t kindOf(int i, const Kinds& kinds)
{
    return i < drafts() ? static_cast<std::size_t>(i) % kinds.size()
                        : static_cast<std::size_t>((i - drafts()) / OldPapers);
}

void addOldPaper(warehouse::StockFiles& files, const Kinds& kinds)
{
    Transaction tx({ &files.cab, &files.det });
    ASSERT_TRUE(tx.started());
    for (std::size_t k = 0; k < kinds.size(); ++k)
        for (Long j = 0; j < OldPapers; ++j) {
            CabMov h = header(oldPaperNromov(k, j), toStdDate(2019, 3, 1), "SALIDA", codes::Venta, sale::Warehouse,
                kinds[k].first, oldPaperNumber(k, j));
            h.SERIE = kinds[k].second;
            h.IMPRESO = "SI";
            addHeader(files, h);
            files.det.rec = line(h, sale::Articles[0], 1, 10);
            ASSERT_TRUE(files.det.add());
        }
    files.cab.set("CabMov01");
    while (files.cab.next())
        if (files.cab.rec.NROMOV < FirstNromov + static_cast<Long>(kinds.size()) * OldPapers) {
            const Long draft = files.cab.rec.NROMOV - FirstNromov;
            const std::size_t k = static_cast<std::size_t>(draft) % kinds.size();
            files.cab.rec.NUMERO = oldPaperNumber(k, draft / static_cast<Long>(kinds.size()));
            ASSERT_TRUE(files.cab.put());
        }
    ASSERT_TRUE(tx.commit());
}

// Opens old paper again as a clerk would, by "Habilitar Documentos" or by typing its printed mark back
// to "NO" in the record editor, trying again while another station holds the files.
bool reopenOldPaper(warehouse::StockFiles& files, Long nromov, bool byTheTools)
{
    for (int attempt = 0; attempt < 30; ++attempt) {
        if (byTheTools) {
            const Long mine[] = { nromov };
            if (tools::reopenDocuments(files.cab, mine).written == 1)
                return true;
            continue;
        }
        files.cab.clear();
        files.cab.rec.NROMOV = nromov;
        if (!files.cab.get("CabMov01"))
            continue;
        const LinkSnapshot snapshot = RISNAP(files.cab);
        files.cab.rec.IMPRESO = "NO";
        if (warehouse::writeHeaderAsTyped(files.cab, [&] { return RIUPDATE(files.cab, snapshot); }).done())
            return true;
    }
    return false;
}

// The child: prints its share of the documents, every `Processes`-th from its own, the old paper
// among them opened again first, then ends with 0 when every print was done.
[[noreturn]] void printShare(const CrashChild& child, const Kinds& kinds)
{
    StockTestStore store(child.store);
    warehouse::StockFiles files;
    files.codes = testCodes();
    if (!files.open())
        std::_Exit(2);
    const int total = drafts() + static_cast<int>(kinds.size()) * OldPapers;
    int failures = 0;
    for (int i = static_cast<int>(child.seed); i < total; i += Processes) {
        const bool factura = std::string_view(kinds[kindOf(i, kinds)].first) == "FA";
        if (i >= drafts() && !reopenOldPaper(files, FirstNromov + i, i % 2 == 0)) {
            std::fprintf(stderr, "old paper %d was not opened again\n", i);
            ++failures;
            continue;
        }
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
// under the one number they peeked but the first few, which still show the numbers of paper an older
// version printed; that paper is opened again and printed in the same race. Afterwards every type and
// series has given each of its numbers to exactly one printed document, and the old paper still carries
// its own.
void raceOfPrints(const Kinds& kinds)
{
    if (auto child = crashChild())
        printShare(*child, kinds);

    StockTestStore store;
    store.addWarehouses();
    const int total = drafts();
    {
        warehouse::StockFiles files;
        files.codes = testCodes();
        ASSERT_TRUE(files.open());
        for (std::size_t k = 0; k < kinds.size(); ++k)
            addNumbering(kinds[k].first, kinds[k].second, firstNumber(k));
        addPrintableDocuments(files, FirstNromov, total, kinds);
        addOldPaper(files, kinds);
        files.close();
    }
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(runChildrenToTheEnd(store.folder(), Processes), std::vector<std::string> {});
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    if (std::getenv("VELMOR_PRINTS_PER_PROCESS"))
        std::printf("%d x %d prints: %.0f prints/s\n", Processes, printsPerProcess(), total / took.count());
    File<CabMov> cab;
    ASSERT_TRUE(cab.open());
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        EXPECT_EQ(legalNumberProblems(kinds[k].first, kinds[k].second, firstNumber(k) - OldPapers),
            std::vector<std::string> {});
        for (Long j = 0; j < OldPapers; ++j) {
            cab.rec.NROMOV = oldPaperNromov(k, j);
            ASSERT_TRUE(cab.get("CabMov01"));
            EXPECT_EQ(cab.rec.NUMERO, oldPaperNumber(k, j)) << "old paper " << cab.rec.NROMOV;
            EXPECT_EQ(cab.rec.IMPRESO, "SI") << "old paper " << cab.rec.NROMOV;
        }
    }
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
