#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/engine/record_ops.h"
#include "dictionary/file_decl.h"
#include "dictionary/record.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

// A layout with a key of every kind the dictionary declares, records entered in an order that has
// nothing to do with any key, and each key's order worked out here from its declaration alone: the
// engine's scans and the lists' pages are held against that.
namespace vlm::test {

#define VLM_TEST_KEYED_FIELDS(X)                                                                                       \
    X(CODE, Long, "")                                                                                                  \
    X(GROUP, Long, "")                                                                                                 \
    X(NAME, String<12>, "")                                                                                            \
    X(LABEL, String<12>, "")                                                                                           \
    X(PRICE, Real, "")                                                                                                 \
    X(DAY, Date, "")                                                                                                   \
    X(TAG, Long, "")
VLM_RECORD(Keyed, VLM_TEST_KEYED_FIELDS)
inline constexpr KeyDef Keyed_keys[] = {
    key("ByCode", Primary, asc(Keyed::F::CODE)),
    key("ByCodeDesc", 0, desc(Keyed::F::CODE)),
    key("ByGroupCode", 0, asc(Keyed::F::GROUP), asc(Keyed::F::CODE)),
    key("ByGroupDescCode", 0, desc(Keyed::F::GROUP), asc(Keyed::F::CODE)),
    key("ByGroupDescCodeDesc", 0, desc(Keyed::F::GROUP), desc(Keyed::F::CODE)),
    key("ByLabel", NoCase, asc(Keyed::F::LABEL)),
    key("ByLabelDescExact", 0, desc(Keyed::F::LABEL)),
    key("ByTag", Opt, asc(Keyed::F::TAG)),
    key("ByName", Dup | NoCase, asc(Keyed::F::NAME)),
    key("ByNameExact", Dup, asc(Keyed::F::NAME)),
    key("ByNameDesc", Dup | NoCase, desc(Keyed::F::NAME)),
    key("ByPrice", Dup, asc(Keyed::F::PRICE)),
    key("ByDayDesc", Dup, desc(Keyed::F::DAY)),
    key("ByPriceDayMixed", Dup, asc(Keyed::F::PRICE), desc(Keyed::F::DAY)),
    key("ByNameGroupDescCode", Dup | NoCase, asc(Keyed::F::NAME), desc(Keyed::F::GROUP), asc(Keyed::F::CODE)),
    key("ByOptName", Opt | Dup | NoCase, asc(Keyed::F::NAME)),
    key("ByOptGroupDayDesc", Opt | Dup, asc(Keyed::F::GROUP), desc(Keyed::F::DAY)),
    key("ByOptNameDayDesc", Opt | NoCase, desc(Keyed::F::NAME), asc(Keyed::F::DAY)),
};
inline constexpr FileDecl Keyed_file { "Keyed", "KEY", FileKind::Indexed, FilePlace::SharedData, Create | Thread,
    "Keyed.tps", nullptr, Keyed::fieldDefs, Keyed_keys };

} // namespace vlm::test

namespace vlm {
VLM_FILE_OF(test::Keyed, test::Keyed_file)
} // namespace vlm

