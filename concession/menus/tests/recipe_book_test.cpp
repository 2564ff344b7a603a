// The recipe book as it is kept in the data files, on either store: what a dish may name, the copy and
// the emptying of a recipe's lines, and the order in which integrity refuses a deletion.

#include "concession/menus/dish_rules.h"
#include "concession/menus/recipe_copy.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/write_faults.h"
#include "dictionary/integrity.h"
#include "dictionary/records/componen.h"
#include "dictionary/records/ingredie.h"
#include "dictionary/records/plato.h"
#include "dictionary/records/preparac.h"
#include "dictionary/tests/engine_fixture.h"
#include "dictionary/tests/other_station_writing.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace vlm::test {
namespace {

using namespace concession;

// A recipe line as the tests compare it: preparation, article, quantity, unit, observation, total.
using Line = std::tuple<Long, Long, Real, Long, std::string, Real>;

class RecipeBook : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        nameSharedFiles();
        for (FileHandle* f : std::initializer_list<FileHandle*> { &components, &preparations, &lines, &dishes })
            ASSERT_TRUE(f->open());
    }
    void TearDown() override
    {
        failingWriteCountdown() = 0;
        EngineTest::TearDown();
    }

    void addComponent(Long code, const char* name)
    {
        components.rec = Componen { .COMCOD = code, .NOMBRE = name };
        ASSERT_TRUE(components.add());
    }
    void addPreparation(Long code, const char* name, Long component)
    {
        preparations.rec = Preparac { .PRECOD = code, .NOMBRE = name, .COMCOD = component };
        ASSERT_TRUE(preparations.add());
    }
    void addLine(const Line& line)
    {
        const auto& [precod, artcod, quantity, unit, note, total] = line;
        lines.rec = Ingredie { .PRECOD = precod,
            .ARTCOD = artcod,
            .CANTIDAD = quantity,
            .UNDCOD = unit,
            .OBSERVACION = note,
            .TOTAL = total };
        ASSERT_TRUE(lines.add());
    }
    void addDish(Long menu, Long component, Long preparation, Long rations = 30)
    {
        dishes.rec = Plato { .MENCOD = menu, .COMCOD = component, .PRECOD = preparation, .RACIONES = rations };
        ASSERT_TRUE(dishes.add());
    }

    // Every line of the file by preparation, each preparation's lines in the order they were added.
    std::vector<Line> allLines()
    {
        // Reads through a second handle, so what is compared is what the file holds, not the
        // record left in the shared handle's buffer.
        std::vector<Line> out;
        File<Ingredie> file;
        EXPECT_TRUE(file.open());
        file.set("KeyPreCod");
        while (file.next())
            out.emplace_back(file.rec.PRECOD, file.rec.ARTCOD, file.rec.CANTIDAD, file.rec.UNDCOD,
                file.rec.OBSERVACION.str(), file.rec.TOTAL);
        return out;
    }
    std::vector<Line> linesOf(Long preparation)
    {
        std::vector<Line> out;
        for (const Line& line : allLines())
            if (std::get<0>(line) == preparation)
                out.push_back(line);
        return out;
    }

    // Target 20 with five lines, source 21 with three (an article twice, a negative quantity, totals
    // of a menu calculated earlier), 22 right after it with two, 23 with none.
    void fillRecipes()
    {
        addComponent(7, "SOPAS Y CALDOS");
        addPreparation(20, "CALDO DE GALLINA", 7);
        addPreparation(21, "SOPA A LA MINUTA CON ÑOQUIS Y ORÉGANO", 7);
        addPreparation(22, "CHUPE DE CAMARONES", 7);
        addPreparation(23, "CONSOMÉ", 7);
        // The old lines share neither article nor observation with the source lines, so one that
        // survives a copy is visible in the comparison.
        for (Long article : { 301, 302, 303, 304, 305 })
            addLine({ 20, article, 0.125, 1, "ANTIGUA", 3.75 });
        for (const Line& line : sourceLines())
            addLine(line);
        addLine({ 22, 401, 0.2, 1, "", 0 });
        addLine({ 22, 402, 0.05, 2, "", 0 });
    }
    // Article 100 occurs twice with different quantities and units, so a copy that kept one line
    // per article would lose one. The totals of those two are 30 times the quantity (0.15 gives
    // 4.5, 0.03125 gives 0.9375) and must arrive as stored, as must the negative quantity with its
    // total of 0.
    static std::vector<Line> sourceLines()
    {
        return { { 21, 100, 0.15, 1, "PICADA FINA", 4.5 }, { 21, 205, -0.02, 3, "MERMA", 0 },
            { 21, 100, 0.03125, 2, "PARA DECORAR", 0.9375 } };
    }
    // The source list comes in by value, so only the copy is renumbered; article, quantity, unit,
    // observation and total stay as they were, which is what a copied recipe has to show.
    static std::vector<Line> asTarget(std::vector<Line> source, Long target)
    {
        for (Line& line : source)
            std::get<0>(line) = target;
        return source;
    }

    File<Componen> components;
    File<Preparac> preparations;
    File<Ingredie> lines;
    File<Plato> dishes;
};

