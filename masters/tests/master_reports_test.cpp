/*
 * Runs the line list and the contact lists against real files and compares the pages they hand to
 * the preview, text by text. The fixtures fill the files first; pagesOf then runs a report with a
 * scripted kit in place of the dialogs and returns the document it was shown. The tests compare
 * the rows of each page, so they depend on the order of the records, the page breaks and the
 * heading rows. Others cover a cancelled run, an empty selection, the record counts and the
 * registered names.
 */
#include "dictionary/engine/file_use.h"
#include "master_report_fixture.h"
#include "masters/procedures.h"
#include "masters/reports/contact_list_report.h"
#include "masters/reports/replineas.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/report/report_session.h"
#include "shell/support/tests/report_test_support.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace vlm::test {
namespace {

using masters::ContactList;
using masters::ContactListReport;
using masters::REPLINEAS;
using Rows = std::vector<std::vector<std::string>>;

class MasterReports : public MasterReportTest {
protected:
    // Runs a report to its preview and hands back what the preview was given.
    PageDocument pagesOf(ReportJob& job, int expectedResponse = 1)
    {
        // A new kit for each run, so the document returned is from this run and not an earlier
        // one.
        ScriptedKit kit;
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value.
        EXPECT_EQ(runReport(job, frame, kit), expectedResponse);
        EXPECT_TRUE(frame.warnings.empty());
        // With nothing displayed an empty document is returned, so a caller has to check for pages
        // before it indexes them.
        return kit.displayed.empty() ? PageDocument {} : std::move(kit.displayed.front());
    }

    RecordingFrame frame;
};

// The lines are added out of order, and "bebidas" must come between ACEITES and ZAPATOS. A plain
// comparison of bytes would put small letters after the capitals and list it last.
TEST_F(MasterReports, LinesListByNameWithTheirPicturesAndThePageNumber)
{
    addLine("003", "ZAPATOS", "ZAP", 12.5);
    addLine("001", "ACEITES", "ACE", 25);
    addLine("002", "bebidas", "BEB", 5.5);

    REPLINEAS job;
    const PageDocument document = pagesOf(job);

    ASSERT_EQ(document.pageCount(), 1);
    EXPECT_EQ(document.title, "Reporte de Lineas");
    EXPECT_EQ(document.pages[0].rows(),
        (Rows { { "Reporte de Lineas" }, { "Codigo", "Linea", "Abreviatura", "Utilidad" },
            { "001", "ACEITES", "ACE", "  25.00" }, { "002", "bebidas", "BEB", "   5.50" },
            { "003", "ZAPATOS", "ZAP", "  12.50" }, { "Página    1" } }));
    const auto& items = document.pages[0].items;
    // The box carries no text and does not show in the rows compared above, so it is looked for
    // among the placed items.
    EXPECT_TRUE(std::any_of(items.begin(), items.end(),
        [](const PlacedItem& i) { return i.kind == PlacedKind::Box && i.fill == 0xC0C0C0u; }));
    EXPECT_EQ(document.fonts.at(0).family, "Arial");
}

TEST_F(MasterReports, LinesBreakIntoPagesEachWithTitleHeadingsAndNumber)
{
    addNumberedLines(100);

    REPLINEAS job;
    const PageDocument document = pagesOf(job);

    // 47 lines of a fifth of an inch fit between the headings and the page number of an A4 sheet.
    ASSERT_EQ(document.pageCount(), 3);
    for (int p = 0; p < 3; ++p) {
        const Rows rows = document.pages[p].rows();
        EXPECT_EQ(rows.front(), (std::vector<std::string> { "Reporte de Lineas" }));
        EXPECT_EQ(rows[1].front(), "Codigo");
        EXPECT_EQ(rows.back(), (std::vector<std::string> { "Página    " + std::to_string(p + 1) }));
    }
    // Title and headings make two rows, then come 47 lines and the page number.
    EXPECT_EQ(document.pages[0].rows().size(), 2u + 47 + 1);
    EXPECT_EQ(document.pages[1].rows()[2], (std::vector<std::string> { "048", "LINEA 048", "", "   0.00" }));
    // 100 less two full pages of 47 leaves 6 lines.
    EXPECT_EQ(document.pages[2].rows().size(), 2u + 6 + 1);
}

class ContactReports : public MasterReports {
protected:
    // Each contact stands for a case: 2 has a blank state and a zone that does not exist, 5 has
    // its kind and state in small letters, and 3 and 6 are inactive. The base SetUp runs first
    // because it names the files the helpers open.
    void SetUp() override
    {
        MasterReports::SetUp();
        addZone(1, "LIMA CERCADO");
        addContacts({
            { 1, "CLIENTE", "Bodega Sol", "ACTIVO", 1 },
            { 2, "CLIENTE", "Zapateria Luna", "", 99 },
            { 3, "CLIENTE", "Comercial Norte", "DESACTIVO", 1 },
            { 4, "PROVEEDOR", "Distribuidora Andina", "ACTIVO", 1 },
            { 5, "cliente", "Minimarket Paz", "activo", 1 },
            { 6, "PROVEEDOR", "Importadora Sur", "DESACTIVO", 1 },
        });
    }

