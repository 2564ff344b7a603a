#include "dictionary/engine/table.h"

#include "dictionary/ascii_case.h"
#include "dictionary/engine/nocase_collation.h"
#include "dictionary/engine/sql_quote.h"
#include "dictionary/engine/sqlite_connection.h"

#include <algorithm>
#include <cctype>
#include <compare>
#include <functional>
#include <map>
#include <mutex>
#include <utility>

namespace vlm {

namespace fs = std::filesystem;

namespace {

const char* columnType(const Dialect& dialect, FieldType type)
{
    switch (type) {
    case FieldType::Real:
        return dialect.realType();
    case FieldType::String:
    case FieldType::Memo:
        return dialect.textType();
    default:
        return dialect.integerType();
    }
}

bool isText(FieldType type)
{
    return type == FieldType::String || type == FieldType::Memo;
}

// All of `steps` or none of them, taken only when `needed` still holds once the store is held: another
// station may have taken them between a look from outside and the start of the transaction.
Status inOneTransaction(
    Connection& connection, const std::vector<std::string>& steps,
    const std::function<bool()>& needed = [] { return true; })
{
    if (Status s = connection.begin(); !s)
        return s;
    Status s;
    try {
        if (needed()) {
            connection.layoutChanging();
            for (auto step = steps.begin(); s && step != steps.end(); ++step)
                s = connection.exec(*step);
        }
    } catch (const std::exception& e) {
        s = statusFrom(e, connection.storeName());
    }
    if (s)
        s = connection.commit();
    if (!s)
        connection.rollback();
    return s;
}

using Term = ScanTerm;

std::string param(const Term& term, std::size_t n)
{
    std::string out = term.value;
    out.replace(out.find('#'), 1, "?" + std::to_string(n));
    return out;
}

// A term as the left side of a row value, and its value as the right. SQLite seeks an index by a row value
// only when the left side names bare columns: a text compared under its key's collation ("b COLLATE
// VLM_NOCASE") stops the seek at the first column before it, so a list ranged on (warehouse, line) would
// read through the warehouse's earlier lines. The collation goes on the value instead, which compares the
// same: a collation written on either side rules the pair.
std::pair<std::string, std::string> rowValueSides(const Term& term, const std::string& value)
{
    for (const std::string& collation : { std::string(" COLLATE BINARY"), std::string(" COLLATE ") + NoCaseCollation })
        if (term.expr.ends_with(collation))
            return { term.expr.substr(0, term.expr.size() - collation.size()), value + collation };
    return { term.expr, value };
}

// "(a, b) > (?1, ?2)" when every term runs one way, else the same order spelled out term by term. The
// values are the parameters after the first `skipped`.
std::string orderPredicate(const std::vector<Term>& terms, ScanWay way, bool inclusive, std::size_t skipped = 0)
{
    const auto value = [&](std::size_t i) { return param(terms[i], skipped + i + 1); };
    auto greater = [&](const Term& t) {
        const bool up = (way == ScanWay::Forward) != t.descending;
        return up;
    };
    const bool uniform
        = std::all_of(terms.begin(), terms.end(), [&](const Term& t) { return greater(t) == greater(terms[0]); });
    if (uniform) {
        std::string lhs, rhs;
        for (std::size_t i = 0; i < terms.size(); ++i) {
            const auto [column, compared] = rowValueSides(terms[i], value(i));
            lhs += (i ? ", " : "") + column;
            rhs += (i ? ", " : "") + compared;
        }
        const std::string op = std::string(greater(terms[0]) ? ">" : "<") + (inclusive ? "=" : "");
        return terms.size() == 1 ? lhs + " " + op + " " + rhs : "(" + lhs + ") " + op + " (" + rhs + ")";
    }
    // Mixed directions: the first part bounds the range the key's index can seek to; the rest
    // orders the records sharing that first value.
    const std::string first = terms[0].expr + (greater(terms[0]) ? " >= " : " <= ") + value(0);
    std::string out;
    for (std::size_t i = 0; i <= terms.size(); ++i) {
        if (i == terms.size() && !inclusive)
            break;
        std::string conj;
        for (std::size_t j = 0; j < i && j < terms.size(); ++j)
            conj += (conj.empty() ? "" : " AND ") + terms[j].expr + " = " + value(j);
        if (i < terms.size())
            conj += (conj.empty() ? "" : " AND ") + terms[i].expr + (greater(terms[i]) ? " > " : " < ") + value(i);
        out += (out.empty() ? "(" : " OR (") + conj + ")";
    }
    return first + " AND (" + out + ")";
}

std::string orderBy(const std::vector<Term>& terms, ScanWay way)
{
    std::string out;
    for (const auto& t : terms) {
        const bool desc = (way == ScanWay::Backward) != t.descending;
        out += (out.empty() ? "" : ", ") + t.expr + (desc ? " DESC" : "");
    }
    return out;
}

TextOrder textOrder(const KeyDef& key)
{
    return key.noCase() ? TextOrder::NoCase : TextOrder::Binary;
}

// "a = ?1 AND b = ?2": each term equal to its value, the parameters after the first `skipped`.
std::string equalities(const std::vector<Term>& terms, std::size_t skipped = 0)
{
    std::string out;
    for (std::size_t i = 0; i < terms.size(); ++i)
        out += (i ? " AND " : "") + terms[i].expr + " = " + param(terms[i], skipped + i + 1);
    return out;
}

std::string where(std::initializer_list<std::string> conditions)
{
    std::string out;
    for (const auto& c : conditions)
        if (!c.empty())
            out += (out.empty() ? " WHERE " : " AND ") + c;
    return out;
}

} // namespace

std::string quoteIdentifier(std::string_view name)
{
    return enclosed(name, '"');
}

Table::Table(const FileDecl& decl, DataLocation location, const Dialect& dialect)
    : decl_(decl)
    , location_(std::move(location))
    , dialect_(dialect)
    , displayName_(decl.name())
    , stored_(dialect.identifier(location_.table))
    , quoted_(quoteIdentifier(stored_))
{
    std::string names, params;
    for (std::size_t i = 0; i < decl_.fields.size(); ++i) {
        names += (i ? ", " : "") + quoteIdentifier(decl_.fields[i].name);
        params += (i ? ", " : "") + ("?" + std::to_string(i + 1));
    }
    columns_ = "_pos, _ver" + (names.empty() ? "" : ", " + names);
    insert_ = "INSERT INTO " + quoted_ + " (" + names + ") VALUES (" + params + ")"
        + (dialect.insertReturnsPosition() ? " RETURNING _pos" : "");
    update_ = makeUpdateSql(std::vector<bool>(decl_.fields.size(), true));
    delete_ = "DELETE FROM " + quoted_ + " WHERE _pos = ?1";
    count_ = "SELECT count(*) FROM " + quoted_;
    empty_ = "DELETE FROM " + quoted_;
    byPosition_ = "SELECT " + columns_ + " FROM " + quoted_ + " WHERE _pos = ?1";
    version_ = "SELECT _ver FROM " + quoted_ + " WHERE _pos = ?1";
    for (const auto& k : decl_.keys)
        keys_.push_back(makeKeyStatements(&k));
    fileOrder_ = makeKeyStatements(nullptr);
}

// Field i's parameter is ?i+1 whichever fields are set, then the position and the version read.
std::string Table::makeUpdateSql(const std::vector<bool>& changed) const
{
    std::string sets;
    for (std::size_t i = 0; i < decl_.fields.size(); ++i)
        if (changed[i])
            sets += quoteIdentifier(decl_.fields[i].name) + " = ?" + std::to_string(i + 1) + ", ";
    return "UPDATE " + quoted_ + " SET " + sets + "_ver = _ver + 1 WHERE _pos = ?"
        + std::to_string(decl_.fields.size() + 1) + " AND _ver = ?" + std::to_string(decl_.fields.size() + 2);
}

const std::string& Table::updateSql(const std::vector<bool>& changed) const
{
    std::lock_guard lock(listScansMutex_);
    std::string& sql = partialUpdates_[changed];
    if (sql.empty())
        sql = makeUpdateSql(changed);
    return sql;
}

std::string Table::column(const std::string& alias, std::string_view name) const
{
    const std::string quoted = name == "_pos" || name == "_ver" ? std::string(name) : quoteIdentifier(name);
    return alias.empty() ? quoted : alias + "." + quoted;
}

std::string Table::columnAs(const std::string& alias, int field) const
{
    return column(alias, decl_.fields[static_cast<std::size_t>(field)].name);
}

std::string Table::columnsAs(
    const std::string& alias, const std::vector<int>& fields, int first, RowColumns& columns) const
{
    // A record read in part is never written back, so its version is not read either.
    std::string out = column(alias, "_pos");
    int next = first + 1;
    columns.version = fields.empty() ? next++ : -1;
    if (fields.empty())
        out += ", " + column(alias, "_ver");
    columns.fields.assign(decl_.fields.size(), -1);
    for (std::size_t i = 0; i < decl_.fields.size(); ++i)
        if (fields.empty() || std::binary_search(fields.begin(), fields.end(), static_cast<int>(i))) {
            out += ", " + column(alias, decl_.fields[i].name);
            columns.fields[i] = next++;
        }
    columns.end = next;
    return out;
}

std::string Table::leftJoin(int key, const std::string& alias, const std::vector<std::string>& values) const
{
    const KeyDef& k = decl_.keys[static_cast<std::size_t>(key)];
    std::string on, optTerms;
    std::size_t i = 0;
    for (const auto& part : k.components()) {
        const auto& field = decl_.fields[static_cast<std::size_t>(part.field)];
        const std::string col = column(alias, field.name);
        if (i < values.size()) {
            const std::string& value = values[i++];
            on += (on.empty() ? "" : " AND ")
                + (isText(field.type) ? compared(col, k) + " = " + dialect_.comparedValue(value, textOrder(k))
                                      : col + " = " + value);
        }
        optTerms += (optTerms.empty() ? "" : " AND ") + col + (isText(field.type) ? " = ''" : " = 0");
    }
    if (k.optional())
        on += " AND NOT (" + optTerms + ")";
    return " LEFT JOIN " + quoted_ + " AS " + alias + " ON " + on;
}

namespace {

// One joined table of a list's shape, as kept or as asked for, so that both compare alike.
struct JoinedView {
    std::string_view table;
    std::string_view label;
    int key;
    std::span<const int> links;
    std::span<const int> fields;
    bool every;
};

JoinedView viewOf(const Table::Join& join)
{
    return { join.table->storedName(), join.table->decl().label, join.key, join.links, join.fields, join.every };
}

template <class Kept> JoinedView viewOf(const Kept& kept)
{
    return { kept.table, kept.label, kept.key, kept.links, kept.fields, kept.every };
}

std::strong_ordering listOrder(std::span<const int> a, std::span<const int> b)
{
    return std::lexicographical_compare_three_way(a.begin(), a.end(), b.begin(), b.end());
}

std::strong_ordering compareJoined(const JoinedView& a, const JoinedView& b)
{
    if (const auto c = a.table <=> b.table; c != 0)
        return c;
    if (const auto c = a.label <=> b.label; c != 0)
        return c;
    if (const auto c = a.key <=> b.key; c != 0)
        return c;
    if (const auto c = listOrder(a.links, b.links); c != 0)
        return c;
    if (const auto c = listOrder(a.fields, b.fields); c != 0)
        return c;
    return a.every <=> b.every;
}

template <class A, class B> bool shapeBefore(const A& a, const B& b)
{
    if (const auto c = a.key <=> b.key; c != 0)
        return c < 0;
    if (const auto c = a.fields <=> b.fields; c != 0)
        return c < 0;
    const std::size_t common = std::min(a.joins.size(), b.joins.size());
    for (std::size_t i = 0; i < common; ++i)
        if (const auto c = compareJoined(viewOf(a.joins[i]), viewOf(b.joins[i])); c != 0)
            return c < 0;
    return a.joins.size() < b.joins.size();
}

} // namespace

bool Table::ListShapeOrder::operator()(const ListShape& a, const ListShape& b) const
{
    return shapeBefore(a, b);
}

bool Table::ListShapeOrder::operator()(const ListShape& a, const ListShapeAsked& b) const
{
    return shapeBefore(a, b);
}

bool Table::ListShapeOrder::operator()(const ListShapeAsked& a, const ListShape& b) const
{
    return shapeBefore(a, b);
}

Table::ListShape Table::keptShape(const ListShapeAsked& asked)
{
    ListShape shape { asked.key, asked.fields, {} };
    for (const Join& join : asked.joins)
        shape.joins.push_back({ join.table->stored_, std::string(join.table->decl_.label), join.key,
            { join.links.begin(), join.links.end() }, { join.fields.begin(), join.fields.end() }, join.every });
    return shape;
}

const ListScan& Table::listScan(int key, const std::vector<int>& fields, const std::vector<Join>& joins) const
{
    const ListShapeAsked asked { key, fields, joins };
    std::lock_guard lock(listScansMutex_);
    if (const auto found = listScans_.find(asked); found != listScans_.end())
        return *found->second;
    return *listScans_.emplace(keptShape(asked), makeListScan(key, fields, joins)).first->second;
}

namespace {

// A joined record that is found holds in each number field of its key the very number of the field
// linked to it, which the row already brings: such fields are read from the link's column rather than
// selected again (a text key may differ in case, so it is selected). Each pair is the joined field and
// the column it is read from; `fields` loses those fields, never all of them (none would mean every field).
std::vector<std::pair<int, int>> takenFromLinks(
    const FileDecl& decl, const Table::Join& join, const RowColumns& rowColumns, std::vector<int>& fields)
{
    std::vector<std::pair<int, int>> taken;
    const std::vector<int>& keyFields = join.table->key(join.key).fields;
    for (std::size_t k = 0; k < keyFields.size() && k < join.links.size(); ++k) {
        const int keyField = keyFields[k];
        const int link = join.links[k];
        const FieldType keyType = join.table->decl().fields[static_cast<std::size_t>(keyField)].type;
        const int linkColumn = rowColumns.fields[static_cast<std::size_t>(link)];
        const auto at = std::lower_bound(fields.begin(), fields.end(), keyField);
        if (linkColumn < 0 || isText(keyType) || keyType != decl.fields[static_cast<std::size_t>(link)].type
            || at == fields.end() || *at != keyField || fields.size() == 1)
            continue;
        fields.erase(at);
        taken.emplace_back(keyField, linkColumn);
    }
    return taken;
}

} // namespace

namespace {

// A joined file's rows per record come in its key's order after the parts the record fills, then by
// position; a scan that goes on from one of them needs those fields, so they are read with the others.
void withDetailOrder(const Table& details, const Table::Join& join, const std::string& alias, std::vector<int>& fields,
    std::vector<ScanTerm>& terms)
{
    const KeyDef& key = details.decl().keys[static_cast<std::size_t>(join.key)];
    terms = details.keyTerms(key, alias, join.links.size());
    terms.push_back({ alias + "._pos", false });
    if (fields.empty())
        return;
    for (const KeyPart& part : key.components())
        fields.push_back(part.field);
    std::sort(fields.begin(), fields.end());
    fields.erase(std::unique(fields.begin(), fields.end()), fields.end());
}

} // namespace

std::vector<ScanTerm> Table::keyTerms(const KeyDef& key, const std::string& alias, std::size_t from) const
{
    std::vector<Term> terms;
    const auto parts = key.components();
    for (std::size_t i = from; i < parts.size(); ++i) {
        const auto& field = decl_.fields[static_cast<std::size_t>(parts[i].field)];
        const std::string col = column(alias, field.name);
        if (isText(field.type))
            terms.push_back({ compared(col, key), parts[i].descending, dialect_.comparedValue("#", textOrder(key)) });
        else
            terms.push_back({ col, parts[i].descending });
    }
    return terms;
}

// Without joins the rows come from this file alone, named as in every other statement of it.
std::unique_ptr<ListScan> Table::makeListScan(
    int key, const std::vector<int>& fields, const std::vector<Join>& joins) const
{
    auto scan = std::make_unique<ListScan>();
    const std::string alias = joins.empty() ? "" : JoinAlias;
    std::string columns = columnsAs(alias, fields, 0, scan->columns);
    std::string joined;
    std::vector<Term> detailTerms;
    int next = scan->columns.end;
    for (std::size_t i = 0; i < joins.size(); ++i) {
        const Join& join = joins[i];
        const std::string joinAlias = "j" + std::to_string(i);
        std::vector<std::string> values;
        for (int link : join.links)
            values.push_back(columnAs(alias, link));
        RowColumns& read = scan->joinedColumns.emplace_back();
        scan->joinedPositions.push_back(next);
        std::vector<int> joinedFields(join.fields.begin(), join.fields.end());
        if (join.every)
            withDetailOrder(*join.table, join, joinAlias, joinedFields, detailTerms);
        const std::vector<std::pair<int, int>> fromLinks = takenFromLinks(decl_, join, scan->columns, joinedFields);
        columns += ", " + join.table->columnsAs(joinAlias, joinedFields, next, read);
        for (const auto& [field, column] : fromLinks)
            read.fields[static_cast<std::size_t>(field)] = column;
        next = read.end;
        joined += join.table->leftJoin(join.key, joinAlias, values);
    }
    scan->byPosition = "SELECT " + columns + " FROM " + quoted_ + (alias.empty() ? "" : " AS " + alias) + joined
        + " WHERE " + column(alias, "_pos") + " = ?1";
    scan->statements = makeKeyStatements(key < 0 ? nullptr : &decl_.keys[static_cast<std::size_t>(key)],
        { alias, columns, joined, std::move(detailTerms) });
    return scan;
}

KeyStatements Table::makeKeyStatements(const KeyDef* key, const ScanShape& shape) const
{
    KeyStatements ks;
    std::vector<Term> terms;
    std::string optTerms;
    if (key) {
        terms = keyTerms(*key, shape.alias);
        for (const auto& part : key->components()) {
            const auto& field = decl_.fields[static_cast<std::size_t>(part.field)];
            ks.fields.push_back(part.field);
            optTerms += (optTerms.empty() ? "" : " AND ") + column(shape.alias, field.name)
                + (isText(field.type) ? " = ''" : " = 0");
        }
        if (key->optional())
            ks.optFilter = "NOT (" + optTerms + ")";
        ks.tieOnPosition = !key->unique();
    } else {
        ks.tieOnPosition = true;
    }
    // A record's rows share its key values: its position tells them from the next record's.
    if (!shape.detailTerms.empty())
        ks.tieOnPosition = true;

    ks.terms = terms;
    const std::string equal = equalities(terms);
    const std::string posParam = "?" + std::to_string(terms.size() + 1);
    const std::string select = shape.columns.empty() ? "SELECT " + columns_ + " FROM " + quoted_
                                                     : "SELECT " + shape.columns + " FROM " + quoted_
            + (shape.alias.empty() ? "" : " AS " + shape.alias) + shape.joins;
    const std::string position = column(shape.alias, "_pos");

    std::vector<Term> ordered = terms;
    if (ks.tieOnPosition)
        ordered.push_back({ position, false }); // records of equal value read in the order they were entered
    std::vector<Term> positioned = ordered; // the values of a remembered record, its position last
    ordered.insert(ordered.end(), shape.detailTerms.begin(), shape.detailTerms.end());
    for (int way = 0; way < 2; ++way) {
        const auto w = static_cast<ScanWay>(way);
        const std::string order = " ORDER BY " + orderBy(ordered, w);
        ks.scan[way][static_cast<int>(ScanFrom::Edge)] = select + where({ ks.optFilter }) + order;
        ks.scan[way][static_cast<int>(ScanFrom::Value)] = terms.empty()
            ? select + where({ ks.optFilter }) + order
            : select + where({ ks.optFilter, orderPredicate(terms, w, true) }) + order;
        auto posPredicate = [&](bool inclusive) {
            if (terms.empty()) // file order: the position alone
                return position + (w == ScanWay::Forward ? " >" : " <") + (inclusive ? "= ?1" : " ?1");
            return orderPredicate(positioned, w, inclusive);
        };
        ks.scan[way][static_cast<int>(ScanFrom::AtRecord)]
            = select + where({ ks.optFilter, posPredicate(true) }) + order;
        ks.scan[way][static_cast<int>(ScanFrom::AfterRecord)]
            = select + where({ ks.optFilter, posPredicate(false) }) + order;
        // The record's own bound alone is what an index of this file can seek; past it every record but
        // the remembered one (told by its position, not by its key compared again row by row), and within
        // that one the details past the remembered detail, or its row without one should they be gone since.
        for (int after = 0; after < 2 && !shape.detailTerms.empty(); ++after) {
            const std::string detailPast = orderPredicate(shape.detailTerms, w, after == 0, positioned.size());
            ks.detailScan[static_cast<std::size_t>(way)][static_cast<std::size_t>(after)] = select
                + where({ ks.optFilter, orderPredicate(positioned, w, true),
                    "(" + position + " <> " + posParam + " OR " + shape.detailTerms.back().expr + " IS NULL OR "
                        + detailPast + ")" })
                + order;
        }
    }
    // Before the first record of a prefix a forward scan takes the prefix's records (>=), a backward one
    // those before it (<); after the last, a backward scan takes them (<=), a forward one those after (>).
    for (std::size_t n = 1; n <= terms.size(); ++n) {
        const std::vector<Term> prefix(terms.begin(), terms.begin() + static_cast<std::ptrdiff_t>(n));
        auto& byEdge = ks.prefixScan.emplace_back();
        for (int edge = 0; edge < 2; ++edge)
            for (int way = 0; way < 2; ++way) {
                const auto w = static_cast<ScanWay>(way);
                const bool inclusive = (edge == static_cast<int>(PrefixEdge::BeforeFirst)) == (w == ScanWay::Forward);
                byEdge[static_cast<std::size_t>(edge)][static_cast<std::size_t>(way)] = select
                    + where({ ks.optFilter, orderPredicate(prefix, w, inclusive) }) + " ORDER BY "
                    + orderBy(ordered, w);
            }
        for (int way = 0; way < 2; ++way) {
            const auto w = static_cast<ScanWay>(way);
            byEdge[static_cast<std::size_t>(PrefixEdge::Within)][static_cast<std::size_t>(way)]
                = select + where({ ks.optFilter, equalities(prefix) }) + " ORDER BY " + orderBy(ordered, w);
        }
    }
    if (!terms.empty() && shape.columns.empty()) {
        ks.get
            = select + where({ ks.optFilter, equal }) + " ORDER BY " + orderBy(ordered, ScanWay::Forward) + " LIMIT 1";
        ks.hold = ks.get + dialect_.holding();
        ks.duplicate
            = "SELECT _pos FROM " + quoted_ + where({ ks.optFilter, equal, "_pos <> " + posParam }) + " LIMIT 1";
    }
    return ks;
}

namespace {

// The highest ?n a statement takes.
std::size_t parametersOf(const std::string& sql)
{
    std::size_t highest = 0;
    for (std::size_t at = sql.find('?'); at != std::string::npos; at = sql.find('?', at + 1)) {
        std::size_t n = 0;
        for (std::size_t i = at + 1; i < sql.size() && std::isdigit(static_cast<unsigned char>(sql[i])); ++i)
            n = n * 10 + static_cast<std::size_t>(sql[i] - '0');
        highest = std::max(highest, n);
    }
    return highest;
}

} // namespace

// The end is a bound in the way read: forward, nothing after the end's values; back, nothing before.
// Held in the statement itself, a server sends no row past it.
const EndedScan& Table::endedScan(
    const KeyStatements& ks, const std::string& scanSql, ScanWay way, std::size_t fields) const
{
    std::lock_guard lock(listScansMutex_);
    EndedScan& ended = endedScans_[{ &scanSql, fields }];
    if (!ended.sql.empty())
        return ended;
    const std::size_t before = parametersOf(scanSql);
    const std::vector<Term> prefix(ks.terms.begin(), ks.terms.begin() + static_cast<std::ptrdiff_t>(fields));
    const ScanWay back = way == ScanWay::Forward ? ScanWay::Backward : ScanWay::Forward;
    const std::string bound = orderPredicate(prefix, back, true, before);
    const std::size_t order = scanSql.rfind(" ORDER BY ");
    const bool filtered = scanSql.find(" WHERE ") < order;
    ended.sql = scanSql.substr(0, order) + (filtered ? " AND " : " WHERE ") + bound + scanSql.substr(order);
    ended.firstEndParameter = static_cast<int>(before) + 1;
    return ended;
}

bool Table::withinAnyByArray(const KeyStatements& ks, std::size_t fields) const
{
    if (fields != 1 || !dialect_.numberArrays() || ks.terms.empty() || ks.terms[0].value != "#")
        return false;
    const FieldType type = decl_.fields[static_cast<std::size_t>(ks.fields[0])].type;
    return type == FieldType::Long || type == FieldType::Byte;
}

const std::string& Table::withinAnyScan(const KeyStatements& ks, std::size_t fields, std::size_t count) const
{
    std::lock_guard lock(listScansMutex_);
    std::string& sql = withinAnyScans_[{ &ks, fields, count }];
    if (!sql.empty())
        return sql;
    const std::string& within = ks.prefixScan[fields - 1][static_cast<std::size_t>(PrefixEdge::Within)]
                                             [static_cast<std::size_t>(ScanWay::Forward)];
    const std::vector<Term> prefix(ks.terms.begin(), ks.terms.begin() + static_cast<std::ptrdiff_t>(fields));
    const std::string head = within.substr(0, within.find(" WHERE "));
    const std::string order = within.substr(within.rfind(" ORDER BY "));
    // One field is asked for as an array of distinct values, each value's records read through the key's
    // index, and all of them sorted by the values' places in the array, then in the key's order (the
    // key's columns are the records' own under the order's unqualified names). Written as "= ANY(array)",
    // the server's plan depended on how many values came: on a small file it planned the statement anew
    // at every run and read the whole file.
    if (withinAnyByArray(ks, fields)) {
        const std::string byKey = order.substr(std::string(" ORDER BY ").size());
        sql = "SELECT vlm_k.* FROM unnest(CAST(" + param(prefix[0], 1) + " AS " + dialect_.integerType()
            + "[])) WITH ORDINALITY AS vlm_p(vlm_code, vlm_n) CROSS JOIN LATERAL (" + head
            + where({ ks.optFilter, prefix[0].expr + " = vlm_p.vlm_code" })
            + " OFFSET 0) AS vlm_k ORDER BY vlm_p.vlm_n, " + byKey;
        return sql;
    }
    std::string any;
    if (fields == 1) {
        for (std::size_t i = 0; i < count; ++i)
            any += (i ? ", " : prefix[0].expr + " IN (") + param(prefix[0], i + 1);
    } else {
        for (std::size_t i = 0; i < count; ++i)
            any += (i ? " OR (" : "((") + equalities(prefix, i * fields) + ")";
    }
    sql = head + where({ ks.optFilter, any + ")" }) + order;
    return sql;
}

std::string Table::compared(const std::string& column, const KeyDef& key) const
{
    return dialect_.compared(column, textOrder(key));
}

std::string Table::storedIndexName(std::size_t key) const
{
    return dialect_.identifier(location_.table + "$" + std::string(decl_.keys[key].label));
}

std::string Table::indexName(std::size_t key) const
{
    return quoteIdentifier(storedIndexName(key));
}

std::string Table::createTableSql() const
{
    // A position is never given again once its record is deleted: a station that read the deleted record
    // would otherwise take a newcomer at the same position and version for it, and overwrite it.
    std::string sql = "CREATE TABLE " + quoted_ + " (" + dialect_.positionColumn() + ", _ver " + dialect_.integerType()
        + " NOT NULL DEFAULT 1";
    for (const auto& f : decl_.fields)
        sql += ", " + quoteIdentifier(f.name) + " " + columnType(dialect_, f.type) + " NOT NULL DEFAULT "
            + (isText(f.type) ? "''" : "0");
    return sql + ")";
}

// An owed key is made taking no record (`WHERE 0`): the store keeps it under its name and its
// columns, and maintains nothing for it, until a run makes it whole again.
std::string Table::createIndexSql(std::size_t key, bool owed) const
{
    const KeyDef& k = decl_.keys[key];
    const KeyStatements& ks = keys_[key];
    const std::string filter = owed ? "0" : ks.optFilter;
    std::string cols;
    for (const auto& part : k.components()) {
        const auto& field = decl_.fields[static_cast<std::size_t>(part.field)];
        const std::string col = quoteIdentifier(field.name);
        cols += (cols.empty() ? "" : ", ") + (isText(field.type) ? dialect_.indexed(compared(col, k)) : col);
        if (part.descending)
            cols += " DESC";
    }
    if (!k.unique() && dialect_.positionsInKeys())
        cols += ", _pos";
    return std::string("CREATE ") + (k.unique() ? "UNIQUE " : "") + "INDEX " + indexName(key) + " ON " + quoted_ + " ("
        + cols + ")" + (filter.empty() ? "" : " WHERE " + filter);
}

bool Table::matchesDeclaration(Connection& connection, Status& status) const
{
    const auto found = connection.columns(stored_);
    std::vector<std::pair<std::string, std::string>> expected { { "_pos", dialect_.integerType() },
        { "_ver", dialect_.integerType() } };
    for (const auto& f : decl_.fields)
        expected.emplace_back(std::string(f.name), columnType(dialect_, f.type));
    for (std::size_t i = 0; i < found.size(); ++i)
        if (i >= expected.size() || asciiLower(found[i].first) != asciiLower(expected[i].first)
            || found[i].second != expected[i].second) {
            status = Status::error(ErrorCode::LayoutMismatch,
                "El archivo " + displayName_ + " no tiene la estructura declarada (columna " + std::to_string(i + 1)
                    + ")");
            return false;
        }
    if (found.size() != expected.size()) {
        status = Status::error(ErrorCode::LayoutMismatch,
            "El archivo " + displayName_ + " no tiene la estructura declarada (" + std::to_string(found.size())
                + " columnas)");
        return false;
    }
    return true;
}

// The connection whose open transaction set keys aside for a run sees them gone until it makes them
// again; every other connection still sees them as they were. A key that refuses no record may be
// owed: reads by it find every record, ordered by the statement, with no index to walk.
bool Table::keysIntact(Connection& connection) const
{
    const auto* local = dynamic_cast<SqliteConnection*>(&connection);
    const bool setAside = local && local->keysSetAside(stored_);
    for (std::size_t k = 0; k < decl_.keys.size(); ++k) {
        const auto madeWith = connection.keyMadeWith(storedIndexName(k));
        if (!decl_.keys[k].unique() && ((setAside && !madeWith) || madeWith == createIndexSql(k, true)))
            continue;
        if (madeWith != createIndexSql(k))
            return false;
    }
    return true;
}

// Several stations may open a missing file at once: each makes it only if it is still missing once
// it holds the store, and all of them then open the same table.
Status Table::prepare(Connection& connection, bool allowCreate) const
{
    try {
        if (!connection.hasTable(stored_)) {
            if (!allowCreate || !decl_.creatable())
                return Status::error(ErrorCode::FileMissing, "No existe el archivo " + displayName_);
            std::vector<std::string> steps { createTableSql() };
            addKeys(connection, steps);
            if (Status s = inOneTransaction(connection, steps, [&] { return !connection.hasTable(stored_); }); !s)
                return s;
        }
        Status status;
        if (!matchesDeclaration(connection, status))
            return status;
        if (!keysIntact(connection))
            return Status::error(ErrorCode::KeysDamaged, "Las claves del archivo " + displayName_ + " están dañadas");
        return keepPositionsUnique(connection);
    } catch (const std::exception& e) {
        return statusFrom(e, displayName_);
    }
}

bool Table::countsPositions(Connection& connection) const
{
    const auto madeWith = connection.tableMadeWith(stored_);
    return !madeWith || asciiLower(*madeWith).find("autoincrement") != std::string::npos;
}

// A table made before positions were kept unique is rebuilt once, in one transaction, with the same
// records at the same positions.
Status Table::keepPositionsUnique(Connection& connection) const
{
    if (countsPositions(connection))
        return Status::ok();
    const std::string previous = quoteIdentifier(stored_ + "$anterior");
    std::vector<std::string> steps { "ALTER TABLE " + quoted_ + " RENAME TO " + previous, createTableSql(),
        "INSERT INTO " + quoted_ + " SELECT * FROM " + previous, "DROP TABLE " + previous };
    addKeys(connection, steps);
    return inOneTransaction(connection, steps, [&] { return !countsPositions(connection); });
}

Status Table::rebuildKeys(Connection& connection) const
{
    std::vector<std::string> steps;
    for (std::size_t k = 0; k < decl_.keys.size(); ++k)
        steps.push_back("DROP INDEX IF EXISTS " + indexName(k));
    addKeys(connection, steps);
    return inOneTransaction(connection, steps);
}

// Only on a local store, whose transaction hides the change from every other connection until it ends.
Status Table::setSharedValueKeysAside(Connection& connection) const
{
    auto* local = dynamic_cast<SqliteConnection*>(&connection);
    if (!local || !connection.inTransaction())
        return Status::error(
            ErrorCode::AccessDenied, "Las claves de " + displayName_ + " solo se apartan en una transacción");
    local->noteKeysSetAside(stored_);
    for (std::size_t k = 0; k < decl_.keys.size(); ++k)
        if (!decl_.keys[k].unique())
            if (Status s = connection.exec("DROP INDEX " + indexName(k)); !s)
                return s;
    return Status::ok();
}

// A key owed is made after the rows too, taking none of them: an empty index costs the rows nothing,
// where one made at the run's start would weigh on every row added.
Status Table::makeSharedValueKeysAgain(Connection& connection, const std::vector<std::string_view>& readBy) const
{
    for (std::size_t k = 0; k < decl_.keys.size(); ++k) {
        if (decl_.keys[k].unique())
            continue;
        const bool read = readBy.empty()
            || std::ranges::any_of(readBy, [&](std::string_view key) { return decl_.keyIndex(key) == int(k); });
        if (Status s = makeKey(connection, k, !read); !s)
            return s;
    }
    return Status::ok();
}

// On a file just emptied, where making a key costs next to nothing.
Status Table::makeOwedKeys(Connection& connection) const
{
    for (std::size_t k = 0; k < decl_.keys.size(); ++k) {
        if (decl_.keys[k].unique() || connection.keyMadeWith(storedIndexName(k)) != createIndexSql(k, true))
            continue;
        if (Status s = connection.exec("DROP INDEX " + indexName(k)); !s)
            return s;
        if (Status s = makeKey(connection, k, false); !s)
            return s;
    }
    return Status::ok();
}

Status Table::makeKey(Connection& connection, std::size_t key, bool owed) const
{
    for (const std::string& step : connection.makeKey(storedIndexName(key), createIndexSql(key, owed)))
        if (Status s = connection.exec(step); !s)
            return s;
    return Status::ok();
}

void Table::addKeys(Connection& connection, std::vector<std::string>& steps) const
{
    for (std::size_t k = 0; k < decl_.keys.size(); ++k)
        for (std::string& step : connection.makeKey(storedIndexName(k), createIndexSql(k)))
            steps.push_back(std::move(step));
}

Status rebuildKeys(const FileDecl& decl)
{
    const DataLocation location = dataLocation(decl.name());
    Status status;
    auto connection = connectionFor(location, storeFor(decl), false, status);
    if (!connection)
        return status;
    const Table table(decl, location, connection->dialect());
    return table.rebuildKeys(*connection);
}

namespace {

// A local store remembers for as long as its connection lives which files it found as declared, and
// under which stamp of its layout: a file opened again under the same stamp is not looked at again,
// inside a transaction too (its own changes move the stamp on). The stamp is read before and after the
// look, and nothing is remembered when it moved meanwhile.
Status checkLayout(const Table& table, const std::string& id, Connection& connection, bool allowCreate)
{
    auto* local = dynamic_cast<SqliteConnection*>(&connection);
    try {
        const std::int64_t before = local ? local->layoutStamp() : -1;
        if (local && local->layoutStillChecked(id, before))
            return Status::ok();
        Status status = table.prepare(connection, allowCreate);
        if (status && local && local->layoutStamp() == before)
            local->rememberLayoutChecked(id, before);
        return status;
    } catch (const std::exception& e) {
        return statusFrom(e, table.displayName());
    }
}

// The station's work files are opened again at every run of their reports, each open making the same
// statements anew from the declaration: their table objects are kept between opens (by the caller of
// both, under its lock). What the store holds is looked at again at every open all the same (at the
// cost of reading the layout's stamp while it has not changed): the store may have been deleted and
// made anew since, or the open be inside a run that set the file's keys aside.
std::map<std::string, std::shared_ptr<Table>>& keptWorkTables()
{
    static std::map<std::string, std::shared_ptr<Table>> kept;
    return kept;
}

std::shared_ptr<Table> keptWorkTable(const FileDecl& decl, const std::string& id)
{
    const auto found = keptWorkTables().find(id);
    if (found == keptWorkTables().end() || &found->second->decl() != &decl)
        return nullptr;
    return found->second;
}

void keepWorkTable(const std::shared_ptr<Table>& table, const std::string& id)
{
    if (table->decl().place == FilePlace::LocalWork)
        keptWorkTables()[id] = table;
}

} // namespace

std::shared_ptr<Table> openTable(
    const FileDecl& decl, const DataLocation& location, Connection& connection, bool allowCreate, Status& status)
{
    static std::mutex mutex;
    static std::map<std::string, std::weak_ptr<Table>> open;
    const std::string id = connection.storeName() + "|" + asciiLower(location.table) + "|" + std::string(decl.label);

    std::lock_guard lock(mutex);
    auto table = keptWorkTable(decl, id);
    if (!table) {
        if (auto it = open.find(id); it != open.end())
            table = it->second.lock();
        // A table held open is the same file on every connection to its store, but a store made anew at
        // the same path while a window held the old one's file has never had its table made: its layout
        // is looked at on each connection as on a first open (once, then remembered by the connection).
        if (!table)
            table = std::make_shared<Table>(decl, location, connection.dialect());
    }
    status = checkLayout(*table, id, connection, allowCreate);
    if (!status)
        return nullptr;
    open[id] = table;
    keepWorkTable(table, id);
    return table;
}

} // namespace vlm
