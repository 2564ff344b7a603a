#include "dictionary/records/linea.h"
#include "report_test_support.h"
#include "shell/support/report/draft_columns.h"
#include "shell/support/report/report_session.h"
#include "shell/support/report/report_writer.h"
#include "shell/support/tests/printed_faces.h"

#include <gtest/gtest.h>

namespace vlm::test {
namespace {

using Rows = std::vector<std::vector<std::string>>;

PageDocument write(const ReportLayout& layout, const std::vector<SaleRow>& rows)
{
    RowsJob job(layout, rows);
    RecordingFrame frame;
    ScriptedKit kit;
    runReport(job, frame, kit);
    return kit.displayed.empty() ? PageDocument {} : kit.displayed.front();
}

// Letter paper, 11 inches: 500 top margin, 1000 page header, 8500 of body, 500 page footer, 500 bottom
// margin. Details of 1000 fit eight to a page.
ReportLayout pagedLayout()
{
    ReportLayout layout;
    layout.paper = { PaperSize::Letter, PaperOrientation::Portrait, 250, 500, 500 };
    layout.pageHeader.height = 1000;
    layout.pageHeader.controls = { ReportControl::label(0, 0, 4000, "Ventas del mes") };
    layout.detail.height = 1000;
    layout.detail.controls = {
        ReportControl::field(0, 0, 3000, "CLIENT", "@s20"),
        ReportControl::field(3000, 0, 1000, "AMOUNT", "@n9.2", ReportAlign::Right),
    };
    layout.pageFooter.height = 500;
    layout.pageFooter.controls = {
        ReportControl::sum(3000, 0, 1000, "AMOUNT", "@n9.2"),
        ReportControl::pageNumber(5000, 0, 2000, "pPágina <<<#p"),
    };
    return layout;
}

TEST(ReportWriter, BreaksPagesBeforeTheFooterWithHeadersPageTotalsAndNumbers)
{
    const PageDocument document = write(pagedLayout(), rowsNamed(20));

    ASSERT_EQ(document.pageCount(), 3);
    EXPECT_EQ(document.pages[0].rows(),
        (Rows { { "Ventas del mes" }, { "C1", "     1.00" }, { "C2", "     2.00" }, { "C3", "     3.00" },
            { "C4", "     4.00" }, { "C5", "     5.00" }, { "C6", "     6.00" }, { "C7", "     7.00" },
            { "C8", "     8.00" }, { "    36.00", "Página    1" } }));
    EXPECT_EQ(document.pages[1].rows().front(), (std::vector<std::string> { "Ventas del mes" }));
    EXPECT_EQ(document.pages[1].rows().back(), (std::vector<std::string> { "   100.00", "Página    2" }));
    EXPECT_EQ(document.pages[2].rows(),
        (Rows { { "Ventas del mes" }, { "C17", "    17.00" }, { "C18", "    18.00" }, { "C19", "    19.00" },
            { "C20", "    20.00" }, { "    74.00", "Página    3" } }));
}

// A running total in the page footer counts every row printed from the first page to the end of its
// own page, never the next page's first row (D35); a page total beside it starts again on each page.
TEST(ReportWriter, ARunningTotalCarriesOverPagesAndEndsAtTheReportsTotal)
{
    ReportLayout layout = pagedLayout();
    layout.pageFooter.controls.push_back(ReportControl::runningSum(7000, 0, 1000, "AMOUNT", "@n9.2"));
    const PageDocument document = write(layout, rowsNamed(20));

    ASSERT_EQ(document.pageCount(), 3);
    const std::vector<std::string> footers[]
        = { document.pages[0].rows().back(), document.pages[1].rows().back(), document.pages[2].rows().back() };
    EXPECT_EQ(footers[0], (std::vector<std::string> { "    36.00", "Página    1", "    36.00" }));
    EXPECT_EQ(footers[1], (std::vector<std::string> { "   100.00", "Página    2", "   136.00" }));
    EXPECT_EQ(footers[2], (std::vector<std::string> { "    74.00", "Página    3", "   210.00" }));
}

TEST(ReportWriter, PlacesControlsFromThePaperEdgeAndKeepsWhatPicturesWrite)
{
    ReportLayout layout = pagedLayout();
    layout.pageHeader.controls.push_back(ReportControl::box(100, 500, 4000, 300, 0xC0C0C0));
    const PageDocument document = write(layout, { { "R", "Aceites del Norte", 1234.5 }, { "R", "Bazar", -7 } });

    const Page& page = document.pages.at(0);
    const PlacedItem& box = page.items.at(1);
    EXPECT_EQ(box.kind, PlacedKind::Box);
    EXPECT_EQ(box.x, 350);
    EXPECT_EQ(box.y, 1000);
    EXPECT_EQ(box.fill, 0xC0C0C0u);

    const PlacedItem& amount = page.items.at(3);
    EXPECT_EQ(amount.x, 3250);
    EXPECT_EQ(amount.y, 1500); // top margin + page header
    EXPECT_EQ(amount.align, ReportAlign::Right);
    // Pictures pad: leading blanks stay, trailing ones print nothing and are dropped.
    EXPECT_EQ(amount.text, " 1,234.50");
    EXPECT_EQ(page.items.at(2).text, "Aceites del Norte");
    EXPECT_EQ(page.items.at(5).text, "    -7.00");
    EXPECT_EQ(page.items.at(5).y, 2500);
    EXPECT_EQ(page.rows().back(), (std::vector<std::string> { " 1,227.50", "Página    1" }));
}

// A form's figure keeps the form's 9 points while its value fits its 20 mm box: an ordinary sale prints at
// the form's size, and each value too long for the box takes the largest half point that holds it (the
// fixed-pitch face sets a character in 0.6 of its size), never less than 5 points, even in a box too narrow
// for it at 5.
TEST(ReportWriter, AFiguresFaceNarrowsForItsOwnValueAloneAndNeverBelowFivePoints)
{
    struct Case {
        double amount;
        Mils room;
        const char* printed;
        double points;
    };
    const Case cases[] = {
        { 10807.29, mm(20), "10,807.29", 9 },
        { -3.5, mm(20), "-3.50", 9 },
        { 0, mm(20), "0.00", 9 },
        { 10000000, mm(20), "10,000,000.00", 7 },
        { -999999999.99, mm(20), "-999,999,999.99", 6 },
        { -999999999.99, mm(10), "-999,999,999.99", 5 },
    };
    const ReportFont form { "Curier", 9, false, false, true };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printed);
        ReportLayout layout = pagedLayout();
        layout.detail.controls = { wholeAmount(form, 0, 0, c.room, "AMOUNT") };
        const PageDocument document = write(layout, { { "R", "Bazar", c.amount } });
        const PlacedItem& figure = document.pages.at(0).items.at(1);
        EXPECT_EQ(figure.text, c.printed);
        const ReportFont& font = document.fonts.at(static_cast<std::size_t>(figure.font));
        EXPECT_EQ(font.family, form.family);
        EXPECT_EQ(font.pointSize, c.points);
    }
}

