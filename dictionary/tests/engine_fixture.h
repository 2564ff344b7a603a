#pragma once

#include "dictionary/all_files.h"
#include "dictionary/engine/connection.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/engine/server_admin.h"
#include "dictionary/file_decl.h"
#include "dictionary/record.h"
#include "dictionary/tests/support/store_test.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>

namespace vlm::test {

// A small layout with one key of each kind the dictionary uses.
#define VLM_TEST_ITEM_FIELDS(X)                                                                                        \
    X(CODE, Long, "")                                                                                                  \
    X(NAME, String<20>, "")                                                                                            \
    X(DAY, Long, "")                                                                                                   \
    X(AMOUNT, Real, "")                                                                                                \
    X(Notes, Memo, "")
VLM_RECORD(Item, VLM_TEST_ITEM_FIELDS)

inline constexpr KeyDef Item_keys[] = {
    key("ByCode", Primary | Opt | NoCase, asc(Item::F::CODE)),
    key("ByName", NoCase, asc(Item::F::NAME)),
    key("ByDayDesc", Dup | NoCase, desc(Item::F::DAY)),
    key("ByDayCode", Dup | NoCase, asc(Item::F::DAY), asc(Item::F::CODE)),
    key("ByNameDayMixed", Dup | NoCase, asc(Item::F::NAME), desc(Item::F::DAY)),
};
inline constexpr FileDecl Item_file { "Item", "ITM", FileKind::Indexed, FilePlace::SharedData, Create | Thread,
    "Item.tps", nullptr, Item::fieldDefs, Item_keys };

// A cash-balance-like file: one row per box and day, both descending, so reading forward from a box
// and day finds that day or the latest earlier one.
#define VLM_TEST_BALANCE_FIELDS(X)                                                                                     \
    X(BOX, Long, "")                                                                                                   \
    X(DAY, Long, "")                                                                                                   \
    X(BALANCE, Real, "")
VLM_RECORD(Balance, VLM_TEST_BALANCE_FIELDS)
inline constexpr KeyDef Balance_keys[] = {
    key("BoxDay", Opt | NoCase, desc(Balance::F::BOX), desc(Balance::F::DAY)),
};
inline constexpr FileDecl Balance_file { "Balance", "BAL", FileKind::Indexed, FilePlace::SharedData, Create | Thread,
    "Balance.tps", nullptr, Balance::fieldDefs, Balance_keys };

// The same file name as Item, declared with other fields: an old or foreign layout.
#define VLM_TEST_OTHER_FIELDS(X)                                                                                       \
    X(CODE, Long, "")                                                                                                  \
    X(TITLE, String<10>, "")
VLM_RECORD(OtherItem, VLM_TEST_OTHER_FIELDS)
inline constexpr FileDecl OtherItem_file { "OtherItem", "OTH", FileKind::Indexed, FilePlace::SharedData,
    Create | Thread, "Item.tps", nullptr, OtherItem::fieldDefs, {} };

// Item's file with every field of Item, by the same names, of other types: a layout changed in place.
#define VLM_TEST_RETYPED_FIELDS(X)                                                                                     \
    X(CODE, String<12>, "")                                                                                            \
    X(NAME, Real, "")                                                                                                  \
    X(DAY, String<8>, "")                                                                                              \
    X(AMOUNT, Long, "")                                                                                                \
    X(Notes, Memo, "")
VLM_RECORD(RetypedItem, VLM_TEST_RETYPED_FIELDS)
inline constexpr FileDecl RetypedItem_file { "RetypedItem", "RTY", FileKind::Indexed, FilePlace::SharedData,
    Create | Thread, "Item.tps", nullptr, RetypedItem::fieldDefs, {} };

// An outside table: never created.
inline constexpr FileDecl Outside_file { "Outside", "OUT", FileKind::Indexed, FilePlace::Outside, Thread, "Outside.tps",
    nullptr, Balance::fieldDefs, {} };

} // namespace vlm::test

namespace vlm {
VLM_FILE_OF(test::Item, test::Item_file)
VLM_FILE_OF(test::Balance, test::Balance_file)
VLM_FILE_OF(test::OtherItem, test::OtherItem_file)
VLM_FILE_OF(test::RetypedItem, test::RetypedItem_file)
} // namespace vlm

namespace vlm::test {

// The engine's tests: a store of their own (StoreTest) and the small layouts above.
class EngineTest : public StoreTest {
protected:
    // Puts every shared data file beside the test's CONFIG, as a blank data folder does.
    static void nameSharedFiles()
    {
        for (const FileDecl* decl : allFiles())
            if (decl->place == FilePlace::SharedData)
                *decl->nameVariable = std::string(decl->label) + ".tps";
    }

    // Each case of a table starts from an empty store of its own.
    void freshStore(int n)
    {
        const std::filesystem::path place = folder() / ("case-" + std::to_string(n));
        std::filesystem::create_directories(place);
        pathSettings().currentFolder = place;
        if (onServer())
            freshServerDatabase(n);
    }

    static Item item(Long code, std::string_view name, Long day, Real amount = 0)
    {
        Item i;
        i.CODE = code;
        i.NAME = name;
        i.DAY = day;
        i.AMOUNT = amount;
        return i;
    }

    static void addAll(File<Item>& f, std::initializer_list<Item> items)
    {
        for (const auto& i : items) {
            f.rec = i;
            const Status s = f.add();
            ASSERT_TRUE(s.isOk()) << s.message;
        }
    }

    // The codes met reading an order from its start.
    template <class R, class Member>
    static std::vector<Long> readAll(File<R>& f, std::string_view key, Member member, bool backward = false)
    {
        std::vector<Long> out;
        f.set(key);
        while (backward ? f.previous() : f.next())
            out.push_back(f.rec.*member);
        return out;
    }
};

} // namespace vlm::test