// ---------------------------------------------------------------------------------------------------
// What a dish may name

TEST_F(RecipeBook, ADishNeedsItsComponentAPreparationWithLinesAndAPairOfItsOwn)
{
    addComponent(7, "SEGUNDOS");
    addComponent(8, "POSTRES");
    addPreparation(10, "AJÍ DE GALLINA", 7);
    addPreparation(11, "ÑOQUIS SIN RECETA", 7);
    addPreparation(12, "MAZAMORRA MORADA", 8);
    addLine({ 10, 100, 0.2, 1, "", 0 });
    addLine({ 10, 101, 0.1, 1, "", 0 });
    addLine({ 12, 102, 0.05, 1, "", 0 }); // the next code's lines are not 11's
    addDish(3, 7, 10);

    struct Case {
        const char* why;
        Plato dish;
        DishFault fault;
    };
    // The dish values are menu, component, preparation and rations, and a faulty dish breaks one
    // rule at a time. Preparation 10 is taken in menu 3 but free in menu 4, so the pair counts per
    // menu. The last case joins component 7 to preparation 12, which is filed under 8, and still
    // passes: the two are not checked against each other.
    const Case cases[] = {
        { "component 0 is not exempt", { 4, 0, 10, 30 }, DishFault::ComponentMissing },
        { "component not on file", { 4, 99, 10, 30 }, DishFault::ComponentMissing },
        { "preparation 0", { 4, 7, 0, 30 }, DishFault::PreparationMissing },
        { "preparation not on file", { 4, 7, 55, 30 }, DishFault::PreparationMissing },
        { "preparation without lines", { 4, 7, 11, 30 }, DishFault::NoIngredients },
        { "menu 3 already serves it", { 3, 7, 10, 30 }, DishFault::PairTaken },
        { "another menu may serve it", { 4, 7, 10, 30 }, DishFault::None },
        { "zero rations pass", { 4, 7, 10, 0 }, DishFault::None },
        { "a preparation of another component, typed", { 4, 7, 12, 30 }, DishFault::None },
    };
    const DishFiles files { components, preparations, lines, dishes };
    for (const Case& c : cases)
        EXPECT_EQ(judgeNewDish(files, c.dish), c.fault) << c.why;
}

// Dishes added from a component or a preparation have no menu; one preparation has at most one of them.
TEST_F(RecipeBook, TwoDishesOutsideAnyMenuCannotServeOnePreparation)
{
    addComponent(7, "SEGUNDOS");
    addPreparation(10, "LOMO SALTADO", 7);
    addLine({ 10, 100, 0.2, 1, "", 0 });
    addDish(0, 7, 10);
    const DishFiles files { components, preparations, lines, dishes };
    // Menu 0 gets no exemption: a dish with menu 0 and preparation 10 is already stored, and
    // different rations, 12 against 30, do not make this a new one.
    EXPECT_EQ(judgeNewDish(files, { 0, 7, 10, 12 }), DishFault::PairTaken);
    // The same dish is then written without asking the judge, and the file's own unique key turns
    // it away, so the rule also holds for code that adds directly.
    dishes.rec = Plato { .MENCOD = 0, .COMCOD = 7, .PRECOD = 10, .RACIONES = 12 };
    EXPECT_EQ(dishes.add().code, ErrorCode::DuplicateKey);
}

// ---------------------------------------------------------------------------------------------------
// Copy and Eliminar Todo