// Regions are groups: a header naming the region, a footer with its count and sum, a grand total.
ReportLayout groupedLayout()
{
    ReportLayout layout;
    layout.paper = { PaperSize::Letter, PaperOrientation::Portrait, 0, 500, 500 };
    ReportGroup region;
    region.breakOn = "REGION";
    region.header.height = 1000;
    region.header.controls = { ReportControl::field(0, 0, 1000, "REGION", "@s10") };
    region.footer.height = 1000;
    region.footer.controls = {
        ReportControl::label(0, 0, 1000, "Total"),
        ReportControl::field(1000, 0, 1000, "REGION", "@s10"),
        ReportControl::count(2000, 0, 500, "@n3"),
        ReportControl::sum(3000, 0, 1000, "AMOUNT", "@n9.2"),
    };
    layout.groups = { region };
    layout.detail.height = 1000;
    layout.detail.controls = {
        ReportControl::field(0, 0, 3000, "CLIENT", "@s20"),
        ReportControl::field(3000, 0, 1000, "AMOUNT", "@n9.2", ReportAlign::Right),
    };
    layout.reportFooter.height = 1000;
    layout.reportFooter.controls = {
        ReportControl::label(0, 0, 2000, "Total general"),
        ReportControl::sum(3000, 0, 1000, "AMOUNT", "@n9.2"),
    };
    return layout;
}

TEST(ReportWriter, GroupFootersTotalTheirGroupAndNameItNotTheNext)
{
    const PageDocument document
        = write(groupedLayout(), { { "NORTE", "a", 1 }, { "NORTE", "b", 2 }, { "SUR", "c", 4 } });

    ASSERT_EQ(document.pageCount(), 1);
    EXPECT_EQ(document.pages[0].texts(),
        (std::vector<std::string> { "NORTE", "a", "     1.00", "b", "     2.00", "Total", "NORTE", "  2", "     3.00",
            "SUR", "c", "     4.00", "Total", "SUR", "  1", "     4.00", "Total general", "     7.00" }));
}

