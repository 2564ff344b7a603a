#include "dictionary/engine/nocase_collation.h"
#include "engine_fixture.h"
#include "keyed_fixture.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace vlm::test {
namespace {

using Keys = EngineTest;

TEST_F(Keys, OptKeyLeavesOutAnAllZeroRecordAndLetsSeveralShareIt)
{
    File<Item> f;
    ASSERT_TRUE(f.open());
    addAll(f, { item(0, "CERO A", 1), item(0, "CERO B", 2), item(7, "SIETE", 3) });

    EXPECT_EQ(readAll(f, "ByCode", &Item::CODE), (std::vector<Long> { 7 }));
    f.clear();
    EXPECT_EQ(f.get("ByCode").code, ErrorCode::KeyNotFound);
    EXPECT_EQ(f.records(), 3);
}

TEST_F(Keys, UniqueKeyRefusesARepeatNamingTheKeyAndDupKeyAccepts)
{
    File<Item> f;
    ASSERT_TRUE(f.open());
    addAll(f, { item(1, "ARROZ", 10) });

    f.rec = item(2, "arroz  ", 10); // same name, other case and trailing blanks
    const Status refused = f.add();
    EXPECT_EQ(refused.code, ErrorCode::DuplicateKey);
    // The refusal names the repeated key by its fields and the values the clerk gave them.
    EXPECT_NE(refused.message.find("un registro con NAME «arroz»"), std::string::npos) << refused.message;

    f.rec = item(1, "FIDEOS", 11);
    const Status again = f.add();
    EXPECT_NE(again.message.find("un registro con CODE 1"), std::string::npos) << again.message;

    f.rec = item(3, "FIDEOS", 10); // the day repeats: ByDayDesc allows it
    EXPECT_TRUE(f.add());
    EXPECT_EQ(f.records(), 2);
}

TEST_F(Keys, NoCaseFoldsSpanishLettersToo)
{
    File<Item> f;
    ASSERT_TRUE(f.open());
    addAll(f, { item(1, "ÑANDU", 1), item(2, "CAFÉ", 2), item(3, "Zapato", 3) });

    struct Case {
        const char* typed;
        Long found;
    };
    const Case cases[] = { { "ñandu", 1 }, { "Ñandu", 1 }, { "café", 2 }, { "CAFÉ   ", 2 }, { "ZAPATO", 3 } };
    for (const auto& c : cases) {
        f.clear();
        f.rec.NAME = c.typed;
        ASSERT_TRUE(f.get("ByName")) << c.typed;
        EXPECT_EQ(f.rec.CODE, c.found) << c.typed;
    }
    f.clear();
    f.rec.NAME = "cafe"; // an accent is not a case
    EXPECT_FALSE(f.get("ByName"));
    // Letters fold by their upper case: Ñ sorts after Z, as it does in the firm's old files.
    EXPECT_EQ(readAll(f, "ByName", &Item::CODE), (std::vector<Long> { 2, 3, 1 }));
}

// Every letter the firm's files can hold, each in a name of its own in a random case, read a page at a
// time through the no-case key: the pages follow the no-case comparison itself, on every store.
TEST_F(Keys, EveryLatinOneLetterPagesInTheNoCaseOrder)
{
    std::vector<std::string> names;
    std::mt19937 random(7);
    for (char32_t c = 0x20; c <= 0xFF; ++c) {
        if (c == 0x7F || (c >= 0x80 && c < 0xA0) || foldNoCase(c) != c)
            continue; // one name per folded letter: its small letter would repeat the key
        char32_t letter = c;
        for (char32_t small = 0x20; small <= 0xFF; ++small)
            if (small != c && foldNoCase(small) == c && random() % 2)
                letter = small;
        std::string name = "N";
        if (letter < 0x80) {
            name += static_cast<char>(letter);
        } else {
            name += static_cast<char>(0xC0 | (letter >> 6));
            name += static_cast<char>(0x80 | (letter & 0x3F));
        }
        names.push_back(name + "z");
    }
    std::vector<std::string> expected = names;
    std::sort(expected.begin(), expected.end(),
        [](const std::string& a, const std::string& b) { return compareNoCase(a, b) < 0; });
    std::shuffle(names.begin(), names.end(), random);

    File<Item> f;
    ASSERT_TRUE(f.open());
    Long code = 0;
    for (const std::string& name : names)
        addAll(f, { item(++code, name, 1) });

    std::vector<std::string> paged;
    constexpr int PageRows = 13;
    f.set("ByName");
    for (bool more = true; more;) {
        int rows = 0;
        while (rows < PageRows && f.next()) {
            paged.push_back(f.rec.NAME.str());
            ++rows;
        }
        more = rows == PageRows;
        if (more) {
            const Position last = f.position();
            f.set("ByName"); // another list's read in between: the next page starts from the remembered record
            f.resetAfter(last);
        }
    }
    EXPECT_EQ(paged, expected);
}

TEST_F(Keys, DescendingKeyReadsNewestFirstAndEqualDaysInEntryOrder)
{
    File<Item> f;
    ASSERT_TRUE(f.open());
    addAll(f, { item(1, "A", 100), item(2, "B", 300), item(3, "C", 200), item(4, "D", 300) });

    EXPECT_EQ(readAll(f, "ByDayDesc", &Item::CODE), (std::vector<Long> { 2, 4, 3, 1 }));
    EXPECT_EQ(readAll(f, "ByDayDesc", &Item::CODE, true), (std::vector<Long> { 1, 3, 4, 2 }));
    EXPECT_EQ(readAll(f, "ByNameDayMixed", &Item::CODE), (std::vector<Long> { 1, 2, 3, 4 }));
}

TEST_F(Keys, KeyWithBothPartsDescendingFindsTheDayOrTheLatestEarlierOne)
{
    File<Balance> f;
    ASSERT_TRUE(f.open());
    for (auto [box, day] : { std::pair { 1, 10 }, { 1, 20 }, { 2, 5 }, { 2, 15 } }) {
        f.rec = { box, day, box * 100.0 + day };
        ASSERT_TRUE(f.add());
    }
    struct Case {
        Long box, day, foundBox, foundDay;
    };
    const Case cases[] = {
        { 2, 15, 2, 15 }, // the day itself
        { 2, 12, 2, 5 }, // the latest earlier day of the box
        { 2, 4, 1, 20 }, // none earlier: a lower box
        { 1, 9, 0, 0 }, // nothing left
    };
    for (const auto& c : cases) {
        f.rec.BOX = c.box;
        f.rec.DAY = c.day;
        f.setAtBuffer("BoxDay");
        const Status s = f.next();
        if (c.foundBox == 0) {
            EXPECT_EQ(s.code, ErrorCode::NoMoreRecords);
            continue;
        }
        ASSERT_TRUE(s) << c.box << "/" << c.day;
        EXPECT_EQ(f.rec.BOX, c.foundBox);
        EXPECT_EQ(f.rec.DAY, c.foundDay);
    }
}

TEST_F(Keys, DuplicateTellsWhetherTheBufferWouldRepeatAnotherRecord)
{
    File<Item> f;
    ASSERT_TRUE(f.open());
    addAll(f, { item(1, "ARROZ", 1), item(2, "AZUCAR", 1) });

    f.clear();
    f.rec.CODE = 1;
    ASSERT_TRUE(f.get("ByCode"));
    EXPECT_FALSE(f.duplicate("ByName")); // its own value is no repeat
    f.rec.NAME = "Azucar";
    EXPECT_TRUE(f.duplicate("ByName"));
    f.rec.CODE = 0;
    EXPECT_FALSE(f.duplicate("ByCode")); // a blank OPT key is left out, never a repeat
}

TEST_F(Keys, StringsAreCutToTheirWidthAndComparedBlankPadded)
{
    File<Item> f;
    ASSERT_TRUE(f.open());
    f.rec = item(1, std::string(25, 'x'), 1);
    f.rec.Notes = std::string(1200, 'n');
    ASSERT_TRUE(f.add());

    f.clear();
    f.rec.CODE = 1;
    ASSERT_TRUE(f.get("ByCode"));
    EXPECT_EQ(f.rec.NAME.str(), std::string(20, 'x'));
    EXPECT_EQ(f.rec.Notes.str().size(), 1000u);

    f.clear();
    f.rec.NAME = std::string(20, 'x') + "   ";
    EXPECT_TRUE(f.get("ByName"));
}

// Records entered against every key's order: each order, read whole either way, is the one the key's
// declaration gives (ties in order of entry, blank records out of OPT keys).
using KeyOrders = KeyedTest;

TEST_F(KeyOrders, EveryKindOfKeyReadsItsOrderBothWaysWhateverTheOrderOfEntry)
{
    forEachEntryAndKey([&](int key, const KeyRule& rule) {
        const std::vector<Long> expected = model.codes(model.order(rule));
        f.set(key);
        EXPECT_EQ(readOn(true), expected);
        f.set(key);
        EXPECT_EQ(readOn(false), std::vector<Long>(expected.rbegin(), expected.rend()));
    });
}

// At the values of each record, and at those of records deleted (values no record holds), a scan
// starts with the first record not before them going forward and the last not after them going back.
TEST_F(KeyOrders, SettingAtBufferValuesStartsAtTheirPlaceWithOrWithoutARecordHoldingThem)
{
    forEachEntryAndKey([&](int key, const KeyRule& rule) {
        if (key < 0)
            return;
        std::vector<Keyed> gone;
        removeCodes({ 1, 7, 14 }, &gone);
        std::vector<Keyed> buffers = gone;
        for (const KeyedModel::Held& h : model.held)
            buffers.push_back(h.record);
        buffers.push_back(Keyed {}); // blank
        for (const Keyed& buffer : buffers) {
            SCOPED_TRACE("values of code " + std::to_string(buffer.CODE));
            const KeyedPlace at { rule.valuesOf(buffer), 0 };
            for (bool forward : { true, false }) {
                f.rec = buffer;
                f.setAtBuffer(key);
                EXPECT_EQ(readOn(forward), model.codesFrom(rule, at, rule.parts(), false, true, forward)) << forward;
            }
        }
        addBack(gone);
    });
}

// Two names alike for a long stretch are told apart where they first differ, however the letters
// around that place are written: in another case, with accents, Ñ, a character of two bytes across
// the eighth byte, or a byte that is no character at all.
TEST(NoCaseCompare, NamesAlikeForAWhileCompareWhereTheyDiffer)
{
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        { "CLAVO NACIONAL DE ACERO 3/4", "clavo nacional de acero 3/4", 0 },
        { "CLAVO NACIONAL DE ACERO 3/4", "CLAVO NACIONAL DE ACERO 1/2", 1 },
        { "CLAVO NACIONAL DE ACERO", "CLAVO NACIONAL DE ACERO 1/2", -1 },
        { "CLAVO NACIONAL DE ACERO", "clavo nacional de acero   ", -1 },
        { "CAFETERÍA DEL PERÚ", "cafetería del perú", 0 },
        { "ABCDEFGé", "abcdefgÉ", 0 },
        { "ABCDEFGHñ", "ABCDEFGHÑ", 0 },
        { "ABCDEFGHÑ", "ABCDEFGHZ", 1 },
        { "abcdefghn", "ABCDEFGHÑ", -1 },
        { "ABCDEFGH\xC3"
          "A",
            "ABCDEFGH\xC3"
            "a",
            0 },
        { "ABCDEFG\xC3"
          "A",
            "ABCDEFG\xC3"
            "B",
            -1 },
        { "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP", 0 },
        { "", "A", -1 },
    };
    const auto sign = [](int n) { return (n > 0) - (n < 0); };
    for (const Case& c : cases) {
        EXPECT_EQ(sign(compareNoCase(c.a, c.b)), c.sign) << c.a << " / " << c.b;
        EXPECT_EQ(sign(compareNoCase(c.b, c.a)), -c.sign) << c.b << " / " << c.a;
    }
}

