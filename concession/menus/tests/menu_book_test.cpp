// The concessionaires and their menus as they are kept in the data files, on either store: a changed
// code reaches every menu at once, and a deletion is refused while children remain.

#include "concession/menus/calculate_totals.h"
#include "concession/menus/menu_copy.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/write_faults.h"
#include "dictionary/integrity.h"
#include "dictionary/records/concesio.h"
#include "dictionary/records/ingredie.h"
#include "dictionary/records/menu.h"
#include "dictionary/records/plato.h"
#include "dictionary/tests/engine_fixture.h"
#include "dictionary/tests/other_station_writing.h"

#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace vlm::test {
namespace {

using namespace concession;

// Fixture that gives each test four open files, helpers that store one record at a time, and
// readers that list a whole file in key order. A test fills the files, runs one procedure on the
// fixture's own handles and compares the full listing, so a row changed by mistake shows as well
// as a missing one. Each handle's rec is its working buffer, overwritten by every add and get made
// through it.
class MenuBook : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        nameSharedFiles();
        // A file that doesn't open is a fatal failure in SetUp, so the test body isn't run on a
        // closed handle.
        for (FileHandle* f : std::initializer_list<FileHandle*> { &concessionaires, &menus, &dishes, &lines })
            ASSERT_TRUE(f->open());
    }
    void TearDown() override
    {
        // The countdown outlives the fixture object, so a test that ends early with it still armed
        // would make a write of a later test fail.
        failingWriteCountdown() = 0;
        EngineTest::TearDown();
    }

    void addConcessionaire(Long code, const char* name)
    {
        concessionaires.rec = Concesio { .CCSCOD = code, .NOMBRE = name };
        ASSERT_TRUE(concessionaires.add());
    }
    void addMenu(Long code, Long concessionaire)
    {
        menus.rec = Menu { .MENCOD = code,
            .NOMBRE = "MENÚ DEL DÍA",
            .SEMANA = 12,
            .FECHA = 81000,
            .DIA = "LUNES",
            .CCSCOD = concessionaire };
        ASSERT_TRUE(menus.add());
    }
    // Each menu's code and concessionaire, by menu code.
    std::vector<std::pair<Long, Long>> menuOwners()
    {
        // Reads through a File of its own, so listing the menus between two steps leaves the
        // fixture's buffer and position alone.
        std::vector<std::pair<Long, Long>> out;
        File<Menu> file;
        EXPECT_TRUE(file.open());
        file.set("KeyMenCod");
        while (file.next())
            out.emplace_back(file.rec.MENCOD, file.rec.CCSCOD);
        return out;
    }
    // Leaves the stored record in the concessionaires buffer, where RISNAP, RIUPDATE and RIDELETE
    // expect it. A fatal failure here ends only this helper, not the test that called it.
    void readConcessionaire(Long code)
    {
        concessionaires.clear();
        concessionaires.rec.CCSCOD = code;
        ASSERT_TRUE(concessionaires.get("KeyCCSCod"));
    }

    // The component is 7 unless a test gives another, as the copy test does to see that the
    // component travels with the dish.
    void addDish(Long menu, Long preparation, Long rations, Long component = 7)
    {
        dishes.rec = Plato { .MENCOD = menu, .COMCOD = component, .PRECOD = preparation, .RACIONES = rations };
        ASSERT_TRUE(dishes.add());
    }
    // TOTAL isn't set, so a line starts at 0 and any other total must come from calculateTotals.
    void addLine(Long preparation, Long article, Real quantity)
    {
        lines.rec = Ingredie { .PRECOD = preparation, .ARTCOD = article, .CANTIDAD = quantity, .UNDCOD = 1 };
        ASSERT_TRUE(lines.add());
    }
    // Menu, component, preparation and rations of every dish, by menu and preparation.
    std::vector<std::tuple<Long, Long, Long, Long>> allDishes()
    {
        // Within a menu the rows come by preparation, not by component: the copy test expects
        // component 8 with preparation 3 ahead of component 7 with preparation 6.
        std::vector<std::tuple<Long, Long, Long, Long>> out;
        File<Plato> file;
        EXPECT_TRUE(file.open());
        file.set("KeyMenCod");
        while (file.next())
            out.emplace_back(file.rec.MENCOD, file.rec.COMCOD, file.rec.PRECOD, file.rec.RACIONES);
        return out;
    }
    // Each line's article and total, in the order of the preparations' lines.
    std::vector<std::pair<Long, Real>> totals()
    {
        std::vector<std::pair<Long, Real>> out;
        File<Ingredie> file;
        EXPECT_TRUE(file.open());
        file.set("KeyPreCod");
        while (file.next())
            out.emplace_back(file.rec.ARTCOD, file.rec.TOTAL);
        return out;
    }

    File<Concesio> concessionaires;
    File<Menu> menus;
    File<Plato> dishes;
    File<Ingredie> lines;
};