TEST(ReportWriter, AGroupHeaderMovesToTheNextPageWithItsFirstDetail)
{
    ReportLayout layout = groupedLayout();
    layout.groups[0].footer = {};
    layout.reportFooter = {};
    // 10000 of body: the second region's header would be the tenth band, its detail the eleventh.
    std::vector<SaleRow> rows;
    for (int i = 1; i <= 8; ++i)
        rows.push_back({ "NORTE", "n" + std::to_string(i), 1 });
    rows.push_back({ "SUR", "s1", 1 });

    const PageDocument document = write(layout, rows);

    ASSERT_EQ(document.pageCount(), 2);
    EXPECT_EQ(document.pages[0].texts().size(), 1u + 8 * 2);
    EXPECT_EQ(document.pages[1].texts(), (std::vector<std::string> { "SUR", "s1", "     1.00" }));
}

// A page of 10000 filled to its foot by a region's header and nine details: the region's total falls to
// the next page, under the region's name printed again, the one it first printed
// (the buffers hold the next region by then).
TEST(ReportWriter, AGroupTotalThatStartsAPagePrintsUnderItsGroupsHeadingAgain)
{
    std::vector<SaleRow> rows;
    for (int i = 1; i <= 9; ++i)
        rows.push_back({ "NORTE", "n" + std::to_string(i), 1 });
    rows.push_back({ "SUR", "s1", 1 });

    const PageDocument document = write(groupedLayout(), rows);

    ASSERT_EQ(document.pageCount(), 2);
    EXPECT_EQ(document.pages[0].texts().size(), 1u + 9 * 2);
    EXPECT_EQ(document.pages[1].texts(),
        (std::vector<std::string> { "NORTE", "Total", "NORTE", "  9", "     9.00", "SUR", "s1", "     1.00", "Total",
            "SUR", "  1", "     1.00", "Total general", "    10.00" }));
}

// Nested groups: a client's total that starts a page prints under its region's heading and its own.
TEST(ReportWriter, AnInnerGroupsTotalAtAPageTopCarriesEveryEnclosingHeading)
{
    ReportLayout layout = groupedLayout();
    ReportGroup client;
    client.breakOn = "CLIENT";
    client.header.height = 1000;
    client.header.controls = { ReportControl::field(0, 0, 1000, "CLIENT", "@s10") };
    client.footer.height = 1000;
    client.footer.controls = { ReportControl::sum(3000, 0, 1000, "AMOUNT", "@n9.2") };
    layout.groups.push_back(client);
    // Region and client headers, then eight details of one client: the page is full.
    const PageDocument document = write(layout, std::vector<SaleRow>(8, { "NORTE", "a", 1 }));

    ASSERT_EQ(document.pageCount(), 2);
    EXPECT_EQ(document.pages[1].texts(),
        (std::vector<std::string> {
            "NORTE", "a", "     8.00", "Total", "NORTE", "  8", "     8.00", "Total general", "     8.00" }));
}

// A record chooses its detail band: a return prints its own band (taller, with its amount under another
// head), a note prints a band without amount; each is the group's detail for its header, footer, count
// and sums, and a taller band turns the page as the detail does.
TEST(ReportWriter, EachRecordPrintsTheDetailBandItChoosesWithinItsGroup)
{
    ReportLayout layout = groupedLayout();
    ReportBand returned;
    returned.height = 1500;
    returned.controls = {
        ReportControl::label(0, 0, 1000, "DEVOLUCION"),
        ReportControl::field(1000, 0, 2000, "CLIENT", "@s20"),
        ReportControl::field(3000, 0, 1000, "AMOUNT", "@n-9.2", ReportAlign::Right),
    };
    ReportBand note;
    note.height = 500;
    note.controls = { ReportControl::field(0, 0, 3000, "CLIENT", "@s20") };
    layout.alternativeDetails = { returned, note };
    layout.reportFooter = {};
    RowsJob job(layout,
        { { "NORTE", "a", 5 }, { "NORTE", "b", -2 }, { "NORTE", "nota", 0 }, { "SUR", "c", -1 }, { "SUR", "d", 4 } });
    job.bandOf = [](const SaleRow& row) -> std::size_t { return row.client == "nota" ? 2 : row.amount < 0 ? 1 : 0; };
    RecordingFrame frame;
    ScriptedKit kit;
    ASSERT_EQ(runReport(job, frame, kit), 1);

    const PageDocument& document = kit.displayed.at(0);
    // Body of 10000: NORTE's header, three details (1000 + 1500 + 500) and footer take 5000; SUR's
    // header, its return (1500), detail and footer 4500 more, ending 500 above the page's foot.
    ASSERT_EQ(document.pageCount(), 1);
    EXPECT_EQ(document.pages[0].rows(),
        (Rows { { "NORTE" }, { "a", "     5.00" }, { "DEVOLUCION", "b", "    -2.00" }, { "nota" },
            { "Total", "NORTE", "  3", "     3.00" }, { "SUR" }, { "DEVOLUCION", "c", "    -1.00" },
            { "d", "     4.00" }, { "Total", "SUR", "  2", "     3.00" } }));

    ReportWriter writer(layout, job.bindings(), "x");
    EXPECT_THROW(writer.printDetail(3), std::out_of_range);
}

