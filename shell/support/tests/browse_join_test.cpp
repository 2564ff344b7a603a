#include "shell/support/browse/browse_page.h"
#include "shell/support/tests/browse_test_files.h"
#include "shell/support/tests/support_test_kit.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace vlm::test {
namespace {

// Five items and the families their fields can point to, in a list of one page with each row's
// family name beside it. A lookup keyed by the item's own fields is read in the same read as the item;
// a computed link must still find what a read by the lookup's key finds.
class BrowseJoinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(items.open().isOk());
        ASSERT_TRUE(families.open().isOk());
        ASSERT_TRUE(other.open().isOk());
        addAll(items,
            { item(1, "ITEM UNO", "A", 1.5), item(2, "BOLSA", "B", 2.7), item(3, "ALGO", "a", 0),
                item(4, "ITEX", "X", 2), item(5, "Z", "", 1) });
        std::vector<Family> all;
        for (const auto& [code, name] : { std::pair { "A", "ALIMENTOS" }, { "B", "BEBIDAS" }, { "1", "UNO" },
                 { "2", "DOS" }, { "ITE", "ITEMS" } }) {
            Family f;
            f.CODE = code;
            f.NAME = name;
            all.push_back(f);
        }
        addAll(families, all);
        view.setOrder(items.decl().keyIndex("ByCode"));
        page.setCapacity(5);
    }

    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const BrowseRow& row : page.rows())
            out.push_back(detail::asText(row.cells.at(1)));
        return out;
    }

    InstallFolder folder;
    File<Item> items;
    File<Family> families;
    File<Item> other;
    BrowseLookup computed(std::function<void()> link) { return BrowseLookup::of(families, "ByCode", std::move(link)); }

    BrowseView view { items };
    BrowsePage page { view, [this](BrowseRow& row) {
                         row.cells = { items.field(static_cast<int>(Item::F::CODE)),
                             families.field(static_cast<int>(Family::F::NAME)) };
                     } };
};

TEST_F(BrowseJoinTest, EveryKindOfLinkShowsWhatAReadByTheLookupKeyFinds)
{
    const struct {
        const char* link;
        std::function<BrowseLookup()> lookup;
        bool joined;
        std::vector<std::string> names;
    } cases[] = {
        { "takes the code as it is", [this] { return BrowseLookup::byFields(families, "ByCode", { "FAMILY" }); }, true,
            { "ALIMENTOS", "BEBIDAS", "ALIMENTOS", "", "" } },
        { "copies the code in a link", [this] { return computed([this] { families.rec.CODE = items.rec.FAMILY; }); },
            false, { "ALIMENTOS", "BEBIDAS", "ALIMENTOS", "", "" } },
        { "cuts a wider field", [this] { return computed([this] { families.rec.CODE = items.rec.NAME.view(); }); },
            false, { "ITEMS", "", "", "ITEMS", "" } },
        { "converts a number",
            [this] {
                return computed(
                    [this] { families.rec.CODE = std::to_string(static_cast<int>(std::trunc(items.rec.PRICE))); });
            },
            false, { "UNO", "DOS", "", "DOS", "UNO" } },
        { "reads another record", [this] { return computed([this] { families.rec.CODE = other.rec.FAMILY; }); }, false,
            { "BEBIDAS", "BEBIDAS", "BEBIDAS", "BEBIDAS", "BEBIDAS" } },
        { "sets a constant", [this] { return computed([this] { families.rec.CODE = "A"; }); }, false,
            { "ALIMENTOS", "ALIMENTOS", "ALIMENTOS", "ALIMENTOS", "ALIMENTOS" } },
    };
    other.rec.FAMILY = "B";
    for (const auto& c : cases) {
        BrowseView caseView(items);
        caseView.setOrder(items.decl().keyIndex("ByCode"));
        caseView.addLookup(c.lookup());
        BrowsePage casePage(caseView, [this](BrowseRow& row) {
            row.cells
                = { items.field(static_cast<int>(Item::F::CODE)), families.field(static_cast<int>(Family::F::NAME)) };
        });
        casePage.setCapacity(5);
        ASSERT_TRUE(casePage.fillFromStart().isOk()) << c.link;
        std::vector<std::string> shown;
        for (const BrowseRow& row : casePage.rows())
            shown.push_back(detail::asText(row.cells.at(1)));
        EXPECT_EQ(shown, c.names) << c.link;
        EXPECT_EQ(items.joining(), c.joined) << c.link; // the list's own scan brings the lookup
        // A row read whole (the highlighted one) brings its lookup the same way, or clears it.
        std::vector<std::string> readWhole;
        for (const BrowseRow& row : casePage.rows()) {
            families.rec.NAME = "SIN LEER";
            ASSERT_TRUE(caseView.readWhole(row.position).isOk()) << c.link;
            readWhole.push_back(families.rec.NAME.str());
        }
        EXPECT_EQ(readWhole, c.names) << c.link;
        ASSERT_TRUE(casePage.fillFromEnd().isOk()) << c.link;
        EXPECT_EQ(detail::asText(casePage.rows().front().cells.at(1)), c.names.front()) << c.link;
        ASSERT_TRUE(items.join({}).isOk());
    }
}

