// Only a number that is the document's own leaves the program: PROFIT, the SISCONT sales journal and the
// sales register over boletas printed and drafts mixed, before and after the drafts' prints.

#include "dictionary/dbase/dbf_file.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/regvta.h"
#include "dictionary/records/repregcv.h"
#include "dictionary/work_file_run.h"
#include "sale_fixture.h"
#include "sales/admin/own_numbers.h"
#include "sales/admin/profit_export.h"
#include "sales/admin/sales_journal.h"
#include "sales/admin/sales_register.h"
#include "sales/documents/first_print.h"
#include "sales/documents/note_reference.h"
#include "sales/tests/support/sale_print_data.h"
#include "shell/app/tools/document_tools.h"
#include "warehouse/documents/typed_header.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>

namespace vlm::test {
namespace {

const std::string MarchFile = ".\\PROFIT\\RV43503.DBF";
constexpr StdDate March31 = toStdDate(2024, 3, 31);

// A document as paper names it: "BV 001-150".
std::string paperName(std::string_view doccod, Long serie, Long numero)
{
    std::string series = std::to_string(serie);
    series.insert(0, series.size() < 3 ? 3 - series.size() : 0, '0');
    return std::string(clip(doccod)) + " " + series + "-" + std::to_string(numero);
}
std::string paperName(const CabMov& h)
{
    return paperName(h.DOCCOD.view(), h.SERIE, h.NUMERO);
}
template <class Row> std::string paperNameOfColumns(const Row& doc, const Row& serie, const Row& numero)
{
    return paperName(doc, std::stol(std::string(serie)), std::stol(std::string(numero)));
}

// Each document's type, series and number as an output writes them, with how many rows carry it.
using Numbers = std::map<std::string, int>;

// What one run of each output took: the numbers and how many drafts it left out, in its words. PROFIT's
// rows are counted over every file of its folder: those of this run and of the runs before it.
struct Runs {
    Numbers profit;
    std::size_t profitUnprinted = 0;
    Numbers journal;
    std::size_t journalUnprinted = 0;
    std::string journalNote;
    Numbers notesJournal; // the journal of sales and credit notes
    Numbers registerRows; // the table the print program prints the register from
    std::string registerNote;
    Numbers registerExport; // "Exportar Ventas a Excel"
    Numbers registerReport; // the printed register's work file
};

// Boletas of series 1, whose counter stands at 150, over the stocked boleta warehouse.
class DraftExportTest : public SaleFixture {
protected:
    void SetUp() override
    {
        SaleFixture::SetUp();
        addNumbering("BV", 1, 150);
        for (Long article : sale::Articles)
            storeRecord<Articulo>([article](Articulo& r) {
                r.ARTCOD = article;
                r.ARTNOM = "ARTÍCULO ÑANDÚ " + std::to_string(article);
            });
        std::filesystem::remove_all(hostPath(".\\PROFIT"));
    }

    // A boleta of one line dated the `day`th of March, showing the number its form peeked.
    Long draft(int day)
    {
        const Long nromov = newBoleta(day);
        EXPECT_TRUE(add(nromov, 2, 1, 5.90).done());
        return nromov;
    }
    Long draftOn(StdDate day) { return draft(static_cast<int>(day - Day1) + 1); }
    // Prints the document and answers what the clerk was told at its print.
    std::string print(Long nromov)
    {
        const warehouse::PrintStart start = sales::FirstPrint(files.stock, nromov, sales::BoletaPrint, {});
        EXPECT_TRUE(start.printable()) << start.result.refusal << start.result.status.message;
        return start.notice;
    }
    std::string numberOf(Long nromov)
    {
        const CabMov h = headerOf(nromov);
        return "001-" + std::to_string(h.NUMERO);
    }