// Five target lines give way to three, then the three to none: the target holds exactly the source's.
TEST_F(RecipeBook, ACopyLeavesTheTargetExactlyTheSourcesLines)
{
    fillRecipes();
    // Preparation 22 follows the source by code, so its lines are the first to suffer if a copy or
    // deletion runs past the end of 21.
    const std::vector<Line> next = linesOf(22);
    struct Case {
        const char* why;
        Long source;
        std::vector<Line> target;
    };
    const Case cases[] = {
        { "three lines, one article twice, totals as stored", 21, asTarget(sourceLines(), 20) },
        { "an empty source leaves none", 23, {} },
    };
    // The files are not refilled between the cases, so their order matters: the second one starts
    // from the three lines the first one copied and must clear them.
    for (const Case& c : cases) {
        const IntegrityResult r = copyIngredients(lines, c.source, 20);

        ASSERT_TRUE(r.done()) << c.why << ": " << r.subject << " " << r.status.message;
        EXPECT_EQ(linesOf(20), c.target) << c.why;
        EXPECT_EQ(linesOf(21), sourceLines()) << c.why;
        EXPECT_EQ(linesOf(22), next) << c.why;
        EXPECT_EQ(preparations.records(), 4) << c.why;
    }
}

TEST_F(RecipeBook, EliminarTodoEmptiesOneRecipeAndKeepsThePreparation)
{
    fillRecipes();
    const std::vector<Line> source = linesOf(21);
    const std::vector<Line> next = linesOf(22);

    const IntegrityResult r = removeAllIngredients(lines, 21);

    ASSERT_TRUE(r.done()) << r.subject;
    EXPECT_TRUE(linesOf(21).empty());
    EXPECT_EQ(linesOf(20).size(), 5U);
    EXPECT_EQ(linesOf(22), next);
    EXPECT_TRUE(preparationExists(preparations, 21));
    EXPECT_TRUE(removeAllIngredients(lines, 23).done()); // nothing to delete: nothing said
    // Guards the emptiness check above: had 21 started without lines, that check would have passed
    // without a deletion.
    EXPECT_FALSE(source.empty());
}

// A replacement without its parent would wipe a recipe for nothing or file lines under no recipe.
TEST_F(RecipeBook, ACopyOrEmptyingWithoutItsPreparationsIsRefusedAndChangesNothing)
{
    fillRecipes();
    // The line under preparation 0 gives code 0 something to copy or delete, so a call that
    // treated 0 as a real recipe would change the file and fail the comparison.
    addLine({ 0, 999, 1, 1, "HUÉRFANA", 0 }); // as an older version could leave it
    const std::vector<Line> before = allLines();

    struct Case {
        const char* why;
        std::function<IntegrityResult()> act;
        std::string_view message;
    };
    const Case cases[] = {
        { "no source", [&] { return copyIngredients(lines, 0, 20); }, NoSourceMessage },
        { "no target (empty list)", [&] { return copyIngredients(lines, 21, 0); }, NoTargetMessage },
        { "onto itself", [&] { return copyIngredients(lines, 21, 21); }, SameRecipeMessage },
        { "emptying nothing highlighted", [&] { return removeAllIngredients(lines, 0); }, NoTargetMessage },
    };
    for (const Case& c : cases) {
        const IntegrityResult r = c.act();
        EXPECT_EQ(r.outcome, IntegrityOutcome::Refused) << c.why;
        EXPECT_EQ(r.subject, c.message) << c.why;
        EXPECT_EQ(allLines(), before) << c.why;
    }
}

// Whichever write fails, the copy is one action: both recipes stay as they were.
TEST_F(RecipeBook, ACopyFailingAtAnyWriteLeavesBothRecipesAsTheyWere)
{
    fillRecipes();
    const std::vector<Line> before = allLines();
    int failing = 1;
    // Moves the failure one write further in each round. A failed round must restore the file, so
    // the next one again faces five old lines and three new ones, and the number of writes stays
    // the same until the countdown outlasts them.
    for (;; ++failing) {
        failingWriteCountdown() = failing;
        const IntegrityResult r = copyIngredients(lines, 21, 20);
        // Read before the reset: zero means the armed write was reached. In round 9 the eight
        // writes do not use up the countdown, so the copy completes and the loop ends.
        const bool reached = failingWriteCountdown() == 0;
        failingWriteCountdown() = 0;
        if (!reached) {
            EXPECT_TRUE(r.done());
            break;
        }
        EXPECT_EQ(r.outcome, IntegrityOutcome::Failed) << "write " << failing;
        EXPECT_NE(r.warning, 0) << "write " << failing;
        EXPECT_EQ(allLines(), before) << "write " << failing;
    }
    EXPECT_EQ(failing, 9); // five deletions and three additions, then a run that completes
}