TEST_F(BrowseJoinTest, JoiningLeavesBothRecordsAsTheyWere)
{
    view.addLookup(BrowseLookup::byFields(families, "ByCode", { "FAMILY" }));
    items.rec = item(77, "EN PANTALLA", "Q", 3.25, "SI", 80000);
    families.rec.CODE = "QQ";
    families.rec.NAME = "EDITADO";
    view.toStart();
    EXPECT_TRUE(items.joined());
    EXPECT_EQ(items.rec.CODE, 77);
    EXPECT_EQ(items.rec.NAME, "EN PANTALLA");
    EXPECT_EQ(items.rec.FAMILY, "Q");
    EXPECT_EQ(items.rec.PRICE, 3.25);
    EXPECT_EQ(items.rec.EXEMPT, "SI");
    EXPECT_EQ(items.rec.ADDED.value, 80000);
    EXPECT_EQ(families.rec.CODE, "QQ");
    EXPECT_EQ(families.rec.NAME, "EDITADO");
}

// A lookup keyed by fields the list's file does not have, or by too few of them, is a fault of the
// window's declaration: it is refused when the list is put together, naming what is wrong.
TEST_F(BrowseJoinTest, ALookupByFieldsTheListLacksIsRefusedWhenDeclared)
{
    EXPECT_THROW(view.addLookup(BrowseLookup::byFields(families, "ByCode", { "FAMILIA" })), std::invalid_argument);
    EXPECT_THROW(view.addLookup(BrowseLookup::byFields(families, "ByCode", {})), std::invalid_argument);
    EXPECT_NO_THROW(view.addLookup(BrowseLookup::byFields(families, "ByCode", { "family" })));
}

// A lookup file closed while its list is open shows blank names, as a failed read does, never the
// names of an earlier read; opened again, it is joined again.
TEST_F(BrowseJoinTest, ALookupFileClosedAndOpenedAgainIsReadRight)
{
    view.addLookup(BrowseLookup::byFields(families, "ByCode", { "FAMILY" }));
    ASSERT_TRUE(page.fillFromStart().isOk());
    EXPECT_EQ(names(), (std::vector<std::string> { "ALIMENTOS", "BEBIDAS", "ALIMENTOS", "", "" }));

    families.close();
    ASSERT_TRUE(page.fillFromStart().isOk());
    EXPECT_FALSE(items.joined());
    EXPECT_EQ(names(), (std::vector<std::string> { "", "", "", "", "" }));

    ASSERT_TRUE(families.open().isOk());
    ASSERT_TRUE(page.fillFromStart().isOk());
    EXPECT_TRUE(items.joined());
    EXPECT_EQ(names(), (std::vector<std::string> { "ALIMENTOS", "BEBIDAS", "ALIMENTOS", "", "" }));
}

} // namespace
} // namespace vlm::test