namespace vlm::test {

// The records, by code. Names differ only in case or accents (ñu, Ñu, ÑU; ana, Ana; ána, Ána), some are
// blank (left out of the OPT keys with their group and day), prices and days repeat; labels are unique
// without regard to case; tags are unique or zero.
inline std::vector<Keyed> keyedRecords()
{
    struct Row {
        Long code, group;
        const char* name;
        const char* label;
        Real price;
        StdDate day;
        Long tag;
    };
    static const Row rows[] = {
        { 1, 2, "ñu", "Ñandú", 2.5, 80100, 7 },
        { 2, 1, "Ana", "árbol", -1.25, 80300, 0 },
        { 3, 2, "Ñu", "Zeta", 2.5, 80300, 3 },
        { 4, 3, "ana", "arco", 0.1, 80100, 0 },
        { 5, 0, "", "ábaco", 0, 0, 12 },
        { 6, 1, "ÑU", "nata", 2.5, 80200, 5 },
        { 7, 3, "ána", "Ñame", 10, 80300, 0 },
        { 8, 2, "Ána", "zapato", -1.25, 80200, 1 },
        { 9, 0, "", "Árbol2", 0.1, 0, 0 },
        { 10, 1, "Zorro", "beta", 2.5, 80100, 9 },
        { 11, 3, "b", "Bote", 10, 80300, 2 },
        { 12, 2, "Ana", "éter", 0.3, 80200, 4 },
        { 13, 1, "zorro", "Ébano", 0.1, 80400, 0 },
        { 14, 0, "", "ñoqui", 0, 80400, 0 },
    };
    std::vector<Keyed> out;
    for (const Row& r : rows) {
        Keyed k;
        k.CODE = r.code;
        k.GROUP = r.group;
        k.NAME = r.name;
        k.LABEL = r.label;
        k.PRICE = r.price;
        k.DAY = r.day;
        k.TAG = r.tag;
        out.push_back(k);
    }
    return out;
}

// Orders of entry unrelated to any key.
enum class Entry { Reverse, Shuffled };
inline std::vector<Keyed> inEntryOrder(Entry entry)
{
    std::vector<Keyed> records = keyedRecords();
    if (entry == Entry::Reverse)
        std::reverse(records.begin(), records.end());
    else
        std::shuffle(records.begin(), records.end(), std::mt19937(20261214));
    return records;
}
inline const char* entryName(Entry entry)
{
    return entry == Entry::Reverse ? "reverse" : "shuffled";
}

// A record as a key sees it: its key values and its place of entry.
struct KeyedPlace {
    std::vector<FieldValue> values;
    std::int64_t record = 0;
};

// Text compared without regard to case: letters of Latin-1 to upper case, byte by byte.
inline std::string upperLatin1(std::string text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 'a' && c <= 'z')
            text[i] = static_cast<char>(c - 0x20);
        else if (c == 0xC3 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0xA0 && next <= 0xBE && next != 0xB7)
                text[i + 1] = static_cast<char>(next - 0x20);
            ++i;
        }
    }
    return text;
}

inline int compareValue(const FieldValue& a, const FieldValue& b, bool noCase)
{
    if (const auto* x = std::get_if<std::string>(&a)) {
        const std::string l = noCase ? upperLatin1(*x) : *x;
        const std::string r = noCase ? upperLatin1(std::get<std::string>(b)) : std::get<std::string>(b);
        return l < r ? -1 : l > r ? 1 : 0;
    }
    const double l = detail::asReal(a), r = detail::asReal(b);
    return l < r ? -1 : l > r ? 1 : 0;
}

// One key's rule, taken from its declaration (key -1: the order of entry).
class KeyRule {
public:
    KeyRule(const FileDecl& decl, int key)
        : key_(key < 0 ? nullptr : &decl.keys[static_cast<std::size_t>(key)])
    {
    }

    bool unique() const { return key_ && key_->unique(); }
    std::size_t parts() const { return key_ ? key_->components().size() : 0; }
    std::vector<FieldValue> valuesOf(const Keyed& record) const
    {
        std::vector<FieldValue> out;
        if (key_)
            for (const KeyPart& part : key_->components())
                out.push_back(recordOps<Keyed>().get(&record, part.field));
        return out;
    }
    bool leftOut(const Keyed& record) const
    {
        if (!key_ || !key_->optional())
            return false;
        for (const FieldValue& v : valuesOf(record)) {
            const auto* text = std::get_if<std::string>(&v);
            if (text ? !text->empty() : detail::asReal(v) != 0)
                return false;
        }
        return true;
    }
    // The first `fields` parts in each part's direction, then (duplicates allowed, `byRecord`) the
    // place of entry.
    int compare(const KeyedPlace& a, const KeyedPlace& b, std::size_t fields, bool byRecord) const
    {
        for (std::size_t i = 0; i < fields && i < a.values.size(); ++i) {
            const int c = compareValue(a.values[i], b.values[i], key_->noCase());
            if (c != 0)
                return key_->components()[i].descending ? -c : c;
        }
        if (!byRecord || unique())
            return 0;
        return a.record < b.record ? -1 : a.record > b.record ? 1 : 0;
    }
    int compare(const KeyedPlace& a, const KeyedPlace& b) const { return compare(a, b, parts(), true); }

private:
    const KeyDef* key_;
};