    // The company names listed, in order: the second text of each contact's first line.
    static std::vector<std::string> namesListed(const PageDocument& document)
    {
        // A contact's first line is told from the others by having four texts, the first a code of
        // four digits. The headings and the contact's other lines have fewer texts.
        std::vector<std::string> names;
        for (const auto& page : document.pages)
            for (const auto& row : page.rows())
                if (row.size() == 4 && row[0].size() == 4
                    && row[0].find_first_not_of("0123456789") == std::string::npos)
                    names.push_back(row[1]);
        return names;
    }
};

// The names are expected in alphabetical order, not by code: Comercial Norte is contact 3 and
// comes before Zapateria Luna, contact 2.
TEST_F(ContactReports, EachListTakesItsKindAndLeavesOutItsState)
{
    struct Case {
        const ContactList& list;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        // A blank state is in both client lists; kind and state compare letter for letter, as in the
        // supplier lists, so a client whose kind was typed in small letters is on neither.
        { masters::REPCLIENTES_ACTIVOS, { "Bodega Sol", "Zapateria Luna" } },
        { masters::REPCLIENTES_DESACTIVOS, { "Comercial Norte", "Zapateria Luna" } },
        { masters::REPPROVEEDORES, { "Distribuidora Andina" } },
    };
    for (const auto& c : cases) {
        ContactListReport job(c.list);
        const PageDocument document = pagesOf(job);
        EXPECT_EQ(document.title, c.list.title);
        EXPECT_EQ(namesListed(document), c.names) << c.list.procedure;
        ASSERT_FALSE(document.empty());
        EXPECT_EQ(document.pages[0].rows()[0], (std::vector<std::string> { "Página    1" }));
        EXPECT_EQ(document.pages[0].rows()[1], (std::vector<std::string> { std::string(c.list.title) }));
        EXPECT_EQ(document.pages[0].rows()[2],
            (std::vector<std::string> {
                "Codigo / Razon social / Direccion / Contacto", "RUC / Telefono / Celular / Fax / Mail" }));
    }
}

TEST_F(ContactReports, AContactPrintsFourLinesInTwoColumnsAndAMissingZoneBlank)
{
    ContactListReport job(masters::REPCLIENTES_ACTIVOS);
    const PageDocument document = pagesOf(job);

    const Rows rows = document.pages.at(0).rows();
    // Three heading rows (page number, title, column headings), then four rows for each of the two
    // contacts.
    ASSERT_EQ(rows.size(), 3u + 2 * 4);
    EXPECT_EQ(Rows(rows.begin() + 3, rows.begin() + 7),
        (Rows { { "0001", "Bodega Sol", "20100000001", "01-4440001" }, { "Dir Bodega Sol", "987650001" },
            { "LIMA CERCADO", "fax 1" }, { "Contacto 1", "c1@firma.pe" } }));
    // Its zone code names no zone: the zone line is blank, not the zone of the contact before it.
    EXPECT_EQ(Rows(rows.begin() + 7, rows.end()),
        (Rows { { "0002", "Zapateria Luna", "20100000002", "01-4440002" }, { "Dir Zapateria Luna", "987650002" },
            { "", "fax 2" }, { "Contacto 2", "c2@firma.pe" } }));
    EXPECT_TRUE(document.fonts.at(0).fixedPitch);
}

// The zones are read with the contacts when both files are in one folder; a zone file kept in a
// folder of its own is read contact by contact, and prints the same.
TEST_F(ContactReports, AZoneFileInAFolderOfItsOwnPrintsEachContactsZoneAlike)
{
    // The folder is made before addZone opens a file in it.
    std::filesystem::create_directories(pathSettings().currentFolder / "ZONAS");
    Gd_File_Red_Zona = "ZONAS\\Zona.tps";
    // Zone 1 is LIMA CERCADO in the file SetUp wrote and CALLAO in this one, so the printed name
    // tells which file was read.
    addZone(1, "CALLAO");

    ContactListReport job(masters::REPCLIENTES_ACTIVOS);
    const Rows rows = pagesOf(job).pages.at(0).rows();

    ASSERT_EQ(rows.size(), 3u + 2 * 4);
    // The zone is the third row of a contact: rows 3 to 6 belong to the first contact and 7 to 10
    // to the second, which makes them rows 5 and 9.
    EXPECT_EQ(rows[5], (std::vector<std::string> { "CALLAO", "fax 1" }));
    EXPECT_EQ(rows[9], (std::vector<std::string> { "", "fax 2" }));
}

TEST_F(ContactReports, EightContactsToAPageEachPageNumberedAtTheTop)
{
    std::vector<ContactSpec> shops;
    // With the two active clients of the fixture: 17, so the last page holds one.
    for (Long c = 10; c < 25; ++c)
        shops.push_back({ c, "CLIENTE", "Tienda " + std::to_string(c), "ACTIVO", 1 });
    // Adds to the six contacts from SetUp; the codes start at 10 to keep clear of theirs.
    addContacts(shops);

    ContactListReport job(masters::REPCLIENTES_ACTIVOS);
    const PageDocument document = pagesOf(job);

    ASSERT_EQ(document.pageCount(), 3);
    EXPECT_EQ(namesListed(document).size(), 17u);
    for (int p = 0; p < 3; ++p) {
        const Rows rows = document.pages[p].rows();
        EXPECT_EQ(rows[0], (std::vector<std::string> { "Página    " + std::to_string(p + 1) }));
        EXPECT_EQ(rows[1], (std::vector<std::string> { "REPORTE DE CLIENTES ACTIVOS" }));
    }
    // 17 contacts fall into pages of 8, 8 and 1, which gives 35 rows on the first page and 7 on
    // the last.
    EXPECT_EQ(document.pages[0].rows().size(), 3u + 8 * 4);
    EXPECT_EQ(document.pages[2].rows().size(), 3u + 1 * 4);
}

// Contact 4 is the one active supplier. Once it is removed contact 6 remains, which is inactive,
// so the list has nothing to print and the run answers 2, as a cancelled one does.
TEST_F(ContactReports, NoContactOfTheKindAndStateShowsNothing)
{
    File<Contacto> con;
    ASSERT_TRUE(con.open());
    con.rec.CONCOD = 4;
    // Finds the record by the code just set; remove then deletes the record that was read.
    ASSERT_TRUE(con.get("Contac01"));
    ASSERT_TRUE(con.remove());
    con.close();

    ContactListReport job(masters::REPPROVEEDORES);
    EXPECT_TRUE(pagesOf(job, 2).empty());
}

// The lines give their true count of 2, while the contacts give a fixed 500 although the file
// holds six.
TEST_F(ContactReports, ContactsAreMeasuredAgainstFiveHundredLinesAgainstTheirCount)
{
    addLine("001", "ACEITES", "ACE", 25);
    addLine("002", "BEBIDAS", "BEB", 5);
    REPLINEAS lines;
    ContactListReport contacts(masters::REPCLIENTES_ACTIVOS);
    ASSERT_TRUE(lines.openFiles(frame));
    ASSERT_TRUE(contacts.openFiles(frame));
    EXPECT_EQ(lines.recordsToProcess(), 2);
    EXPECT_EQ(contacts.recordsToProcess(), 500);
    // The files were opened here and not by runReport, so the test closes them itself.
    lines.closeFiles();
    contacts.closeFiles();
}

TEST_F(MasterReports, CancelGivesNoPagesAndReleasesTheFiles)
{
    addNumberedLines(60);
    REPLINEAS job;
    ScriptedKit kit;
    kit.cancelAfterCycles = 1;

    EXPECT_EQ(runReport(job, frame, kit), 2);
    EXPECT_TRUE(kit.displayed.empty() && kit.printed.empty());
    // The use count covers every open File on the lines, so 0 means that the cancelled report
    // closed its own.
    EXPECT_EQ(useCount(Linea_file), 0);
}

// Needs no files, hence the plain TEST. The registry is a local one, so the names found in it come
// from this call alone.
TEST(MasterProcedures, TheFourListReportsAreRegisteredByName)
{
    ProcedureRegistry registry;
    masters::registerProcedures(registry);
    for (const char* name : { "REPLINEAS", "REPCLIENTES_ACTIVOS", "REPCLIENTES_DESACTIVOS", "REPPROVEEDORES" })
        EXPECT_TRUE(registry.contains(name)) << name;
}

} // namespace
} // namespace vlm::test
