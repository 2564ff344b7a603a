// The warehouse reports' figures at a ten-year firm's scale: every amount and running total up to hundreds
// of millions, and negative ones, print whole in their boxes, with sign and separators, beside full-width
// names, and no box runs over its neighbour.

#include "dictionary/globals.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/kardex.h"
#include "dictionary/records/transac.h"
#include "dictionary/records/unidades.h"
#include "dictionary/work_file_run.h"
#include "shell/support/report/report_session.h"
#include "shell/support/tests/printed_faces.h"
#include "shell/support/tests/printed_width.h"
#include "shell/support/tests/report_test_support.h"
#include "warehouse/documents/tests/support/stock_test_store.h"
#include "warehouse/queries/reports/repalmacen.h"
#include "warehouse/queries/reports/repkardex_valorizado.h"
#include "warehouse/queries/reports/repregularizacion.h"

#include <functional>
#include <gtest/gtest.h>

namespace vlm::test {
namespace {

constexpr StdDate March1 = toStdDate(2024, 3, 1);
const std::string fullName = "ÑUÑOA ÁVILA CÉSPEDES E HIJOS DISTRIBUIDORA DE ABARROTES PERÚ";

template <class R> void addRecord(R record)
{
    File<R> file;
    ASSERT_TRUE(file.open());
    file.rec = record;
    ASSERT_TRUE(file.add());
}

bool isFigure(const std::string& text)
{
    return text.find_first_of("0123456789#") != std::string::npos
        && text.find_first_not_of(" 0123456789,.-#") == std::string::npos;
}

bool overlaps(const PlacedItem& a, const PlacedItem& b)
{
    return a.y == b.y && a.x < b.x + b.width && b.x < a.x + a.width;
}

void expectWithinItsBox(const PageDocument& document, const PlacedItem& item)
{
    EXPECT_LE(printedWidth(document, item), item.width) << "«" << item.text << "» clipped at x " << item.x;
}

// Every figure of the pages is whole: no "#", within its box, its box clear of its neighbours'; and the
// texts `whole` are printed, each within its box.
void expectWholeFigures(const PageDocument& document, const std::vector<std::string>& whole)
{
    ASSERT_FALSE(document.empty());
    std::vector<std::string> seen;
    for (const Page& page : document.pages)
        for (const PlacedItem& item : page.items) {
            if (item.kind != PlacedKind::Text)
                continue;
            const std::string text = item.text.substr(std::min(item.text.find_first_not_of(' '), item.text.size()));
            seen.push_back(text);
            if (std::find(whole.begin(), whole.end(), text) != whole.end())
                expectWithinItsBox(document, item);
            if (!isFigure(text))
                continue;
            EXPECT_EQ(text.find('#'), std::string::npos) << text;
            expectWithinItsBox(document, item);
            for (const PlacedItem& other : page.items) {
                const bool neighbour = &other != &item && other.kind == PlacedKind::Text && other.width > 0;
                EXPECT_FALSE(neighbour && overlaps(item, other)) << "«" << item.text << "» over «" << other.text << "»";
            }
        }
    for (const std::string& text : whole)
        EXPECT_NE(std::find(seen.begin(), seen.end(), text), seen.end()) << "«" << text << "» not printed whole";
}

Kardex movement(Long nromov, double total, const char* tipo = "D")
{
    Kardex k;
    k.FECHA = March1 + static_cast<StdDate>(nromov);
    k.NROMOV = nromov;
    k.TRACOD = 4;
    k.DOCCOD = "GR";
    k.SERIE = 999;
    k.NUMERO = 9999999;
    k.CONCOD = 57;
    k.LINCOD = "ABA";
    k.ARTCOD = 9999;
    k.UNDCOD = 4;
    k.PIEZAS = -9999.999;
    k.COSTO = 99999.999;
    k.TOTAL = total;
    k.MONCOD = "ME";
    k.TIPO = tipo;
    return k;
}

// The kardex's own rows: an opening, a stock-in, a stock-out and a closing, valued at the extremes.
std::vector<Kardex> kardexRows()
{
    Kardex opening = movement(0, 0, "A");
    opening.INGRESO = 9999.999;
    opening.SALDO = 9999.999;
    opening.COSPRO = 99999.99;
    opening.TOTVAL = 999999999.99;
    Kardex in = movement(1, 999999999.99);
    in.INGRESO = 9999.999;
    in.COSPRO = 9999999.99;
    in.TOTVAL = 12345678.90;
    Kardex out = movement(2, -999999999.99);
    out.SALIDA = 9999.999;
    out.SALDO = -9999.999;
    out.COSPRO = -9999999.99;
    out.TOTVAL = -999999999.99;
    Kardex closing = movement(3, 0, "R");
    closing.TOTVAL = 10000000.01;
    return { opening, in, out, closing };
}

struct ReportCase {
    const char* name;
    std::function<std::unique_ptr<ReportJob>()> report;
    std::vector<Kardex> rows;
    std::vector<std::string> whole;
};

class ReportExtremesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Gd_CFG_Empresa = fullName;
        Articulo a;
        a.ARTCOD = 9999;
        a.LINCOD = "ABA";
        a.ARTNOM = fullName.substr(0, 40);
        addRecord(a);
        Unidades u;
        u.UNDCOD = 4;
        u.UNDABR = "CAJA X 100";
        u.UNDNOM = fullName.substr(0, 40);
        addRecord(u);
        Transac t;
        t.TRACOD = 4;
        t.TRANOM = fullName.substr(0, 40);
        addRecord(t);
        Contacto c;
        c.CONCOD = 57;
        c.CONRAZ = fullName;
        addRecord(c);
    }
    void TearDown() override { Gd_CFG_Empresa = ""; }