// Three menus of 3 go to 8 together; a menu of another concessionaire, and one of none, stay.
TEST_F(MenuBook, AChangedConcessionaireCodeTakesEveryMenuOrNone)
{
    addConcessionaire(3, "MINERA CHUNGAR");
    addConcessionaire(4, "COMPAÑÍA MINERA ATACOCHA");
    for (Long menu : { 1, 2, 3 })
        addMenu(menu, 3);
    addMenu(4, 4);
    addMenu(5, 0);
    const auto before = menuOwners();

    // Each pass makes a later write fail: the first, then the second, and so on, until a pass
    // finishes before its countdown runs out. This tries a failure at every write without the test
    // knowing their number beforehand.
    int failing = 1;
    for (;; ++failing) {
        // Read again on every pass because the pass before left 8 in the buffer. That code 3 is
        // still found also shows the failed change was undone.
        readConcessionaire(3);
        // Taken while the buffer still holds code 3. After the next assignment the buffer knows
        // only 8, and the snapshot is what carries the old code to RIUPDATE.
        const LinkSnapshot snapshot = RISNAP(concessionaires);
        concessionaires.rec.CCSCOD = 8;
        failingWriteCountdown() = failing;
        const IntegrityResult r = RIUPDATE(concessionaires, snapshot);
        // Zero means the chosen write was reached and failed. With four writes, a countdown of 5
        // stops at 1, so the fifth pass is the one that completes. It must be read before the
        // reset below.
        const bool reached = failingWriteCountdown() == 0;
        failingWriteCountdown() = 0;
        if (!reached) {
            ASSERT_TRUE(r.done()) << r.subject;
            break;
        }
        EXPECT_FALSE(r.done()) << "write " << failing;
        EXPECT_EQ(menuOwners(), before) << "write " << failing;
        concessionaires.clear();
        concessionaires.rec.CCSCOD = 8;
        EXPECT_FALSE(concessionaires.get("KeyCCSCod")) << "write " << failing;
    }
    EXPECT_EQ(failing, 5); // the concessionaire and its three menus
    EXPECT_EQ(menuOwners(), (std::vector<std::pair<Long, Long>> { { 1, 8 }, { 2, 8 }, { 3, 8 }, { 4, 4 }, { 5, 0 } }));
}

