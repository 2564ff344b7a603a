/*
 * Prints the purchase register from its work file with a scripted kit and compares the resulting
 * page cell by cell. The fixture sets up a store with the purchase documents and the company's
 * name and tax number; fillMarch() turns those documents into work rows, and pagesOf() runs the
 * report and hands back the page it displayed. The report reads the work file and not the
 * documents, so a test that skips fillMarch() has nothing to print.
 */
#include "dictionary/engine/file.h"
#include "dictionary/globals.h"
#include "purchases/purchase_register.h"
#include "purchases/reports/repreg_compras.h"
#include "register_documents.h"
#include "shell/support/report/report_session.h"
#include "shell/support/tests/report_test_support.h"

#include <gtest/gtest.h>
#include <memory>

namespace vlm::test {
namespace {

using Rows = std::vector<std::vector<std::string>>;

class RegisterReport : public ::testing::Test {
protected:
    // The store comes first because addAll() writes into it. The company's name and tax number are
    // globals that head the page.
    void SetUp() override
    {
        store_ = std::make_unique<StockTestStore>();
        RegisterDocuments::addAll();
        Gd_CFG_Empresa = "COMERCIAL ANDINA S.A.";
        Gd_CFG_RUC = "20100000001";
    }
    // The globals outlive the fixture, so they are emptied here to keep the company out of later
    // tests.
    void TearDown() override
    {
        Gd_CFG_Empresa = "";
        Gd_CFG_RUC = "";
        store_.reset();
    }

    // The work file as the register window fills it for March.
    static void fillMarch()
    {
        File<RepRegCV> work;
        ASSERT_TRUE(work.open());
        // Chosen by document date, which leaves out the factura without one: six rows remain. An
        // error text is checked before the rows are used.
        const auto rows = purchases::purchaseRegisterRows(
            purchases::RegisterDate::Document, RegisterDocuments::March1, RegisterDocuments::March31);
        ASSERT_EQ(rows.error, "");
        for (const auto& row : rows.rows) {
            work.rec = purchases::registerWorkRow(row);
            ASSERT_TRUE(work.add());
        }
    }
    // Expects one run with no warnings. If nothing was displayed it returns an empty document, so
    // the caller's page count fails instead of the test reading a page that is not there.
    PageDocument pagesOf(purchases::REPREG_COMPRAS& job)
    {
        ScriptedKit kit;
        RecordingFrame frame;
        EXPECT_EQ(runReport(job, frame, kit), 1);
        EXPECT_TRUE(frame.warnings.empty());
        return kit.displayed.empty() ? PageDocument {} : std::move(kit.displayed.front());
    }

private:
    std::unique_ptr<StockTestStore> store_;
};

// The credit note counts as negative, so it cancels the first factura: 20.00 + 100.00 + 345.60 -
// 100.00 + 1.00 = 366.60. The annulled boleta shows 59.00 in its own row, yet the BV total stays
// 0.00.
TEST_F(RegisterReport, ListsTheRowsByDateWithEveryTaxNumberAndTotalsTheDocumentsNotAnnulled)
{
    fillMarch();
    purchases::REPREG_COMPRAS job({ RegisterDocuments::March1, RegisterDocuments::March31 });
    const PageDocument document = pagesOf(job);
    ASSERT_EQ(document.pageCount(), 1);
    EXPECT_EQ(document.pages[0].rows(),
        (Rows {
            { "COMERCIAL ANDINA S.A.", "PAGINA :    1" },
            { "RUC Nº", "20100000001" },
            { "REGISTRO DE COMPRAS" },
            { "DESDE : 01/03/2024     HASTA : 31/03/2024" },
            { "FECHA", "DOCUMENTO", "RUC", "RAZON SOCIAL", "BIOG", "BIOE", "IGV", "BV", "TOTAL" },
            { "01/03/2024", "TK", "012", "0000007", "", "", "          20.00", "           5.00", "           3.60",
                "           0.00", "          28.60" },
            { "05/03/2024", "FA", "001", "0001001", "20123456789", "FERRETERÍA PEÑA S.A.C.", "         100.00",
                "           0.00", "          18.00", "           0.00", "         118.00" },
            { "10/03/2024", "FA", "001", "0001002", "20987654321", "IMPORTADORA SUR E.I.R.L.", "         345.60",
                "           0.00", "          62.21", "           0.00", "         407.81" },
            { "15/03/2024", "NC", "001", "0001003", "20123456789", "FERRETERÍA PEÑA S.A.C.", "        -100.00",
                "           0.00", "         -18.00", "           0.00", "        -118.00" },
            // An annulled document shows its supplier's tax number, its amounts, and counts in no total.
            { "20/03/2024", "BV", "001", "0001004", "20987654321", "ANULADO", "           0.00", "           0.00",
                "           0.00", "          59.00", "          59.00" },
            { "31/03/2024", "ND", "001", "0001007", "20123456789", "FERRETERÍA PEÑA S.A.C.", "           1.00",
                "           0.00", "           0.18", "           0.00", "           1.18" },
            { "TOTALES S/.", "         366.60", "           5.00", "          65.99", "           0.00",
                "         437.59" },
        }));
}

// SetUp has added the documents, but none is put in the work file. The report must then display no
// page, and without a warning.
TEST_F(RegisterReport, AnEmptyRegisterShowsNothing)
{
    File<RepRegCV> work;
    ASSERT_TRUE(work.open());
    purchases::REPREG_COMPRAS job({ 0, 0 });
    ScriptedKit kit;
    RecordingFrame frame;
    runReport(job, frame, kit);
    EXPECT_TRUE(kit.displayed.empty());
    EXPECT_TRUE(frame.warnings.empty());
}

} // namespace
} // namespace vlm::test