    StockTestStore store;
};

// Each report over rows at the extremes: the largest amount, its negative, a running total above ten
// million, a row's figures beside names at full width; the labels of its bands whole.
TEST_F(ReportExtremesTest, AmountsAndRunningTotalsPrintWholeInTheirBoxes)
{
    const std::vector<std::string> movementFigures
        = { "999,999,999.99", "-999,999,999.99", "12,345,678.90", "12,345,678.89", "TOTAL GENERAL :" };
    const std::vector<Kardex> movementRows
        = { movement(1, 999999999.99), movement(2, -999999999.99), movement(3, 12345678.90), movement(4, -0.01) };
    const ReportCase cases[] = {
        { "kardex valorizado",
            [] {
                return std::make_unique<warehouse::REPKARDEX_VALORIZADO>(
                    warehouse::KardexHeading { 1, March1, March1 + 30 });
            },
            kardexRows(),
            { "999,999,999.99", "-999,999,999.99", "12,345,678.90", "10,000,000.01", "-9,999,999.99",
                "SALDO INICIAL :", "SALDO FINAL :" } },
        { "detallado",
            [] {
                return std::make_unique<warehouse::REPALMACEN>(
                    true, warehouse::MovementReportCall { 0, "SALIDA", 1, March1, March1 + 30 });
            },
            movementRows, movementFigures },
        { "resumido",
            [] {
                return std::make_unique<warehouse::REPALMACEN>(
                    false, warehouse::MovementReportCall { 0, "SALIDA", 1, March1, March1 + 30 });
            },
            movementRows, movementFigures },
        { "regularizacion",
            [] {
                return std::make_unique<warehouse::REPREGULARIZACION>(
                    warehouse::RegularizationHeading { 1, March1, March1 + 30 });
            },
            movementRows, movementFigures },
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.name);
        File<Kardex> work;
        {
            WorkFileRun run({ &work });
            ASSERT_TRUE(writeWorkRows(run, work, c.rows));
        }
        const std::unique_ptr<ReportJob> report = c.report();
        RecordingFrame frame;
        ScriptedKit kit;
        runReport(*report, frame, kit);
        ASSERT_EQ(kit.displayed.size(), std::size_t(1));
        expectWholeFigures(kit.displayed.front(), c.whole);
    }
}

// The first `characters` letters of `text`, an accented letter or Ñ counting one.
std::string letters(const std::string& text, std::size_t characters)
{
    std::size_t end = 0;
    for (std::size_t taken = 0; end < text.size() && taken < characters; ++taken)
        for (++end; end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80; ++end) { }
    return text.substr(0, end);
}