    // The outputs of dates `from` to `to` as a run at `time` of the day `to` writes them.
    Runs runAll(StdDate from, StdDate to, StdTime time)
    {
        Runs runs;
        const sales::ProfitExport sent = sales::exportToProfit(MarchFile, { from, to, 1, to, time, nullptr, nullptr });
        EXPECT_EQ(sent.failure, "");
        runs.profitUnprinted = sent.unprinted;
        for (const auto& entry : std::filesystem::directory_iterator(hostPath(".\\PROFIT"))) {
            auto rows = DbfFile<RV435MM>::readAll(entry.path(), RV435MM_file);
            EXPECT_TRUE(rows) << rows.message();
            for (const RV435MM& row : rows ? *rows : std::vector<RV435MM> {})
                ++runs.profit[paperNameOfColumns(row.TDOC.view(), row.SERIE.view(), row.DOCUMENTO.view())];
        }

        const auto journal = [&](const sales::SalesJournal& kind, Numbers& numbers, std::size_t* unprinted) {
            std::vector<CabMov> booked;
            EXPECT_TRUE(sales::journalHeaders(kind, from, to, booked, nullptr, unprinted));
            for (const CabMov& h : booked)
                ++numbers[paperName(h)];
        };
        journal(sales::SalesOnlyJournal, runs.journal, &runs.journalUnprinted);
        journal(sales::SalesAndNotesJournal, runs.notesJournal, nullptr);
        const std::filesystem::path journalPath = hostPath(sales::SalesOnlyJournal.fileName);
        EXPECT_EQ(sales::exportSalesJournal(sales::SalesOnlyJournal, {}, from, to, journalPath, &runs.journalNote), "");

        const auto table
            = [&](const sales::RegisterTableOptions& options, const char* name, Numbers& numbers, std::string* note) {
                  const std::filesystem::path path = hostPath(std::string(".\\EXCEL\\") + name);
                  EXPECT_EQ(sales::exportSalesRegister(path, from, to, options, note), "");
                  auto rows = DbfFile<REGVTA>::readAll(path, REGVTA_file);
                  EXPECT_TRUE(rows) << rows.message();
                  for (const REGVTA& row : rows ? *rows : std::vector<REGVTA> {})
                      if (!clip(row.DOC.view()).empty()) // the closing row of totals names no document
                          ++numbers[paperNameOfColumns(row.DOC.view(), row.SERIE.view(), row.NUMERO.view())];
              };
        table(sales::RegisterForPrintProgram, "REGVTA.DBF", runs.registerRows, &runs.registerNote);
        table(sales::ExportByDocument, "VENTAS.DBF", runs.registerExport, nullptr);

        File<RepRegCV> work;
        WorkFileRun run({ &work });
        EXPECT_TRUE(sales::fillSalesRegisterWorkFile(run, work, from, to));
        work.clear();
        work.setAtPrefix("KeyFecha", 0, PrefixEdge::BeforeFirst);
        while (work.next())
            ++runs.registerReport[paperName(work.rec.DOCCOD.view(), work.rec.SERIE, work.rec.NUMERO)];
        return runs;
    }
    Runs runAll(StdTime time) { return runAll(toStdDate(2024, 3, 1), March31, time); }
};

// Two drafts show the number they peeked, a third was closed by "Cerrar Documentos": none leaves the
// program, none is marked, and each run says how many stayed. Printed, they go in the next run under
// the numbers their paper carries: every number of the month once in PROFIT's files, the journal and the
// register.
TEST_F(DraftExportTest, DraftsWaitForTheirPrintAndEveryNumberLeavesOnceAsItsPaperCarriesIt)
{
    const Long printed = draft(2);
    print(printed);
    ASSERT_EQ(numberOf(printed), "001-150");
    const Long first = draft(3);
    const Long second = draft(3);
    const Long closed = draft(9);
    for (Long n : { first, second, closed })
        ASSERT_EQ(numberOf(n), "001-151");
    ASSERT_TRUE(tools::closeDocuments(files.stock.cab, toStdDate(2024, 3, 9), toStdDate(2024, 3, 9)).complete());
    ASSERT_EQ(headerOf(closed).IMPRESO, "SI");

    const Runs before = runAll(toStdTime(10, 0, 0));
    const Numbers onlyThePrinted { { "BV 001-150", 1 } };
    EXPECT_EQ(before.profit, onlyThePrinted);
    EXPECT_EQ(before.profitUnprinted, 3u);
    EXPECT_EQ(before.journal, onlyThePrinted);
    EXPECT_EQ(before.journalUnprinted, 3u);
    EXPECT_EQ(before.journalNote, "3 documentos sin imprimir no se exportaron");
    EXPECT_EQ(before.registerRows, onlyThePrinted);
    EXPECT_EQ(before.registerNote, "3 documentos sin imprimir no se exportaron");
    for (Long n : { first, second, closed })
        EXPECT_NE(headerOf(n).SISCONT_TRANSFERIDO, "SI") << n;

    print(second);
    print(first);
    const Long mine[] = { closed };
    ASSERT_EQ(tools::reopenDocuments(files.stock.cab, mine).written, 1);
    print(closed);
    EXPECT_EQ(numberOf(second), "001-151");
    EXPECT_EQ(numberOf(first), "001-152");
    EXPECT_EQ(numberOf(closed), "001-153");

    const Runs after = runAll(toStdTime(11, 0, 0));
    const Numbers everyNumberOnce { { "BV 001-150", 1 }, { "BV 001-151", 1 }, { "BV 001-152", 1 },
        { "BV 001-153", 1 } };
    EXPECT_EQ(after.profit, everyNumberOnce);
    EXPECT_EQ(after.profitUnprinted, 0u);
    EXPECT_EQ(after.journal, everyNumberOnce);
    EXPECT_EQ(after.journalUnprinted, 0u);
    EXPECT_EQ(after.journalNote, "");
    EXPECT_EQ(after.registerRows, everyNumberOnce);
    EXPECT_EQ(after.registerNote, "");
    for (Long n : { printed, first, second, closed })
        EXPECT_EQ(headerOf(n).SISCONT_TRANSFERIDO, "SI") << n;
}

// Every door a legal number passes, each walked in a month of its own: after the door, and after the
// prints that follow it, PROFIT (over all its runs), both SISCONT sales journals and the register's three
// outputs hold every document that has paper once, under the number its paper carries, and nothing
// without paper.
TEST_F(DraftExportTest, EveryDoorLeavesEachPaperOnceUnderItsNumberInEveryOutput)
{
    addNumbering("BV", 2, 30);
    StdDate from = 0;
    StdDate to = 0;
    Numbers papers;
    int runsMade = 0;
    const auto check = [&](const std::string& when) {
        SCOPED_TRACE(when);
        ++runsMade;
        const Runs runs = runAll(from, to, toStdTime(8 + runsMade / 60, runsMade % 60, 0));
        EXPECT_EQ(runs.profit, papers);
        EXPECT_EQ(runs.journal, papers);
        EXPECT_EQ(runs.notesJournal, papers);
        EXPECT_EQ(runs.registerRows, papers);
        EXPECT_EQ(runs.registerExport, papers);
        EXPECT_EQ(runs.registerReport, papers);
    };
    const auto day = [&](int n) { return from + n - 1; };
    // Prints the document, keeps the name its paper carries, and answers it.
    const auto printed = [&](Long nromov) {
        print(nromov);
        const std::string name = paperName(headerOf(nromov));
        papers[name] = 1;
        return name;
    };
    const auto typed = [&](Long nromov, const std::function<void(CabMov&)>& edit) {
        File<CabMov>& cab = files.stock.cab;
        headerOf(nromov);
        const LinkSnapshot snapshot = RISNAP(cab);
        edit(cab.rec);
        return warehouse::writeHeaderAsTyped(cab, [&] { return RIUPDATE(cab, snapshot); });
    };
    const auto typedDone = [&](Long nromov, const std::function<void(CabMov&)>& edit) {
        const IntegrityResult written = typed(nromov, edit);
        EXPECT_TRUE(written.done()) << written.subject << written.status.message;
    };
    const auto reopened = [&](Long nromov) {
        const Long mine[] = { nromov };
        EXPECT_EQ(tools::reopenDocuments(files.stock.cab, mine).written, 1);
    };
    const auto closed = [&](StdDate d) { EXPECT_TRUE(tools::closeDocuments(files.stock.cab, d, d).complete()); };
    const auto refusedNaming = [&](const IntegrityResult& written, const std::string& paper) {
        EXPECT_EQ(written.outcome, IntegrityOutcome::Refused);
        EXPECT_NE(written.subject.find(paper), std::string::npos) << written.subject;
    };

    struct Door {
        const char* name;
        std::function<void()> walk;
    };
    const Door doors[] = {
        { "IMPRESO typed SI on a draft, typed back NO",
            [&] {
                const Long shown = draftOn(day(2));
                typedDone(shown, [](CabMov& h) { h.IMPRESO = "SI"; });
                check("closed in the record editor");
                printed(draftOn(day(3)));
                typedDone(shown, [](CabMov& h) { h.IMPRESO = "NO"; });
                printed(shown);
                check("both printed");
            } },
        { "IMPRESO typed SI on a draft, opened by Habilitar Documentos",
            [&] {
                const Long shown = draftOn(day(2));
                typedDone(shown, [](CabMov& h) { h.IMPRESO = "SI"; });
                printed(draftOn(day(3)));
                check("closed in the record editor, another printed");
                reopened(shown);
                printed(shown);
                check("both printed");
            } },
        { "IMPRESO typed NO on paper",
            [&] {
                const Long paper = draftOn(day(2));
                printed(paper);
                typedDone(paper, [](CabMov& h) { h.IMPRESO = "NO"; });
                check("opened in the record editor");
                printed(draftOn(day(3)));
                printed(paper);
                check("printed again");
            } },
        { "NUMERO typed over paper",
            [&] {
                const Long paper = draftOn(day(2));
                const std::string name = printed(paper);
                refusedNaming(typed(paper, [](CabMov& h) { h.NUMERO = 777; }), name);
                refusedNaming(typed(paper,
                                  [](CabMov& h) {
                                      h.IMPRESO = "NO";
                                      h.NUMERO = 777;
                                  }),
                    name);
                check("refused");
                // Opened again and typed over by a writer that knows nothing of the register.
                reopened(paper);
                editHeader(paper, [](CabMov& h) { h.NUMERO = 777; });
                check("typed over by another writer");
                EXPECT_EQ(printed(paper), name);
                check("printed again");
            } },
        { "SERIE typed over paper",
            [&] {
                const Long paper = draftOn(day(2));
                const std::string name = printed(paper);
                refusedNaming(typed(paper, [](CabMov& h) { h.SERIE = 2; }), name);
                check("refused");
                typedDone(paper, [](CabMov& h) { h.IMPRESO = "NO"; });
                EXPECT_EQ(printed(paper), name);
                check("printed again");
            } },
        { "NUMERO typed on a draft",
            [&] {
                const Long shown = draftOn(day(2));
                typedDone(shown, [](CabMov& h) { h.NUMERO = 777; });
                check("typed");
                printed(shown);
                check("printed");
            } },
        { "SERIE typed on a draft",
            [&] {
                const Long shown = draftOn(day(2));
                typedDone(shown, [](CabMov& h) { h.SERIE = 2; });
                check("typed");
                EXPECT_EQ(printed(shown), "BV 002-30");
                check("printed");
            } },
        { "NROMOV typed on paper sent to PROFIT",
            [&] {
                const Long paper = draftOn(day(2));
                const std::string name = printed(paper);
                // A movement deleted after its print leaves its number's row behind: no header takes it.
                const Long gone = draftOn(day(4));
                papers.erase(printed(gone));
                const Long deleted[] = { gone };
                EXPECT_EQ(tools::deleteMovements(files.stock.cab, files.stock.det, deleted).written, 1);
                check("sent");
                const IntegrityResult onto = typed(paper, [gone](CabMov& h) { h.NROMOV = gone; });
                EXPECT_EQ(onto.outcome, IntegrityOutcome::Refused) << onto.subject;
                const Long moved = paper + 1000;
                typedDone(paper, [moved](CabMov& h) { h.NROMOV = moved; });
                reopened(moved);
                EXPECT_EQ(printed(moved), name);
                printed(draftOn(day(3)));
                check("printed again, another printed after it");
            } },
        { "Cerrar Documentos on a draft, Habilitar Documentos",
            [&] {
                const Long shown = draftOn(day(2));
                closed(day(2));
                check("closed");
                printed(draftOn(day(3)));
                reopened(shown);
                printed(shown);
                check("printed");
            } },
        { "an other sale closed and opened again",
            [&] {
                const Long sale = newBoleta(static_cast<int>(day(4) - Day1) + 1);
                editHeader(sale, [](CabMov& h) {
                    h.TIPMOV = "";
                    h.DOCCOD = "FA";
                    h.NUMERO = 9001;
                    h.BIOG = h.BI = h.SUBTOT = 100;
                    h.IGV = 18;
                    h.TOTAL = 118;
                });
                papers[paperName(headerOf(sale))] = 1;
                check("typed from its paper");
                closed(day(4));
                check("closed");
                reopened(sale);
                check("opened again");
            } },
        { "a credit note against a draft",
            [&] {
                const Long shown = draftOn(day(2));
                CabMov note = headerOf(shown);
                note.NROMOV = 0;
                note.DOCCOD = "NC";
                note.REFCOD = "BV";
                note.REFSER = 1;
                note.REFNUM = headerOf(shown).NUMERO;
                File<CabMov> refs;
                ASSERT_TRUE(refs.open());
                const std::string refused = sales::draftReferenceRefusal(refs, note);
                EXPECT_NE(refused.find(paperName("BV", 1, note.REFNUM)), std::string::npos) << refused;
                printed(draftOn(day(3)));
                printed(shown);
                check("both printed");
                for (Long n : { note.REFNUM, headerOf(shown).NUMERO }) {
                    note.REFNUM = n;
                    EXPECT_EQ(sales::draftReferenceRefusal(refs, note), "") << n;
                }
            } },
        { "a print after its month's run",
            [&] {
                printed(draftOn(day(10)));
                const Long late = draftOn(day(20));
                check("the month sent, the draft left out");
                const std::string notice = print(late);
                papers[paperName(headerOf(late))] = 1;
                EXPECT_NE(notice.find(paperName(headerOf(late))), std::string::npos) << notice;
                EXPECT_NE(notice.find("EXPORTE AL PROFIT DESDE EL"), std::string::npos) << notice;
                const StdDate month = from;
                const StdDate lastDay = to;
                // The next month's run leaves it to its own month's files.
                from = toStdDate(std::chrono::year_month_day(fromStdDate(month)) + std::chrono::months { 1 });
                to = toStdDate(std::chrono::year_month_day(fromStdDate(from)) + std::chrono::months { 1 }) - 1;
                const Numbers sentBefore = papers;
                papers.clear();
                ++runsMade;
                const Runs next = runAll(from, to, toStdTime(9, runsMade % 60, 0));
                EXPECT_EQ(next.journal, papers);
                EXPECT_EQ(next.registerRows, papers);
                papers = sentBefore;
                papers.erase(paperName(headerOf(late)));
                EXPECT_EQ(next.profit, papers);
                papers[paperName(headerOf(late))] = 1;
                from = month;
                to = lastDay;
                check("its month run again");
            } },
    };
    std::chrono::year_month_day month { std::chrono::year { 2024 }, std::chrono::April, std::chrono::day { 1 } };
    for (const Door& door : doors) {
        SCOPED_TRACE(door.name);
        from = toStdDate(month);
        to = toStdDate(month + std::chrono::months { 1 }) - 1;
        papers.clear();
        std::filesystem::remove_all(hostPath(".\\PROFIT"));
        door.walk();
        month += std::chrono::months { 2 };
    }
}

// The closing message counts the drafts in the clerk's words; none, nothing is said.
TEST(UnprintedLeftOut, TheClosingSentenceCountsTheDrafts)
{
    EXPECT_EQ(sales::unprintedLeftOut(0), "");
    EXPECT_EQ(sales::unprintedLeftOut(2), "2 documentos sin imprimir no se exportaron");
    EXPECT_EQ(sales::withUnprintedLeftOut(2, "NOTA"), "2 documentos sin imprimir no se exportaron|NOTA");
    EXPECT_EQ(sales::withUnprintedLeftOut(0, "NOTA"), "NOTA");
}

} // namespace
} // namespace vlm::test
