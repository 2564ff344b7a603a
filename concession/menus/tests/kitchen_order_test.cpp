// The kitchen orders: the menus of a period exploded into what each article is needed of, as the four
// windows choose the menus, and left in the station's work file for its report.

#include "concession/menus/kitchen_order.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/nocase_collation.h"
#include "dictionary/pass_stopped.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/concesio.h"
#include "dictionary/records/ingredie.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/menu.h"
#include "dictionary/records/plato.h"
#include "dictionary/records/precios.h"
#include "dictionary/records/repcnc01.h"
#include "dictionary/tests/engine_fixture.h"
#include "dictionary/work_file_run.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace vlm::test {
namespace {

using namespace concession;
using Filter = KitchenOrderSelection::Filter;

class KitchenOrder : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        nameSharedFiles();
        for (FileHandle* file : walk.files())
            ASSERT_TRUE(file->open());
        ASSERT_TRUE(lineFile.open());
        ASSERT_TRUE(concessionaires.open());
        add(lineFile, Linea { .LINCOD = "ABA", .LINNOM = "ABARROTES" });
        add(lineFile, Linea { .LINCOD = "CAR", .LINNOM = "CARNES Y AVES" });
        add(walk.articles, Articulo { .LINCOD = "ABA", .ARTCOD = 100, .ARTNOM = "ARROZ AÑEJO", .UNDCOD = 1 });
        add(walk.articles, Articulo { .LINCOD = "CAR", .ARTCOD = 101, .ARTNOM = "POLLO ENTERO", .UNDCOD = 1 });
        add(walk.articles, Articulo { .LINCOD = "XYZ", .ARTCOD = 102, .ARTNOM = "SAL DE MARAS", .UNDCOD = 2 });
        add(concessionaires, Concesio { .CCSCOD = 3, .NOMBRE = "MINERA CHUNGAR" });
        add(concessionaires, Concesio { .CCSCOD = 5, .NOMBRE = "MINERA CHUNGARA NORTE" }); // alike in 10
        add(concessionaires, Concesio { .CCSCOD = 7, .NOMBRE = "ATACOCHA" });
    }

    template <class R> static void add(File<R>& file, const R& record)
    {
        file.rec = record;
        ASSERT_TRUE(file.add());
    }
    void menu(Long code, Long concessionaire, StdDate date)
    {
        add(walk.menus,
            Menu { .MENCOD = code, .NOMBRE = "MENU", .SEMANA = 1, .FECHA = date, .DIA = "", .CCSCOD = concessionaire });
    }
    void dish(Long menu, Long preparation, Long rations)
    {
        add(walk.dishes, Plato { .MENCOD = menu, .COMCOD = 1, .PRECOD = preparation, .RACIONES = rations });
    }
    void line(Long preparation, Long article, Real quantity, Long unit = 1)
    {
        add(walk.lines, Ingredie { .PRECOD = preparation, .ARTCOD = article, .CANTIDAD = quantity, .UNDCOD = unit });
    }

    // Each row's group, article and quantity, in the order made.
    std::vector<std::tuple<std::string, Long, Real>> exploded(const KitchenOrderSelection& selection)
    {
        std::vector<RepCNC01> rows;
        const Status s = explode(selection, files(), rows);
        EXPECT_TRUE(s) << s.message;
        std::vector<std::tuple<std::string, Long, Real>> out;
        for (const RepCNC01& row : rows)
            out.emplace_back(row.TIPO.str(), row.ARTCOD, row.CANTIDAD);
        return out;
    }
    KitchenOrderFiles files() { return { walk, lineFile, concessionaires }; }

    static StdDate day(int d) { return toStdDate(2026, 3, static_cast<unsigned>(d)); }

    MenuWalk walk;
    File<Linea> lineFile;
    File<Concesio> concessionaires;
};