// Names made of a few letters in both cases, Ñ and ñ among them, sharing beginnings of every length:
// the comparison orders them as their folded letters order, one letter after another.
TEST(NoCaseCompare, OrdersAsTheFoldedLettersDo)
{
    const std::vector<std::string> letters { "a", "A", "b", " ", "ñ", "Ñ", "é", "z" };
    std::mt19937 random(89);
    const auto name = [&](std::size_t length) {
        std::string made;
        for (std::size_t i = 0; i < length; ++i)
            made += letters[random() % letters.size()];
        return made;
    };
    const auto folded = [](const std::string& text) {
        std::u32string letters;
        for (std::size_t i = 0; i < text.size();) {
            const auto b = static_cast<unsigned char>(text[i]);
            const char32_t c = b < 0x80 ? b : ((b & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F);
            letters += foldNoCase(c);
            i += b < 0x80 ? 1 : 2;
        }
        return letters;
    };
    for (int round = 0; round < 2000; ++round) {
        const std::string start = name(random() % 12);
        const std::string a = start + name(random() % 4);
        const std::string b = start + name(random() % 4);
        const int expected = folded(a) < folded(b) ? -1 : folded(b) < folded(a) ? 1 : 0;
        const int got = compareNoCase(a, b);
        EXPECT_EQ((got > 0) - (got < 0), expected) << a << " / " << b;
    }
}

} // namespace
} // namespace vlm::test
