#pragma once

#include "dictionary/engine/connection.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/engine/status.h"
#include "dictionary/file_decl.h"

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace vlm {

namespace record_fields {
class RowReading;
}

// Where a scan starts: at an edge of the order, at the key value held in the buffer, at a remembered
// record (inclusive), just after it, or at an edge of the records sharing the values of the key's
// leading fields.
enum class ScanFrom { Edge = 0, Value = 1, AtRecord = 2, AfterRecord = 3, Prefix = 4 };
enum class ScanWay { Forward = 0, Backward = 1 };
// The edges of the records whose leading key fields hold given values; Within keeps a scan to those
// records alone (from the first reading forward, from the last reading back).
enum class PrefixEdge { BeforeFirst = 0, AfterLast = 1, Within = 2 };

// A key part as the scans compare it: what they order by, its direction, and how a value set against
// it is spelled ("#" standing for the parameter).
struct ScanTerm {
    std::string expr;
    bool descending = false;
    std::string value = "#";
};

// The statements of one key order. Parameters ?1..?n are the key's values, ?n+1 a record's position.
struct KeyStatements {
    std::vector<int> fields; // the key's fields, in key order
    std::vector<ScanTerm> terms; // the key's parts, as its scans compare them
    bool tieOnPosition = false; // duplicates allowed: records of equal value run in position order
    std::string optFilter; // "NOT (...)" for an OPT key, empty otherwise
    std::string get; // first record equal to the values
    std::string hold; // the same, held against other stations until the transaction ends
    std::string duplicate; // another record holding the values (position ?n+1 excluded)
    std::array<std::array<std::string, 4>, 2> scan; // [ScanWay][ScanFrom], ScanFrom::Prefix aside
    // [leading fields - 1][PrefixEdge][ScanWay]: scans from an edge of the records whose first fields
    // equal ?1..?n, compared as the key compares them.
    std::vector<std::array<std::array<std::string, 2>, 3>> prefixScan;
    // A list's scan whose rows repeat per detail record: [ScanWay][0: at a row, 1: just past it], from a
    // row that has one, its values (the detail key's parts after those the record fills) and its position
    // following the record's. The scans from a remembered record above take the record's rows whole.
    std::array<std::array<std::string, 2>, 2> detailScan;
};

// A scan held to an end: the same rows up to the last whose leading key fields equal the end's values
// (in the way read), which are its parameters from `firstEndParameter` on.
struct EndedScan {
    std::string sql;
    int firstEndParameter = 1;
};

// Where a list's rows bring a record: each field's column, -1 for a field left out (read blank), and
// the version's, -1 for a record read in part. The joined tables' records follow this file's, each
// from its position's column.
struct RowColumns {
    std::vector<int> fields;
    int version = -1;
    int end = 0; // the column after the record's last
    // How a typed record reads these columns, planned by the first handle that reads them and kept for
    // every handle after it: a list opened anew plans nothing (see FileHandle::loadColumns).
    mutable std::shared_ptr<const record_fields::RowReading> reading;
};
struct ListScan {
    KeyStatements statements;
    RowColumns columns;
    std::vector<int> joinedPositions;
    std::vector<RowColumns> joinedColumns;
    std::string byPosition; // the record at position ?1 with its joined records, in the same columns
};

// A data file opened in this process: its place, its table and the statements made from its
// declaration. One open serves every window and thread; each keeps its own buffer and position.
class Table {
public:
    Table(const FileDecl& decl, DataLocation location, const Dialect& dialect);

    const FileDecl& decl() const { return decl_; }
    const DataLocation& location() const { return location_; }
    const std::string& displayName() const { return displayName_; }
    // The table's name as the store keeps it.
    const std::string& storedName() const { return stored_; }

    // Makes the table and its keys when missing (when allowed), and refuses a table that does not
    // match its declaration (47) or whose keys are missing or differ (46).
    Status prepare(Connection& connection, bool allowCreate) const;
    // Drops and makes again every key of the file.
    Status rebuildKeys(Connection& connection) const;
    // The keys that let records share their values, which refuse no record: a run that holds its file
    // alone in its transaction drops them before its rows and makes them again once after the last,
    // which costs less than entering every row into them. Both steps belong to the caller's transaction.
    // When `readBy` names the keys the run's report reads, the others are left owed: made taking no
    // record, still found as declared, and made whole by the next run that enters its rows into them.
    Status setSharedValueKeysAside(Connection& connection) const;
    Status makeSharedValueKeysAgain(Connection& connection, const std::vector<std::string_view>& readBy = {}) const;
    Status makeOwedKeys(Connection& connection) const;

    const std::string& insertSql() const { return insert_; }
    const std::string& updateSql() const { return update_; }
    // The update of the fields flagged in `changed` (one flag a field) alone, its parameters numbered as
    // updateSql's; made once per set of fields and kept while the table is open.
    const std::string& updateSql(const std::vector<bool>& changed) const;
    // Whether a record is best written with the fields that changed alone (see `Dialect::rewritesKeysItSets`).
    bool writesChangedFieldsOnly() const { return dialect_.rewritesKeysItSets(); }
    const std::string& deleteSql() const { return delete_; }
    const std::string& countSql() const { return count_; }
    const std::string& emptySql() const { return empty_; }
    const std::string& byPositionSql() const { return byPosition_; }
    const std::string& versionSql() const { return version_; }
    // Key -1 is file order.
    const KeyStatements& key(int index) const
    {
        return index < 0 ? fileOrder_ : keys_[static_cast<std::size_t>(index)];
    }

    // A table read beside this one by a list's scan: its record whose key `key` equals this file's
    // `links` fields, of which it reads `fields` (sorted; empty: every field). It borrows both lists
    // from the asking handle for the look-up alone: a scan kept keeps copies of its own.
    struct Join {
        const Table* table = nullptr;
        int key = -1;
        std::span<const int> links;
        std::span<const int> fields;
        // Every record whose key leads with the links' values, a row each in that key's order (after the
        // other joins); one row with nulls for a record that has none.
        bool every = false;
    };
    // A list's scans of a key order: rows bringing this file's `fields` (sorted; empty: every field)
    // and the joined tables' records. Made once per shape and shared by every handle of the process:
    // a list opened anew finds its statements' text made, and only prepares what it reads.
    const ListScan& listScan(int key, const std::vector<int>& fields, const std::vector<Join>& joins) const;
    // A scan of `ks` (its SQL `scanSql`, read `way`) that ends after the records whose first `fields`
    // key fields equal the end's values. Made once per scan and length, and kept while the table is open.
    const EndedScan& endedScan(
        const KeyStatements& ks, const std::string& scanSql, ScanWay way, std::size_t fields) const;
    // The scan of `ks` held to the records whose first `fields` key fields equal any of `count` sets of
    // values (its parameters, `fields` to a set, compared as the key compares), read forward: the details
    // of a page's records in one read. Made once per scan and shape, and kept while the table is open.
    // When `withinAnyByArray`, its one parameter is the array of a whole-number field's values and
    // `count` is 1.
    const std::string& withinAnyScan(const KeyStatements& ks, std::size_t fields, std::size_t count) const;
    bool withinAnyByArray(const KeyStatements& ks, std::size_t fields) const;
    // A key's parts (from `from` on) as its scans compare them, under an alias.
    std::vector<ScanTerm> keyTerms(const KeyDef& key, const std::string& alias, std::size_t from = 0) const;
    // One field under an alias.
    std::string columnAs(const std::string& alias, int field) const;
    // This file, under `alias`, joined so that its record whose `key` equals `values` (one expression per
    // field of the key, compared as the key compares) comes beside each row, or nulls when none does.
    // Fewer values than the key's fields join every record whose leading fields equal them.
    std::string leftJoin(int key, const std::string& alias, const std::vector<std::string>& values) const;
    static constexpr const char* JoinAlias = "m";

    static constexpr int FirstFieldColumn = 2; // after the position and the version

private:
    std::string makeUpdateSql(const std::vector<bool>& changed) const;
    std::string createTableSql() const;
    std::string createIndexSql(std::size_t key, bool owed = false) const;
    Status makeKey(Connection& connection, std::size_t key, bool owed) const;
    std::string indexName(std::size_t key) const;
    std::string storedIndexName(std::size_t key) const;
    std::string compared(const std::string& column, const KeyDef& key) const;
    bool countsPositions(Connection& connection) const;
    bool matchesDeclaration(Connection& connection, Status& status) const;
    bool keysIntact(Connection& connection) const;
    Status keepPositionsUnique(Connection& connection) const;
    void addKeys(Connection& connection, std::vector<std::string>& steps) const;
    // What a scan selects: from this table alone, or under an alias with joined tables.
    struct ScanShape {
        std::string alias;
        std::string columns; // what a list's rows bring, this file's and the joined tables'; empty: every field
        std::string joins;
        std::vector<ScanTerm> detailTerms; // a joined file's rows per record: their order after the record's
    };
    KeyStatements makeKeyStatements(const KeyDef* key, const ScanShape& shape = {}) const;
    std::unique_ptr<ListScan> makeListScan(
        int key, const std::vector<int>& fields, const std::vector<Join>& joins) const;
    std::string column(const std::string& alias, std::string_view name) const;
    // Its position, its version (for a whole record) and the fields read, under an alias, from the
    // column `first` on; `columns` learns where they stand.
    std::string columnsAs(
        const std::string& alias, const std::vector<int>& fields, int first, RowColumns& columns) const;

    const FileDecl& decl_;
    DataLocation location_;
    const Dialect& dialect_;
    std::string displayName_;
    std::string stored_;
    std::string quoted_;
    std::string columns_;
    std::string insert_, update_, delete_, count_, empty_, byPosition_, version_;
    std::vector<KeyStatements> keys_;
    KeyStatements fileOrder_;
    // What a list's scan is made for, kept beside it: each joined table is named by its stored name and
    // label, never by its address, which a table opened again after its last close may take anew.
    struct ListShape {
        struct JoinedTable {
            std::string table;
            std::string label;
            int key = -1;
            std::vector<int> links;
            std::vector<int> fields;
            bool every = false;
        };
        int key = -1;
        std::vector<int> fields;
        std::vector<JoinedTable> joins;
    };
    // A list's scan asked for, compared with the shapes kept without making one: a list opened anew
    // finds its scan by what it reads, with nothing built for the look.
    struct ListShapeAsked {
        int key;
        const std::vector<int>& fields;
        const std::vector<Join>& joins;
    };
    struct ListShapeOrder {
        using is_transparent = void;
        bool operator()(const ListShape& a, const ListShape& b) const;
        bool operator()(const ListShape& a, const ListShapeAsked& b) const;
        bool operator()(const ListShapeAsked& a, const ListShape& b) const;
    };
    static ListShape keptShape(const ListShapeAsked& asked);

    mutable std::mutex listScansMutex_; // guards the statements below, made on demand
    mutable std::map<ListShape, std::unique_ptr<ListScan>, ListShapeOrder> listScans_; // never dropped while open
    mutable std::map<std::pair<const std::string*, std::size_t>, EndedScan> endedScans_; // by scan and length
    mutable std::map<std::tuple<const KeyStatements*, std::size_t, std::size_t>, std::string> withinAnyScans_;
    mutable std::map<std::vector<bool>, std::string> partialUpdates_; // by the fields they set
};

// The process-wide open of a data file at its current name, shared while any handle holds it.
std::shared_ptr<Table> openTable(
    const FileDecl& decl, const DataLocation& location, Connection& connection, bool allowCreate, Status& status);

// Makes every key of a file again, for a file refused with 46 (keys damaged).
Status rebuildKeys(const FileDecl& decl);

// Quotes a name for SQL, doubling any quote inside it.
std::string quoteIdentifier(std::string_view name);

} // namespace vlm