// Menus 1 to 4 of March: menu 1 of concessionaire 3, 2 of 5, 3 of none, 4 of 7 (on the 4th). Menu 1
// serves 40 rations of a dish needing 0.125 of rice, menu 2 10 rations of one needing 0.5.
TEST_F(KitchenOrder, EachWindowExplodesTheMenusItChooses)
{
    menu(1, 3, day(2));
    menu(2, 5, day(2));
    menu(3, 0, day(3));
    menu(4, 7, day(4));
    dish(1, 10, 40);
    dish(2, 11, 10);
    dish(3, 12, 2);
    dish(4, 11, 1);
    line(10, 100, 0.125);
    line(11, 100, 0.5);
    line(12, 101, 2.5);
    line(12, 101, 3.333);
    using Rows = std::vector<std::tuple<std::string, Long, Real>>;
    struct Case {
        const char* why;
        KitchenOrderSelection selection;
        Rows rows;
    };
    const Case cases[] = {
        { "code 0 explodes the menus of none, never all", { day(1), day(31), Filter::Exact, 0 },
            { { "", 101, 2 * 2.5 + 2 * 3.333 } } },
        { "one concessionaire exactly", { day(1), day(31), Filter::Exact, 3 }, { { "", 100, 40 * 0.125 } } },
        { "menu 4 is of another concessionaire: nothing", { day(1), day(31), Filter::ExactAndMenus, 3, { 4, 0, 0 } },
            {} },
        { "menu 1 chosen of its concessionaire", { day(1), day(31), Filter::ExactAndMenus, 3, { 0, 1, 0 } },
            { { "", 100, 5.0 } } },
        { "menu 1 out of range: nothing", { day(3), day(31), Filter::ExactAndMenus, 3, { 1, 0, 0 } }, {} },
        { "slot 5 and two zeros: 5 and the menus of none", { day(1), day(31), Filter::OneOfThree, 0, {}, { 5, 0, 0 } },
            { { "", 100, 5.0 }, { "", 101, 2 * 2.5 + 2 * 3.333 } } },
        { "all three 0: every menu, rice added as numbers", { day(1), day(31), Filter::OneOfThree, 0, {}, { 0, 0, 0 } },
            { { "", 100, 40 * 0.125 + 10 * 0.5 + 0.5 }, { "", 101, 2 * 2.5 + 2 * 3.333 } } },
        { "a reversed range explodes nothing", { day(4), day(2), Filter::OneOfThree }, {} },
        { "per concessionaire: names alike in 10 characters share",
            { day(1), day(31), Filter::OneOfThree, 0, {}, { 0, 0, 0 }, true },
            { { "MINERA CHU", 100, 10.0 }, { "", 101, 2 * 2.5 + 2 * 3.333 }, { "ATACOCHA", 100, 0.5 } } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(exploded(c.selection), c.rows) << c.why;
}

// Names are copied when an article's row is made: an unknown line, an unknown article print blank.
TEST_F(KitchenOrder, ARowCarriesItsArticlesNamesOrBlanksAndZeroRationsStillMakeIt)
{
    menu(1, 0, day(2));
    dish(1, 10, 0);
    dish(1, 11, 3);
    line(10, 101, 0.5);
    line(11, 102, 1, 7); // grams typed for an article kept in its own unit 2
    line(11, 999, 2);
    std::vector<RepCNC01> rows;
    ASSERT_TRUE(explode({ day(2), day(2), Filter::Exact, 0 }, files(), rows));
    ASSERT_EQ(rows.size(), 3U);
    struct Expected {
        const char* line;
        const char* lineName;
        const char* name;
        Long unit;
        Real quantity;
    };
    const Expected expected[] = { { "CAR", "CARNES Y AVES", "POLLO ENTERO", 1, 0 }, { "XYZ", "", "SAL DE MARAS", 2, 3 },
        { "", "", "", 0, 6 } };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].LINCOD.str(), expected[i].line) << i;
        EXPECT_EQ(rows[i].LINNOM.str(), expected[i].lineName) << i;
        EXPECT_EQ(rows[i].ARTNOM.str(), expected[i].name) << i;
        EXPECT_EQ(rows[i].UNDCOD, expected[i].unit) << i;
        EXPECT_EQ(rows[i].CANTIDAD, expected[i].quantity) << i;
    }
}

// A model that reads as the explosion is told, menu by menu in date order, dish by dish, line by line,
// summing into a map, gives the explosion's quantities bit for bit on random menus.
TEST_F(KitchenOrder, EqualsAPlainSumInTheSameOrderOnRandomMenus)
{
    std::mt19937 random(20260315);
    std::uniform_int_distribution<int> dayOf(1, 20), rationsOf(0, 150), articleOf(100, 106), ownerOf(0, 3);
    std::uniform_real_distribution<double> quantityOf(0.0, 0.75);
    std::map<Long, std::vector<std::pair<Long, Real>>> recipes;
    for (Long preparation = 1; preparation <= 12; ++preparation)
        for (int n = preparation % 4; n < 6; ++n) {
            const Long article = articleOf(random);
            const Real quantity = quantityOf(random);
            line(preparation, article, quantity);
            recipes[preparation].emplace_back(article, quantity);
        }
    std::map<std::pair<StdDate, Long>, std::vector<std::pair<Long, Long>>> menus; // date, code -> dishes
    std::map<Long, Long> owner;
    for (Long code = 1; code <= 40; ++code) {
        const StdDate date = day(dayOf(random));
        owner[code] = ownerOf(random) * 2 + 1; // 1, 3, 5, 7
        menu(code, owner[code], date);
        auto& served = menus[{ date, code }];
        std::vector<Long> preparations { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 };
        std::shuffle(preparations.begin(), preparations.end(), random); // a preparation once a menu
        for (int d = 0; d < 4; ++d) {
            const Long preparation = preparations[static_cast<std::size_t>(d)];
            const Long rations = rationsOf(random);
            dish(code, preparation, rations);
            served.emplace_back(preparation, rations);
        }
    }
    for (Long chosen : { 0, 3, 5 }) {
        std::map<Long, Real> model;
        for (const auto& [key, served] : menus) {
            if (key.first < day(5) || key.first > day(15) || (chosen != 0 && owner[key.second] != chosen))
                continue;
            for (const auto& [preparation, rations] : served)
                for (const auto& [article, quantity] : recipes[preparation])
                    model[article] += quantity * rations;
        }
        std::vector<RepCNC01> rows;
        ASSERT_TRUE(explode({ day(5), day(15), Filter::OneOfThree, 0, {}, { chosen, 0, 0 } }, files(), rows));
        std::map<Long, Real> found;
        for (const RepCNC01& row : rows)
            found[row.ARTCOD] = row.CANTIDAD;
        EXPECT_EQ(found, model) << "concessionaire " << chosen;
    }
}