TEST_F(MenuBook, AConcessionaireOrMenuGoesOnlyOnceItsChildrenAreGone)
{
    addConcessionaire(3, "MINERA CHUNGAR");
    addConcessionaire(5, "SIN MENUS");
    addMenu(1, 3);
    addMenu(2, 0); // a menu of no concessionaire keeps none from going
    dishes.rec = Plato { .MENCOD = 1, .COMCOD = 7, .PRECOD = 10, .RACIONES = 30 };
    ASSERT_TRUE(dishes.add());

    struct Case {
        const char* why;
        std::function<IntegrityResult()> remove;
        std::string refusedBy; // empty: deleted
    };
    const auto concessionaire = [&](Long code) {
        readConcessionaire(code);
        return RIDELETE(concessionaires);
    };
    const auto menu = [&](Long code) {
        menus.clear();
        menus.rec.MENCOD = code;
        EXPECT_TRUE(menus.get("KeyMenCod"));
        return RIDELETE(menus);
    };
    const auto dish = [&] {
        dishes.clear();
        dishes.rec.MENCOD = 1;
        dishes.rec.PRECOD = 10;
        EXPECT_TRUE(dishes.get("KeyMenu_Preparacion"));
        return RIDELETE(dishes);
    };
    // The order matters, since each case works on what the earlier ones left: menu 1 is refused
    // while its dish exists and goes once the dish case has run, and only then can concessionaire
    // 3 go. The lambdas run in the loop below, not here.
    const Case cases[] = {
        { "a concessionaire with a menu", [&] { return concessionaire(3); }, "Menu" },
        { "a concessionaire without", [&] { return concessionaire(5); }, "" },
        { "a menu with a dish", [&] { return menu(1); }, "Plato" },
        { "a dish is never refused", dish, "" },
        { "the menu once its dish is gone", [&] { return menu(1); }, "" },
        { "the concessionaire once its menu is gone", [&] { return concessionaire(3); }, "" },
    };
    for (const Case& c : cases) {
        const IntegrityResult r = c.remove();
        if (c.refusedBy.empty()) {
            EXPECT_TRUE(r.done()) << c.why << ": " << r.subject;
        } else {
            EXPECT_EQ(r.warning, 13) << c.why;
            EXPECT_EQ(r.subject, c.refusedBy) << c.why;
        }
    }
    EXPECT_EQ(concessionaires.records(), 0);
    // Menu 2 names no concessionaire, so it outlives both of them.
    EXPECT_EQ(menuOwners(), (std::vector<std::pair<Long, Long>> { { 2, 0 } }));
}

// ---------------------------------------------------------------------------------------------------
// Copying a menu's dishes

// Menu 20 with five dishes takes menu 21's three (one of a preparation 20 also had), menu 22 untouched.
TEST_F(MenuBook, ACopyLeavesTheTargetExactlyTheSourcesDishes)
{
    for (Long preparation : { 1, 2, 3, 4, 5 })
        addDish(20, preparation, 10);
    // Differs from menu 20's own dish of preparation 3 in component and rations (7 and 10 there),
    // so the result shows which of the two rows was kept.
    addDish(21, 3, 120, 8);
    addDish(21, 6, 0);
    addDish(21, 9, 45);
    addDish(22, 1, 60);
    // Had the copy recalculated, this line would total 0.25 x 120 = 30 instead of the 0 expected
    // below.
    addLine(3, 100, 0.25);

    const IntegrityResult r = copyDishes(dishes, 21, 20);

    ASSERT_TRUE(r.done()) << r.subject;
    EXPECT_EQ(allDishes(),
        (std::vector<std::tuple<Long, Long, Long, Long>> { { 20, 8, 3, 120 }, { 20, 7, 6, 0 }, { 20, 7, 9, 45 },
            { 21, 8, 3, 120 }, { 21, 7, 6, 0 }, { 21, 7, 9, 45 }, { 22, 7, 1, 60 } }));
    EXPECT_EQ(totals(), (std::vector<std::pair<Long, Real>> { { 100, 0 } })); // nothing recalculated
    // The source comes first: menu 23 has no dishes, so menu 22 loses its only one and 6 of the 7
    // rows remain.
    ASSERT_TRUE(copyDishes(dishes, 23, 22).done()); // an empty source empties the target
    EXPECT_EQ(allDishes().size(), 6U);
}

TEST_F(MenuBook, ACopyWithoutItsMenusIsRefusedAndAFailedOneChangesNothing)
{
    addDish(20, 1, 10);
    addDish(20, 2, 10);
    addDish(21, 3, 30);
    const auto before = allDishes();
    struct Case {
        Long source;
        Long target;
        std::string_view message;
    };
    // A zero source, a zero target and a menu copied onto itself are each refused with their own
    // message, and the dishes stay as they were.
    for (const Case& c :
        { Case { 0, 20, NoSourceMenuMessage }, Case { 21, 0, NoMenuMessage }, Case { 20, 20, SameMenuMessage } }) {
        const IntegrityResult r = copyDishes(dishes, c.source, c.target);
        EXPECT_EQ(r.outcome, IntegrityOutcome::Refused) << c.message;
        EXPECT_EQ(r.subject, c.message);
        EXPECT_EQ(allDishes(), before) << c.message;
    }
    int failing = 1;
    // A failed copy restores the dishes, so every pass starts from the same three rows and the
    // number of writes stays the same.
    for (;; ++failing) {
        failingWriteCountdown() = failing;
        const IntegrityResult r = copyDishes(dishes, 21, 20);
        const bool reached = failingWriteCountdown() == 0;
        failingWriteCountdown() = 0;
        if (!reached)
            break;
        EXPECT_EQ(r.outcome, IntegrityOutcome::Failed) << "write " << failing;
        EXPECT_NE(r.warning, 0) << "write " << failing;
        EXPECT_EQ(allDishes(), before) << "write " << failing;
    }
    EXPECT_EQ(failing, 4); // two deletions and one addition
}

