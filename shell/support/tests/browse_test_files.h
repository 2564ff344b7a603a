/*
 * Declares four record types with their keys and files, plus two helpers that build an item and
 * store a batch of records. Each field-list macro feeds VLM_RECORD, and the resulting type
 * supplies the field positions its key table uses and the field definitions its FileDecl takes, so
 * that order must hold. VLM_FILE_OF then pairs each record with its declaration. The files are
 * tied together by value alone: an item carries its family's code, and an order line carries its
 * order's number and its item's code.
 */
#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/file_decl.h"
#include "dictionary/record.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// The small files the list tests read: items with their families (a lookup), and orders with their
// lines (a header and its lines).
namespace vlm::test {

// FAMILY has the same width as the CODE of Family, which lookups match it against.
#define VLM_TEST_ITEM_FIELDS(X)                                                                                        \
    X(CODE, Long, "")                                                                                                  \
    X(NAME, String<20>, "")                                                                                            \
    X(FAMILY, String<3>, "")                                                                                           \
    X(PRICE, Real, "")                                                                                                 \
    X(EXEMPT, String<2>, "")                                                                                           \
    X(ADDED, Date, "")
// In the keys below, a second field orders records that tie on the first: by family then code,
// items 2 of "A", 1 of "B" and 3 of "A" read 2, 3, 1. Dup lets items share a name, family or date.
VLM_RECORD(Item, VLM_TEST_ITEM_FIELDS)
inline constexpr KeyDef Item_keys[] = {
    key("ByCode", Primary | NoCase, asc(Item::F::CODE)),
    key("ByName", Dup | NoCase, asc(Item::F::NAME)),
    key("ByFamily", Dup | NoCase, asc(Item::F::FAMILY), asc(Item::F::CODE)),
    key("ByAddedDesc", Dup | NoCase, desc(Item::F::ADDED)),
    key("ByFamilyName", Dup | NoCase, asc(Item::F::FAMILY), asc(Item::F::NAME)),
};
// "ITM" is the prefix windows put before a field, as in "ITM:NAME"; it keeps this NAME apart from
// "FAM:NAME".
inline constexpr FileDecl Item_file { "Item", "ITM", FileKind::Indexed, FilePlace::SharedData, Create | Thread,
    "Item.tps", nullptr, Item::fieldDefs, Item_keys };

#define VLM_TEST_FAMILY_FIELDS(X)                                                                                      \
    X(CODE, String<3>, "")                                                                                             \
    X(NAME, String<20>, "")
VLM_RECORD(Family, VLM_TEST_FAMILY_FIELDS)
inline constexpr KeyDef Family_keys[] = {
    key("ByCode", Primary | NoCase, asc(Family::F::CODE)),
};
inline constexpr FileDecl Family_file { "Family", "FAM", FileKind::Indexed, FilePlace::SharedData, Create | Thread,
    "Family.tps", nullptr, Family::fieldDefs, Family_keys };

#define VLM_TEST_ORDER_FIELDS(X)                                                                                       \
    X(NUMBER, Long, "")                                                                                                \
    X(CLIENT, String<20>, "")
VLM_RECORD(Order, VLM_TEST_ORDER_FIELDS)
inline constexpr KeyDef Order_keys[] = {
    key("ByNumber", Primary | NoCase, asc(Order::F::NUMBER)),
};
inline constexpr FileDecl Order_file { "Order", "ORD", FileKind::Indexed, FilePlace::SharedData, Create | Thread,
    "Order.tps", nullptr, Order::fieldDefs, Order_keys };

#define VLM_TEST_ORDER_LINE_FIELDS(X)                                                                                  \
    X(NUMBER, Long, "")                                                                                                \
    X(LINE, Long, "")                                                                                                  \
    X(ITEM, Long, "")                                                                                                  \
    X(QTY, Real, "")
// NUMBER leads the key, so holding it to one order yields just that order's lines, by LINE. The
// pair identifies a line: 7/1, 7/2 and 8/1 can stand together.
VLM_RECORD(OrderLine, VLM_TEST_ORDER_LINE_FIELDS)
inline constexpr KeyDef OrderLine_keys[] = {
    key("ByOrder", Primary | NoCase, asc(OrderLine::F::NUMBER), asc(OrderLine::F::LINE)),
};
inline constexpr FileDecl OrderLine_file { "OrderLine", "LIN", FileKind::Indexed, FilePlace::SharedData,
    Create | Thread, "OrderLine.tps", nullptr, OrderLine::fieldDefs, OrderLine_keys };

// The defaults give an item with no family, priced zero, not exempt and with no date.
inline Item item(Long code, std::string_view name, std::string_view family = "", Real price = 0,
    std::string_view exempt = "NO", StdDate added = 0)
{
    Item i;
    i.CODE = code;
    i.NAME = name;
    i.FAMILY = family;
    i.PRICE = price;
    i.EXEMPT = exempt;
    i.ADDED = added;
    return i;
}

// Adds the records in one transaction.
template <class Record> void addAll(File<Record>& file, const std::vector<Record>& records)
{
    file.stream();
    for (const Record& record : records) {
        // add() takes the record from the file's own buffer, so whatever the caller had in rec is
        // overwritten.
        file.rec = record;
        file.add();
    }
    file.flush();
}

} // namespace vlm::test

namespace vlm {
// These stand in vlm, outside test, hence the qualified names.
VLM_FILE_OF(test::Item, test::Item_file)
VLM_FILE_OF(test::Family, test::Family_file)
VLM_FILE_OF(test::Order, test::Order_file)
VLM_FILE_OF(test::OrderLine, test::OrderLine_file)
} // namespace vlm
