/*
 * Prints a debit note through the report session and compares the page with a stored one, then
 * prints it again to see the refusal. The fixture builds a store with one numbering and one
 * client, and the job runs against a recording frame and a scripted kit, so no window or printer
 * is needed. The first print must come before the second, since it sets the mark and takes the
 * number that the later checks rely on.
 */
#include "dictionary/tests/support/source_folder.h"
#include "sales/documents/reports/debit_note_print.h"
#include "sales/documents/reports/sale_print.h"
#include "sales/tests/support/debit_note_data.h"
#include "shell/support/report/report_session.h"
#include "shell/support/tests/page_golden.h"
#include "shell/support/tests/printed_faces.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/report_test_support.h"

#include <memory>

namespace vlm::test {
namespace {

// A debit note of client 5 (zone "NORTE") dated 5 March 2024, adding to the factura 1-123.
class DebitNotePrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store_ = std::make_unique<StockTestStore>();
        files_.codes = testCodes();
        ASSERT_TRUE(files_.open());
        addNumbering("ND", 1, 40);
        addPrintedClient();
    }
    void TearDown() override
    {
        // The handles are closed before the store they point into goes away.
        files_.close();
        store_.reset();
    }

public:
    Long newNote(const char* text)
    {
        // Movement 7 with a taxed base of 100, an exempt 20 and client 5: 18 % of 100 is 18, so
        // the total is 138.
        CabMov note = debitNote(7, toStdDate(2024, 3, 5), 100, 20, 5);
        note.Observacion = text;
        addHeader(files_, note);
        return note.NROMOV;
    }
    // Prints as the list's button does: the document shown, none when nothing was printed.
    std::optional<PageDocument> print(Long nromov)
    {
        sales::SalePrintJob job(sales::PRINT_ND, nromov);
        RecordingFrame frame;
        ScriptedKit kit;
        runReport(job, frame, kit);
        // Checked on refused prints as well: a refusal is told as a notice and must leave no
        // warning in the frame.
        EXPECT_TRUE(frame.warnings.empty());
        if (kit.displayed.empty())
            return std::nullopt;
        return kit.displayed.front();
    }

    QuestionRecorder questions;

private:
    std::unique_ptr<StockTestStore> store_;
    warehouse::StockFiles files_;
};

TEST_F(DebitNotePrintTest, TheNotePrintsItsConceptWordsAndAmountsUnderTheNumberItTakes)
{
    const char* typed = "INTERESES POR PAGO FUERA DE PLAZO\nDE LA FACTURA 001-0000123";
    const Long nromov = newNote(typed);
    const auto document = print(nromov);
    ASSERT_TRUE(document);
    expectGoldenPages(*document, vlm::testing::sourceFolder(VELMOR_GOLDEN) / "debit_note_concept" / "pages.txt");
    ASSERT_EQ(document->pageCount(), 1);
    const Page& page = document->pages.front();
    // The number 40 from the counter and the factura's 123 are padded to seven digits, and the
    // total 138 is also spelled out in words.
    for (const char* text : { "05", "MARZO", "2024", "0000040", "0000123", "COMERCIAL LOS ANDES S.A.", "NORTE",
             "20123456789", typed, "CIENTO TREINTA Y OCHO CON 00/100 NUEVOS SOLES", "EXONERADO :", "20.00",
             "SUB TOTAL :", "100.00", "18.00", "18.00", "TOTAL :", "138.00" })
        EXPECT_TRUE(page.contains(text)) << text;
    EXPECT_TRUE(accountOf(nromov));

    // The second print shows no page and takes no number: the counter went from 40 to 41 at the
    // first print and stays there.
    EXPECT_FALSE(print(nromov));
    ASSERT_EQ(questions.told.size(), 1u);
    EXPECT_EQ(questions.told[0].text, "     DOCUMENTO IMPRESO || ");
    EXPECT_EQ(counterOf("ND", 1), 41);
}

} // namespace
} // namespace vlm::test