// ---------------------------------------------------------------------------------------------------
// Calcular

TEST_F(MenuBook, CalcularTotalsTheLinesOfTheMenusPreparationsForItsRations)
{
    addDish(1, 10, 30); // menu A
    addDish(1, 11, 0);
    addDish(2, 10, 80); // menu B serves the same preparation
    addLine(10, 100, 0.125);
    addLine(10, 101, 0.333);
    addLine(11, 102, 2);
    addLine(12, 103, 1); // no dish serves it

    struct Step {
        const char* why;
        Long menu;
        std::vector<std::pair<Long, Real>> totals;
    };
    // Each step starts from the totals the one before left. Article 100 goes from 0.125 x 30 =
    // 3.75 to 0.125 x 80 = 10, replaced and not added up. The products with 0.333 are written out
    // because the totals are compared exactly.
    const Step steps[] = {
        { "no menu highlighted changes nothing", 0, { { 100, 0 }, { 101, 0 }, { 102, 0 }, { 103, 0 } } },
        { "menu A at 30, 0 rations give 0", 1, { { 100, 3.75 }, { 101, 0.333 * 30 }, { 102, 0 }, { 103, 0 } } },
        { "then menu B at 80 everywhere", 2, { { 100, 10 }, { 101, 0.333 * 80 }, { 102, 0 }, { 103, 0 } } },
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(calculateTotals(dishes, lines, step.menu).done()) << step.why;
        EXPECT_EQ(totals(), step.totals) << step.why;
    }
}

// Another station changes a quantity after this one listed the lines: the total is of the new quantity,
// and the quantity stays as that station wrote it.
TEST_F(MenuBook, CalcularKeepsAndTotalsAQuantityChangedMeanwhile)
{
    addDish(1, 10, 40);
    addLine(10, 100, 0.5);
    lines.clear(); // the list read the line as it was
    lines.rec.PRECOD = 10;
    ASSERT_TRUE(lines.get("KeyPreCod"));
    File<Ingredie> other;
    ASSERT_TRUE(other.open());
    other.clear();
    other.rec.PRECOD = 10;
    ASSERT_TRUE(other.get("KeyPreCod"));
    other.rec.CANTIDAD = 0.75;
    ASSERT_TRUE(other.put());

    // The lines buffer still holds 0.5, which would total 20. Only the stored 0.75 gives 0.75 x 40
    // = 30, and writing the old buffer back would undo the other station's change.
    ASSERT_TRUE(calculateTotals(dishes, lines, 1).done());
    other.clear();
    other.rec.PRECOD = 10;
    ASSERT_TRUE(other.get("KeyPreCod"));
    EXPECT_EQ(other.rec.CANTIDAD, 0.75);
    EXPECT_EQ(other.rec.TOTAL, 30.0);
}

TEST_F(MenuBook, CalcularMeetingAHeldStoreChangesNothing)
{
    addDish(1, 10, 40);
    addLine(10, 100, 0.5);
    {
        // The block ends the other station's hold before the totals are read. A calculation that
        // had gone through would show 0.5 x 40 = 20.
        OtherStationWriting other;
        ASSERT_TRUE(other.holdsTheStore());
        EXPECT_EQ(calculateTotals(dishes, lines, 1).outcome, IntegrityOutcome::Failed);
    }
    EXPECT_EQ(totals(), (std::vector<std::pair<Long, Real>> { { 100, 0 } }));
}

} // namespace
} // namespace vlm::test