// The kardex of one article over `movements` movements by transaction `tracod` and contact `concod`,
// alternately in and out, run through its report.
PageDocument kardexPages(int movements, Long tracod, Long concod)
{
    std::vector<Kardex> rows { movement(0, 0, "A") };
    for (int m = 1; m <= movements; ++m) {
        Kardex row = movement(m, 12.5);
        row.TRACOD = tracod;
        row.CONCOD = concod;
        row.PIEZAS = 1;
        (m % 2 == 1 ? row.INGRESO : row.SALIDA) = 1;
        rows.push_back(row);
    }
    rows.push_back(movement(movements + 1, 0, "R"));
    File<Kardex> work;
    {
        WorkFileRun run({ &work });
        EXPECT_TRUE(writeWorkRows(run, work, rows));
    }
    warehouse::REPKARDEX_VALORIZADO report({ 1, March1, March1 + 30 });
    RecordingFrame frame;
    ScriptedKit kit;
    runReport(report, frame, kit);
    EXPECT_EQ(kit.displayed.size(), std::size_t(1));
    return kit.displayed.empty() ? PageDocument {} : kit.displayed.front();
}

const PlacedItem* printed(const PageDocument& document, const std::string& text)
{
    for (const Page& page : document.pages)
        for (const PlacedItem& item : page.items)
            if (item.kind == PlacedKind::Text
                && item.text.substr(std::min(item.text.find_first_not_of(' '), item.text.size())).starts_with(text)
                && item.text.find_last_not_of(' ') + 1 - item.text.find_first_not_of(' ') == text.size())
                return &item;
    return nullptr;
}

// A movement of the kardex takes one line while its transaction's and its contact's names fit beside its
// figures (up to fifteen and thirty letters, accents and Ñ among them), and a second, under them, for
// both names whole when either does not; so a month's pages are as many as its rows need: a month of
// names that fit takes the pages of a month with no names, one with a contact at full width about twice
// as many.
TEST_F(ReportExtremesTest, AKardexMovementTakesASecondLineOnlyForANameThatDoesNotFit)
{
    struct Named {
        Long code;
        std::string name;
    };
    const Named transactions[]
        = { { 10, "VENTAS" }, { 11, letters(fullName, 15) }, { 12, letters(fullName + " S.A.C. DEL PERÚ", 40) } };
    const Named contacts[] = { { 60, "MINERA ÑAÑA S.A." }, { 61, letters(fullName, 30) },
        { 62, letters("COMERCIAL ÁNDINA DE CONSERVAS Y ABARROTES ÑANDÚ EIRL DEL PERÚ", 60) },
        { 63, letters(fullName, 31) } };
    for (const Named& t : transactions) {
        Transac record;
        record.TRACOD = t.code;
        record.TRANOM = t.name;
        addRecord(record);
    }
    for (const Named& c : contacts) {
        Contacto record;
        record.CONCOD = c.code;
        record.CONRAZ = c.name;
        addRecord(record);
    }
    struct Case {
        const char* name;
        const Named& transaction;
        const Named& contact;
        bool secondLine;
    };
    const Case cases[] = {
        { "short names", transactions[0], contacts[0], false },
        { "names as wide as their room", transactions[1], contacts[1], false },
        { "a contact at full width", transactions[0], contacts[2], true },
        { "a contact one letter too wide", transactions[1], contacts[3], true },
        { "a transaction at full width", transactions[2], contacts[0], true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PageDocument document = kardexPages(1, c.transaction.code, c.contact.code);
        const PlacedItem* number = printed(document, "0000001");
        const PlacedItem* transaction = printed(document, c.transaction.name);
        const PlacedItem* contact = printed(document, c.contact.name);
        ASSERT_TRUE(number && transaction && contact) << "the movement and both names printed whole";
        EXPECT_EQ(transaction->y, contact->y);
        EXPECT_EQ(contact->y > number->y, c.secondLine);
        expectWithinItsBox(document, *transaction);
        expectWithinItsBox(document, *contact);
    }
    const std::size_t nameless = kardexPages(150, 0, 0).pages.size();
    EXPECT_GT(nameless, std::size_t(1));
    EXPECT_EQ(kardexPages(150, transactions[1].code, contacts[1].code).pages.size(), nameless);
    const std::size_t belowPages = kardexPages(150, transactions[0].code, contacts[2].code).pages.size();
    EXPECT_GE(belowPages, 2 * nameless - 1);
    EXPECT_LE(belowPages, 2 * nameless + 1);
}

} // namespace
} // namespace vlm::test