// The records held in the file and where each was entered, as the test wrote them.
struct KeyedModel {
    struct Held {
        Keyed record;
        std::int64_t place = 0;
    };
    std::vector<Held> held;

    // The records a key's order reads, in that order.
    std::vector<KeyedPlace> order(const KeyRule& rule) const
    {
        std::vector<KeyedPlace> out;
        for (const Held& h : held)
            if (!rule.leftOut(h.record))
                out.push_back({ rule.valuesOf(h.record), h.place });
        std::sort(
            out.begin(), out.end(), [&](const KeyedPlace& a, const KeyedPlace& b) { return rule.compare(a, b) < 0; });
        return out;
    }
    Long codeAt(std::int64_t place) const
    {
        for (const Held& h : held)
            if (h.place == place)
                return h.record.CODE;
        return 0;
    }
    std::vector<Long> codes(const std::vector<KeyedPlace>& places) const
    {
        std::vector<Long> out;
        for (const KeyedPlace& p : places)
            out.push_back(codeAt(p.record));
        return out;
    }
    // The codes a scan reads from a place in a key's order to the order's end: forward those at or
    // past `anchor` (past it, not `inclusive`), backward those at or before it, comparing the first
    // `fields` parts and, `byRecord`, the place of entry among equal values.
    std::vector<Long> codesFrom(const KeyRule& rule, const KeyedPlace& anchor, std::size_t fields, bool byRecord,
        bool inclusive, bool forward) const
    {
        std::vector<Long> out;
        for (const KeyedPlace& p : order(rule)) {
            const int c = rule.compare(p, anchor, fields, byRecord);
            if (forward ? (inclusive ? c >= 0 : c > 0) : (inclusive ? c <= 0 : c < 0))
                out.push_back(codeAt(p.record));
        }
        if (!forward)
            std::reverse(out.begin(), out.end());
        return out;
    }
    // The codes whose first `fields` parts equal the anchor's, in the order read.
    std::vector<Long> codesWithin(const KeyRule& rule, const KeyedPlace& anchor, std::size_t fields, bool forward) const
    {
        std::vector<Long> out;
        for (const KeyedPlace& p : order(rule))
            if (rule.compare(p, anchor, fields, false) == 0)
                out.push_back(codeAt(p.record));
        if (!forward)
            std::reverse(out.begin(), out.end());
        return out;
    }
    Held* find(Long code)
    {
        for (Held& h : held)
            if (h.record.CODE == code)
                return &h;
        return nullptr;
    }
};

// A record's key values moved by another write, with a number that keeps them unique: every key
// changes, the code and the labels too, and the day with it, so no unique key is repeated.
inline void moveKeyValues(Keyed& record, int turn)
{
    static const char* const names[] = { "ñu", "ÁNA", "zorro", "", "Ñu", "ana b" };
    record.CODE += 100;
    record.GROUP = (record.GROUP + 1) % 4;
    record.NAME = names[(record.CODE + turn) % 6];
    record.LABEL = "L" + std::to_string(record.CODE) + "-" + std::to_string(turn % 10);
    record.PRICE = 0.5 - record.PRICE;
    record.DAY = 90000 + record.CODE * 10 + turn % 10;
    record.TAG = record.TAG != 0 ? 0 : 100 + record.CODE;
}

// Adds the records one by one, noting each one's place.
inline KeyedModel enterKeyed(File<Keyed>& file, const std::vector<Keyed>& records)
{
    KeyedModel model;
    for (const Keyed& record : records) {
        file.rec = record;
        if (file.add())
            model.held.push_back({ record, file.currentRecord() });
    }
    return model;
}

} // namespace vlm::test