TEST(ReportWriter, RefusesLayoutFaultsBeforeAnyPage)
{
    struct Case {
        const char* name;
        ReportLayout layout;
    };
    ReportLayout unboundField = detailOnlyLayout();
    unboundField.detail.controls.push_back(ReportControl::field(0, 0, 100, "LIN:NADA", "@s3"));
    ReportLayout unboundGroup = groupedLayout();
    unboundGroup.groups[0].breakOn = "ZONA";
    ReportLayout badPicture = detailOnlyLayout();
    badPicture.detail.controls.push_back(ReportControl::field(0, 0, 100, "AMOUNT", "@x9"));
    const Case cases[]
        = { { "unbound field", unboundField }, { "unbound group", unboundGroup }, { "bad picture", badPicture } };

    RowsJob job(detailOnlyLayout(), {});
    for (const auto& c : cases)
        EXPECT_THROW(ReportWriter(c.layout, job.bindings(), "x"), std::invalid_argument) << c.name;
}

// Text fields are read where the record buffer holds them, when their band prints: cut to a text
// picture's width in characters, whole without a picture, and a name bound again prints what it is
// bound to now.
TEST(ReportWriter, RecordTextsPrintAsTheBufferHoldsThemCutToTheirPicture)
{
    Linea line;
    ReportBindings bindings;
    bindings.bindRecord("LIN", line);
    bindings.bind("LIN:LINABR", [] { return ReportValue(std::string("otra")); });
    ReportLayout layout = detailOnlyLayout();
    layout.detail.controls = {
        ReportControl::field(0, 0, 1000, "LIN:LINNOM", "@s5"),
        ReportControl::field(1000, 0, 1000, "LIN:LINNOM", "@s6"),
        ReportControl::field(2000, 0, 3000, "LIN:LINNOM", ""),
        ReportControl::field(5000, 0, 1000, "LIN:LINABR", "@s10"),
        ReportControl::field(6000, 0, 1000, "LIN:LINCOD", "@n5"),
    };

    ReportWriter writer(layout, bindings, "x");
    line.LINNOM = "ÑANDÚ DEL SUR";
    line.LINABR = "ÑAN";
    line.LINCOD = "7";
    writer.printDetail();
    line.LINNOM = "OSO";
    line.LINCOD = "";
    writer.printDetail();
    const PageDocument document = writer.finish();

    ASSERT_EQ(document.pageCount(), 1);
    EXPECT_EQ(document.pages[0].rows(),
        (Rows { { "ÑANDÚ", "ÑANDÚ", "ÑANDÚ DEL SUR", "otra", "    7" }, { "OSO", "OSO", "OSO", "otra", "" } }));
}

TEST(ReportLayout, BoundFieldsAreThoseOfOneBufferEachOnce)
{
    ReportLayout layout;
    ReportGroup group;
    group.breakOn = "LIN:LINABR";
    group.footer.controls = { ReportControl::sum(0, 0, 100, "LIN:PORUTI", "@n5.2") };
    layout.groups = { group };
    layout.pageHeader.controls
        = { ReportControl::field(0, 0, 100, "LIN:LINCOD", "@s3"), ReportControl::label(0, 0, 100, "LIN:LINNOM2") };
    // Another buffer, a prefix that only begins like it, a name of no field, a name without a field.
    for (const char* name : { "LIN:LINNOM", "LIN:LINNOM", "LINX:LINCOD2", "ZON:ZONNOM", "LIN:NADA", "LIN" })
        layout.detail.controls.push_back(ReportControl::field(0, 0, 100, name, "@s3"));

    const auto field = [](Linea::F f) { return static_cast<int>(f); };
    EXPECT_EQ(boundFields(layout, "LIN", FileOf<Linea>::decl),
        (std::vector<int> {
            field(Linea::F::LINCOD), field(Linea::F::LINABR), field(Linea::F::PORUTI), field(Linea::F::LINNOM) }));
    EXPECT_TRUE(boundFields(layout, "ART", FileOf<Linea>::decl).empty());
}

TEST(ReportWriter, WithoutDetailsThereAreNoPages)
{
    RowsJob job(groupedLayout(), {});
    ReportWriter writer(job.layout(), job.bindings(), "x");
    EXPECT_TRUE(writer.finish().empty());
}

} // namespace
} // namespace vlm::test