TEST_F(RecipeBook, ACopyWhileAnotherStationHoldsTheStoreChangesNothingAndSaysSo)
{
    fillRecipes();
    const std::vector<Line> before = allLines();
    {
        // The other station holds the store until the end of this block, so the lines are read
        // back after it has let go. The assertion before the copy makes sure the store is really
        // held when the two calls are tried.
        OtherStationWriting other;
        ASSERT_TRUE(other.holdsTheStore());
        const IntegrityResult copied = copyIngredients(lines, 21, 20);
        EXPECT_EQ(copied.outcome, IntegrityOutcome::Failed);
        EXPECT_NE(copied.warning, 0);
        const IntegrityResult emptied = removeAllIngredients(lines, 21);
        EXPECT_EQ(emptied.outcome, IntegrityOutcome::Failed);
    }
    EXPECT_EQ(allLines(), before);
}

// ---------------------------------------------------------------------------------------------------
// Deletion order

TEST_F(RecipeBook, ARecipeOrComponentGoesOnlyOnceItsChildrenAreGone)
{
    addComponent(7, "SEGUNDOS");
    addPreparation(10, "ARROZ CHAUFA", 7);
    addLine({ 10, 100, 0.2, 1, "", 0 });
    addDish(3, 7, 10);

    // The record is fetched by key first, because RIDELETE works on the one the handle currently
    // holds. The result is returned instead of asserted, since the same deletion is tried again as
    // the children go and is expected to fail at first.
    const auto deletePreparation = [&] {
        preparations.clear();
        preparations.rec.PRECOD = 10;
        EXPECT_TRUE(preparations.get("KeyPreCod"));
        return RIDELETE(preparations);
    };
    const auto deleteComponent = [&] {
        components.clear();
        components.rec.COMCOD = 7;
        EXPECT_TRUE(components.get("KeyComCod"));
        return RIDELETE(components);
    };
    // Positions are collected first and the records removed afterwards, so a removal cannot
    // disturb the reading in progress. The code is set through a callback because lines and dishes
    // are different record types.
    const auto deleteEvery = [](auto& file, const char* key, Long code, auto setCode) {
        file.clear();
        setCode(file.rec, code);
        file.setAtPrefix(key, 1, PrefixEdge::BeforeFirst);
        std::vector<Position> found;
        while (file.next())
            found.push_back(file.position());
        for (const Position& p : found) {
            ASSERT_TRUE(file.get(p));
            ASSERT_TRUE(file.remove());
        }
    };

    // The lines are tested before the dishes, the dishes before the preparations.
    IntegrityResult r = deletePreparation();
    // Preparation 10 has both a line and a dish, and component 7 both a dish and a preparation.
    // The subject names the file that blocked first, so Ingredie and then Plato show the order of
    // the tests, not just the refusal.
    EXPECT_EQ(r.warning, 13);
    EXPECT_EQ(r.subject, "Ingredie");
    r = deleteComponent();
    EXPECT_EQ(r.warning, 13);
    EXPECT_EQ(r.subject, "Plato");

    // With the line gone, the same deletion runs into the dish; with the dish gone too, component
    // 7 is held only by its preparation.
    deleteEvery(lines, "KeyPreCod", 10, [](Ingredie& i, Long c) { i.PRECOD = c; });
    r = deletePreparation();
    EXPECT_EQ(r.subject, "Plato");
    deleteEvery(dishes, "KeyPreCod", 10, [](Plato& p, Long c) { p.PRECOD = c; });
    r = deleteComponent();
    EXPECT_EQ(r.subject, "Preparac");
    // The preparation has to go first, as it is the last thing holding the component.
    EXPECT_TRUE(deletePreparation().done());
    EXPECT_TRUE(deleteComponent().done());
    EXPECT_EQ(components.records(), 0);
    EXPECT_EQ(preparations.records(), 0);
}

} // namespace
} // namespace vlm::test