// Stopped at the second menu, the explosion answers the user's stop, no file's error (90), and hands
// over no row of the menu it had added up.
TEST_F(KitchenOrder, AnExplosionStoppedMidwayAnswersAStopAndNoRow)
{
    menu(1, 3, day(2));
    menu(2, 3, day(3));
    dish(1, 10, 40);
    dish(2, 10, 10);
    line(10, 100, 0.125);
    PassProgress stopsAtTheSecond(
        [](std::string_view what, int, int) { return what.find("MENU 2 ") == std::string_view::npos; });
    KitchenOrderSelection selection { day(1), day(31), Filter::Exact, 3 };
    selection.progress = &stopsAtTheSecond;
    std::vector<RepCNC01> rows;
    const Status exploded = explode(selection, files(), rows);
    EXPECT_TRUE(wasStopped(exploded));
    EXPECT_NE(exploded.code, ErrorCode::FileSystemError);
    EXPECT_TRUE(rows.empty());
}

TEST_F(KitchenOrder, ASecondRunReplacesTheFirstAndAHeldWorkFileKeepsItsRows)
{
    menu(1, 3, day(2));
    dish(1, 10, 40);
    line(10, 100, 0.125);
    line(10, 101, 1);
    const auto workRows = [] {
        std::vector<Long> articles;
        File<RepCNC01> work;
        EXPECT_TRUE(work.open());
        work.set();
        while (work.next())
            articles.push_back(work.rec.ARTCOD);
        return articles;
    };
    File<RepCNC01> work;
    {
        WorkFileRun run({ &work });
        ASSERT_TRUE(fillKitchenOrder(run, work, { day(2), day(2), Filter::Exact, 3 }, files()));
    }
    EXPECT_EQ(workRows(), (std::vector<Long> { 100, 101 }));
    {
        WorkFileRun run({ &work });
        ASSERT_TRUE(fillKitchenOrder(run, work, { day(2), day(2), Filter::Exact, 0 }, files()));
    }
    EXPECT_TRUE(workRows().empty());
    {
        WorkFileRun first({ &work });
        ASSERT_TRUE(fillKitchenOrder(first, work, { day(2), day(2), Filter::Exact, 3 }, files()));
        File<RepCNC01> mine;
        WorkFileRun second({ &mine });
        const Status refused = fillKitchenOrder(second, mine, { day(2), day(2), Filter::Exact, 0 }, files());
        EXPECT_EQ(refused.code, ErrorCode::AccessDenied) << refused.message;
    }
    EXPECT_EQ(workRows(), (std::vector<Long> { 100, 101 }));
}

