#include "credit_note_fixture.h"
#include "dictionary/tests/support/source_folder.h"
#include "sales/documents/reports/credit_note_print.h"
#include "shell/support/report/report_session.h"
#include "shell/support/tests/page_golden.h"
#include "shell/support/tests/printed_faces.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/report_test_support.h"

namespace vlm::test {
namespace {

// Notes of client 5 dated 5 March 2024 against its invoice 1-123, on the credit-note paper.
class CreditNotePrintTest : public CreditNoteTest {
protected:
    void SetUp() override
    {
        CreditNoteTest::SetUp();
        addPrintMasters();
    }

public:
    // Prints as the browse's button does: the document shown, none when nothing was printed.
    std::optional<PageDocument> printPaper(Long nromov)
    {
        sales::CreditNotePrintJob job(sales::PRINT_NC_ITEMS, nromov);
        RecordingFrame frame;
        ScriptedKit kit;
        runReport(job, frame, kit);
        EXPECT_TRUE(frame.warnings.empty());
        if (kit.displayed.empty())
            return std::nullopt;
        return kit.displayed.front();
    }
    std::filesystem::path golden(const char* name)
    {
        return vlm::testing::sourceFolder(VELMOR_GOLDEN) / name / "pages.txt";
    }

    QuestionRecorder questions;
};

TEST_F(CreditNotePrintTest, ANoteOfThreeLinesPrintsUnderItsNewNumberAndIsAppliedOnce)
{
    const Long note = newNote({ 20 });
    ASSERT_TRUE(add(note, 1, 1, 118, sale::Articles[1]).done());
    ASSERT_TRUE(add(note, 2, 1, 29.50, sale::Articles[2]).done());
    editHeader(note, [](CabMov& h) { h.TOTAL = 999; });

    const auto document = printPaper(note);
    ASSERT_TRUE(document);
    expectGoldenPages(*document, golden("credit_note_three_lines"));
    const Page& page = document->pages.front();
    for (const char* text : { "MARZO", "0000045", "SUB TOTAL :", "150.00", "197.00", "COMERCIAL LOS ANDES S.A.",
             "CIENTO NOVENTA Y SIETE CON 00/100 NUEVOS SOLES" })
        EXPECT_TRUE(page.contains(text)) << text;
    EXPECT_EQ(headerOf(note).IMPRESO, "SI");
    EXPECT_DOUBLE_EQ(headerOf(note).TOTAL, 197);
    EXPECT_EQ(counterOf("NC", 1), FirstNoteNumber + 1);
    expectAccount(197, 3, 1);
    EXPECT_TRUE(questions.told.empty());

    EXPECT_FALSE(printPaper(note));
    ASSERT_EQ(questions.told.size(), 1u);
    EXPECT_EQ(questions.told[0].caption, "¡ E R R O R !");
    EXPECT_EQ(questions.told[0].text, "     DOCUMENTO IMPRESO || ");
    expectAccount(197, 3, 1);
}

// The note's outer join with its lines gives one empty line: the note is still marked, numbered and
// applied with its 0.00.
TEST_F(CreditNotePrintTest, ANoteWithoutLinesPrintsOneEmptyLine)
{
    const Long note = newNote({});
    const auto document = printPaper(note);
    ASSERT_TRUE(document);
    expectGoldenPages(*document, golden("credit_note_without_lines"));
    EXPECT_EQ(headerOf(note).IMPRESO, "SI");
    EXPECT_EQ(headerOf(note).NUMERO, FirstNoteNumber);
    expectAccount(0, 200, 1);
}

// Refusals come before anything is written; a note whose receivable is missing prints, and the user
// is told afterwards that nothing was taken off.
TEST_F(CreditNotePrintTest, WhatThePrintRefusesAndWhatItTells)
{
    const Long unpriced = newNote({ 20, 0 });
    EXPECT_FALSE(printPaper(unpriced));
    ASSERT_EQ(questions.told.size(), 1u);
    EXPECT_EQ(questions.told[0].caption, "¡ A D V E R T E N C I A !");
    EXPECT_EQ(questions.told[0].text, "   FALTA PRECIO EN : ARTICULO 8");
    EXPECT_EQ(headerOf(unpriced).IMPRESO, "NO");
    EXPECT_EQ(counterOf("NC", 1), FirstNoteNumber);

    const Long orphan = newNote({ 15 }, 777);
    ASSERT_TRUE(printPaper(orphan));
    ASSERT_EQ(questions.told.size(), 2u);
    EXPECT_EQ(questions.told[1].caption, "CTA CTE");
    EXPECT_EQ(questions.told[1].text, " NO EXISTE LA CTA CTE DE FA 1-777 PARA EL CLIENTE 5: LA NOTA NO SE APLICO ||");
    EXPECT_EQ(headerOf(orphan).IMPRESO, "SI");
    expectAccount(0, 200, 0);
}

} // namespace
} // namespace vlm::test
