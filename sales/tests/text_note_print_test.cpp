#include "dictionary/globals.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/zona.h"
#include "dictionary/tests/support/source_folder.h"
#include "sale_fixture.h"
#include "sales/documents/note_amounts.h"
#include "sales/documents/reports/sale_print.h"
#include "sales/documents/typed_sale.h"
#include "sales/tests/support/credit_note_data.h"
#include "sales/tests/support/sale_print_data.h"
#include "shell/support/report/report_session.h"
#include "shell/support/tests/page_golden.h"
#include "shell/support/tests/printed_faces.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/report_test_support.h"

#include <algorithm>

namespace vlm::test {
namespace {

// Credit notes by text of client 5 (zone "NORTE"), dated 25 March 2024, correcting factura 1-3401; the
// notes of series 1 stand at number 45.
class TextNotePrintTest : public SaleFixture {
protected:
    void SetUp() override
    {
        SaleFixture::SetUp();
        addNumbering("NC", 1, 45);
        addPrintedClient();
    }

public:
    // A note of `taxed` and `exempt` at 19 % whose text has `lines` lines.
    Long newNote(Real taxed, Real exempt, int lines)
    {
        const Long nromov = newBoleta();
        editHeader(nromov, [&](CabMov& h) {
            sales::primeTextNote(h, sales::TypedSaleSettings::configured(), toStdDate(2024, 3, 25), 45);
            h.NROMOV = nromov;
            h.PIGV = 19;
            h.CONCOD = 5;
            h.REFSER = 1;
            h.REFNUM = 3401;
            h.BI = taxed;
            h.BIOE = exempt;
            std::string text;
            for (int n = 1; n <= lines; ++n)
                text += "LINEA " + std::to_string(n) + " DEL CONCEPTO\n";
            h.Observacion = text;
            sales::noteAmounts(h);
        });
        return nromov;
    }
    std::optional<PageDocument> print(Long nromov)
    {
        sales::SalePrintJob job(sales::PRINT_NC_TEXTO, nromov);
        RecordingFrame frame;
        ScriptedKit kit;
        runReport(job, frame, kit);
        EXPECT_TRUE(frame.warnings.empty());
        if (kit.displayed.empty())
            return std::nullopt;
        return kit.displayed.front();
    }

    QuestionRecorder questions;
};

// The stationery shows the first eight lines of the text, the amounts as typed and worked out at OK, and the
// number of the note's own series, taken once.
TEST_F(TextNotePrintTest, ANoteByTextPrintsItsFirstEightLinesWordsAndAmountsOnce)
{
    addReceivable(900, 5, 3401, 1000);
    const Long nromov = newNote(100, 20, 10);
    const auto document = print(nromov);
    ASSERT_TRUE(document);
    expectGoldenPages(*document, vlm::testing::sourceFolder(VELMOR_GOLDEN) / "text_note_ten_lines" / "pages.txt");
    const Page& page = document->pages.front();
    for (const char* text : { "CIENTO TREINTA Y NUEVE CON 00/100 NUEVOS SOLES", "MARZO", "NORTE", "20123456789",
             "139.00", "19.00", "100.00", "20.00", "0000045", "0003401" })
        EXPECT_TRUE(page.contains(text)) << text;
    std::string noteText;
    for (const std::string& text : page.texts())
        if (text.starts_with("LINEA 1 "))
            noteText = text;
    EXPECT_TRUE(noteText.ends_with("LINEA 8 DEL CONCEPTO")) << noteText;
    EXPECT_EQ(std::count(noteText.begin(), noteText.end(), '\n'), 7);
    EXPECT_EQ(counterOf("NC", 1), 46);
    const CabMov stored = headerOf(nromov);
    EXPECT_EQ(stored.IMPRESO, "SI");
    EXPECT_DOUBLE_EQ(stored.TOTAL, 139);
    // Applied once, under the number it took: one line of the note on the factura's receivable.
    const std::vector<DCtaCte> applied = paymentLinesOf(900);
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0].NUMERO.str(), "001-000045");
    EXPECT_DOUBLE_EQ(applied[0].AMORTIZA, 139);
    EXPECT_DOUBLE_EQ(receivableOf(900).SALDO, 861);
    EXPECT_TRUE(questions.told.empty());

    EXPECT_FALSE(print(nromov));
    ASSERT_EQ(questions.told.size(), 1u);
    EXPECT_EQ(questions.told[0].text, "     DOCUMENTO IMPRESO || ");
    EXPECT_EQ(counterOf("NC", 1), 46);
    EXPECT_EQ(paymentLinesOf(900).size(), 1u);
    EXPECT_EQ(receivableProblems(), std::vector<std::string> {});
}

} // namespace
} // namespace vlm::test