// An order of more rows than a run enters into its keys one by one has its keys made after its rows,
// whole only for the key its reports read. By that key (the rows with neither name left out) and by a
// key left owed (group and article), it reads every row in the key's order: names without regard to
// case, accents and Ñ as the no-case collation has them, equal values in the order written.
TEST_F(KitchenOrder, AnOrderOfManyRowsReadsInTheOrderOfItsReportsKeyAndOfAKeyLeftOwed)
{
    const char* const names[] = { "ÑANDÚ SECO", "ñame", "AJÍ AMARILLO", "aji panca", "ÁRBOL DE CANELA", "ARROZ" };
    const char* const lines[] = { "ABA", "CAR", "XYZ" }; // XYZ: a line no longer kept, its name blank
    const Long articles = 300; // two groups (3 and 5 share theirs): 602 rows with the article not found
    for (Long n = 0; n < articles; ++n) {
        add(walk.articles,
            Articulo { .LINCOD = lines[n % 3],
                .ARTCOD = 1000 + n,
                .ARTNOM = std::string(names[n % 6]) + " " + std::to_string(n % 7),
                .UNDCOD = 1 });
        line(20, 1000 + n, 0.5);
    }
    line(20, 999, 1); // an article not found: a row with neither name
    for (Long code : { 1, 2, 3 }) {
        menu(code, code * 2 + 1, day(2)); // concessionaires 3, 5 and 7
        dish(code, 20, 10);
    }
    File<RepCNC01> work;
    {
        WorkFileRun run({ &work });
        ASSERT_TRUE(fillKitchenOrder(run, work,
            { .from = day(2), .to = day(2), .filter = Filter::OneOfThree, .perConcessionaire = true }, files()));
    }
    File<RepCNC01> read;
    ASSERT_TRUE(read.open());
    std::vector<RepCNC01> written;
    read.set();
    while (read.next())
        written.push_back(read.rec);
    ASSERT_EQ(written.size(), std::size_t { 2 * (articles + 1) });
    ASSERT_GE(written.size(), KeysAfterRowsFrom);

    const auto readBy = [&read](std::string_view key) {
        std::vector<std::pair<std::string, Long>> rows;
        read.set(std::string(key));
        while (read.next())
            rows.emplace_back(read.rec.TIPO.str(), read.rec.ARTCOD);
        return rows;
    };
    const auto ordered = [&written](auto before, auto leftOut) {
        std::vector<RepCNC01> rows;
        std::copy_if(
            written.begin(), written.end(), std::back_inserter(rows), [&](const RepCNC01& r) { return !leftOut(r); });
        std::stable_sort(rows.begin(), rows.end(), before);
        std::vector<std::pair<std::string, Long>> out;
        for (const RepCNC01& row : rows)
            out.emplace_back(row.TIPO.str(), row.ARTCOD);
        return out;
    };
    const auto byLineAndName = [](const RepCNC01& a, const RepCNC01& b) {
        const int line = compareNoCase(a.LINNOM.view(), b.LINNOM.view());
        return line != 0 ? line < 0 : compareNoCase(a.ARTNOM.view(), b.ARTNOM.view()) < 0;
    };
    const auto byGroupAndArticle = [](const RepCNC01& a, const RepCNC01& b) {
        const int group = compareNoCase(a.TIPO.view(), b.TIPO.view());
        return group != 0 ? group < 0 : a.ARTCOD < b.ARTCOD;
    };
    EXPECT_EQ(readBy(KitchenOrderReadBy),
        ordered(byLineAndName, [](const RepCNC01& r) { return r.LINNOM.blank() && r.ARTNOM.blank(); }));
    EXPECT_EQ(readBy("KeyTipo_Articulo"), ordered(byGroupAndArticle, [](const RepCNC01&) { return false; }));
}

// A report's prices, read in one pass of the list, answer each row as the list's key finds it: the line
// without regard to case (Spanish letters too), the article and the unit, 0 when no row matches.
TEST_F(KitchenOrder, PricesReadAtOnceAnswerAsTheListsKeyFindsEachRow)
{
    File<Precios> list;
    ASSERT_TRUE(list.open());
    const auto price = [](const char* line, Long article, Long unit, Real each) {
        return Precios { .LINCOD = line, .ARTCOD = article, .UNDCOD = unit, .MONCOD = "S", .PRECIO = each };
    };
    add(list, price("CAR", 101, 1, 9.75));
    add(list, price("ABA", 100, 2, 3.0));
    add(list, price("ABA", 100, 1, 2.5));
    add(list, price("ÑAN", 102, 2, 4.0));
    add(list, price("ab", 100, 1, 7.0));
    add(list, price("", 0, 0, 1.25));
    struct Case {
        const char* line;
        Long article;
        Long unit;
        Real price;
    };
    const Case cases[] = {
        { "ABA", 100, 1, 2.5 },
        { "aba", 100, 2, 3.0 },
        { "AB", 100, 1, 7.0 },
        { "ABA", 100, 3, 0.0 },
        { "ABA", 101, 1, 0.0 },
        { "ñan", 102, 2, 4.0 },
        { "CAR", 101, 1, 9.75 },
        { "CA", 101, 1, 0.0 },
        { "ZZZ", 999, 9, 0.0 },
        { "", 0, 0, 1.25 },
    };
    File<Precios> asked;
    ASSERT_TRUE(asked.open());
    ConcessionPrices prices(asked);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " " + std::to_string(c.article) + " " + std::to_string(c.unit));
        EXPECT_EQ(prices.of(c.line, c.article, c.unit), c.price);
        EXPECT_EQ(concessionPrice(list, c.line, c.article, c.unit), c.price);
    }
}

} // namespace
} // namespace vlm::test
