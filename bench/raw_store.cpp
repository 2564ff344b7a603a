/*
 * Adds, reads, counts and removes stock rows straight through the SQLite C API, and chooses
 * between this store and the server's. Statements are reused from call to call, so each is reset
 * after its steps to be ready for the next values. The reads copy every column of a row into a
 * buffer that lives as long as the store, then add the row's keys to a tally. Since a buffer
 * serves one row at a time, its values hold only until the next row is loaded.
 */
#include "bench/raw_store.h"

#include "bench/raw_sqlite.h"

#include <cstring>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>

namespace vlm::bench {

namespace {

// The same work straight against SQLite.
class SqliteRawStore final : public RawStore {
public:
    explicit SqliteRawStore(const std::filesystem::path& databaseFile);
    SqliteRawStore(const SqliteRawStore&) = delete;
    SqliteRawStore& operator=(const SqliteRawStore&) = delete;

    std::int64_t addLines(const std::vector<DetMov>& lines) override;
    ReadTally scanHeaders(StdDate from, StdDate to) override;
    ReadTally readLinePage(Long nromov, int rows) override;
    void removeLinesAfter(Long nromov) override;
    std::int64_t countLines() override;

private:
    // Indexes into the statement list given to sql_ in the constructor, so both must keep the same
    // order.
    enum Slot : std::size_t { InsertLine, HeadersByDate, LinePage, CountLines };
    enum class Kind { Integer, Real, Text };
    // One row read into plain variables, the way a hand-written program would keep it.
    struct Row {
        // One kind per column. The three vectors below are as long as this one, and column c keeps
        // its value at index c of the vector its kind names.
        std::vector<Kind> kinds;
        std::vector<std::int64_t> integers;
        std::vector<double> reals;
        std::vector<std::string> texts;
    };

    static Row rowOf(sqlite3_stmt* statement);
    static std::size_t columnNamed(sqlite3_stmt* statement, const char* name);
    static void load(sqlite3_stmt* statement, Row& row);

    RawSqlite sql_;
    Row header_;
    Row line_;
    std::size_t headerNromov_ = 0;
    std::size_t headerNumero_ = 0;
    std::size_t lineNromov_ = 0;
    std::size_t lineArtcod_ = 0;
};

// Column types and names are known once a statement is prepared, so the buffers and key positions
// are settled here without stepping. The key columns are found by name because SELECT * follows
// the table's own column order.
SqliteRawStore::SqliteRawStore(const std::filesystem::path& databaseFile)
    : sql_(databaseFile,
        { "INSERT INTO \"DetMov\" (NROMOV, LINCOD, ARTCOD, CANTID, UNDCOD, PRECIO, TOTAL, TOTSOL, "
          "EQUIVALENCIA, EXONERADO, FECHA) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)",
            "SELECT * FROM \"CabMov\" WHERE FECHA BETWEEN ?1 AND ?2 ORDER BY FECHA, NUMERO, _pos",
            "SELECT * FROM \"DetMov\" WHERE NROMOV >= ?1 "
            "ORDER BY NROMOV, LINCOD COLLATE VLM_NOCASE, ARTCOD, _pos LIMIT ?2",
            "SELECT COUNT(*) FROM \"DetMov\"" })
{
    header_ = rowOf(sql_[HeadersByDate]);
    line_ = rowOf(sql_[LinePage]);
    headerNromov_ = columnNamed(sql_[HeadersByDate], "NROMOV");
    headerNumero_ = columnNamed(sql_[HeadersByDate], "NUMERO");
    lineNromov_ = columnNamed(sql_[LinePage], "NROMOV");
    lineArtcod_ = columnNamed(sql_[LinePage], "ARTCOD");
}

SqliteRawStore::Row SqliteRawStore::rowOf(sqlite3_stmt* statement)
{
    Row row;
    const int columns = sqlite3_column_count(statement);
    for (int c = 0; c < columns; ++c) {
        const char* type = sqlite3_column_decltype(statement, c);
        // The declared type is compared exactly. A column declared otherwise, or an expression,
        // which has no declared type, is read as an integer.
        row.kinds.push_back(type && std::strcmp(type, "TEXT") == 0 ? Kind::Text
                : type && std::strcmp(type, "REAL") == 0           ? Kind::Real
                                                                   : Kind::Integer);
    }
    const auto n = static_cast<std::size_t>(columns);
    row.integers.resize(n);
    row.reals.resize(n);
    row.texts.resize(n);
    return row;
}

std::size_t SqliteRawStore::columnNamed(sqlite3_stmt* statement, const char* name)
{
    for (int c = 0; c < sqlite3_column_count(statement); ++c)
        if (std::strcmp(sqlite3_column_name(statement, c), name) == 0)
            return static_cast<std::size_t>(c);
    // A missing key column stops the construction, before any read could sum a wrong one.
    throw std::runtime_error(std::string("raw SQLite: no column ") + name);
}

void SqliteRawStore::load(sqlite3_stmt* statement, Row& row)
{
    for (std::size_t c = 0; c < row.kinds.size(); ++c) {
        const int column = static_cast<int>(c);
        switch (row.kinds[c]) {
        case Kind::Integer:
            row.integers[c] = sqlite3_column_int64(statement, column);
            break;
        case Kind::Real:
            row.reals[c] = sqlite3_column_double(statement, column);
            break;
        case Kind::Text: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            // The text is fetched before its byte count, so the count is that of the UTF-8 form. A
            // NULL column gives a null pointer and 0 bytes, hence an empty string.
            row.texts[c].assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
            break;
        }
        }
    }
}

// One transaction around the loop means one commit for the whole batch, and a failed line takes
// the earlier ones back with it. An empty batch commits nothing and answers 0.
std::int64_t SqliteRawStore::addLines(const std::vector<DetMov>& lines)
{
    sqlite3_stmt* insert = sql_[InsertLine];
    sql_.exec("BEGIN");
    for (const DetMov& d : lines) {
        sqlite3_bind_int64(insert, 1, d.NROMOV);
        // SQLITE_STATIC makes SQLite keep the pointer without copying, so the bytes must stay in
        // place until the step has run.
        sqlite3_bind_text(insert, 2, d.LINCOD.str().data(), static_cast<int>(d.LINCOD.str().size()), SQLITE_STATIC);
        sqlite3_bind_int64(insert, 3, d.ARTCOD);
        sqlite3_bind_double(insert, 4, d.CANTID);
        sqlite3_bind_int64(insert, 5, d.UNDCOD);
        sqlite3_bind_double(insert, 6, d.PRECIO);
        sqlite3_bind_double(insert, 7, d.TOTAL);
        sqlite3_bind_double(insert, 8, d.TOTSOL);
        sqlite3_bind_double(insert, 9, d.EQUIVALENCIA);
        sqlite3_bind_text(
            insert, 10, d.EXONERADO.str().data(), static_cast<int>(d.EXONERADO.str().size()), SQLITE_STATIC);
        sqlite3_bind_int64(insert, 11, d.FECHA);
        const int rc = sqlite3_step(insert);
        // The step's code is kept in rc first. Without the reset, the next line's binds would be
        // refused.
        sqlite3_reset(insert);
        if (rc != SQLITE_DONE) {
            // Rolled back before the code is handed to check, so the connection is not left inside
            // the transaction.
            sql_.exec("ROLLBACK");
            sql_.check(rc, "adding a line");
        }
    }
    sql_.exec("COMMIT");
    return static_cast<std::int64_t>(lines.size());
}

void SqliteRawStore::removeLinesAfter(Long nromov)
{
    sql_.exec("DELETE FROM \"DetMov\" WHERE NROMOV > " + std::to_string(nromov));
    // In WAL mode this moves the logged changes into the database file and cuts the log to zero
    // length, so the removal leaves no long log for the next run.
    sql_.exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

std::int64_t SqliteRawStore::countLines()
{
    sqlite3_stmt* count = sql_[CountLines];
    sql_.check(sqlite3_step(count), "counting the lines");
    // Read before the reset, which ends the row. The reset also ends the read itself, which could
    // otherwise keep a checkpoint from truncating the log.
    const std::int64_t lines = sqlite3_column_int64(count, 0);
    sqlite3_reset(count);
    return lines;
}

// Both dates are included, and a range with `from` after `to` gives an empty tally.
ReadTally SqliteRawStore::scanHeaders(StdDate from, StdDate to)
{
    sqlite3_stmt* headers = sql_[HeadersByDate];
    ReadTally tally;
    sqlite3_bind_int64(headers, 1, from);
    sqlite3_bind_int64(headers, 2, to);
    int rc;
    while ((rc = sqlite3_step(headers)) == SQLITE_ROW) {
        load(headers, header_);
        ++tally.rows;
        // The weight 7 tells the two keys apart: NROMOV 10 with NUMERO 3 adds 73, the reverse adds
        // 31. Both columns must be of integer kind, or their slots here would stay 0. The sum does
        // not depend on the order of the rows.
        tally.checksum += header_.integers[headerNromov_] * 7 + header_.integers[headerNumero_];
    }
    sqlite3_reset(headers);
    // rc is what ended the loop, SQLITE_DONE or an error, so a scan cut short is not taken for a
    // complete one.
    sql_.check(rc, "reading headers");
    return tally;
}

// The page runs on into later movements: if movement 5 has 3 lines and `rows` is 10, up to 7 more
// come from the movements after it. SQLite takes a negative limit as no limit.
ReadTally SqliteRawStore::readLinePage(Long nromov, int rows)
{
    sqlite3_stmt* page = sql_[LinePage];
    ReadTally tally;
    sqlite3_bind_int64(page, 1, nromov);
    sqlite3_bind_int64(page, 2, rows);
    int rc;
    while ((rc = sqlite3_step(page)) == SQLITE_ROW) {
        load(page, line_);
        ++tally.rows;
        tally.checksum += line_.integers[lineNromov_] * 7 + line_.integers[lineArtcod_];
    }
    sqlite3_reset(page);
    sql_.check(rc, "reading a page of lines");
    return tally;
}

} // namespace

std::unique_ptr<RawStore> rawSqliteStore(const std::filesystem::path& databaseFile)
{
    return std::make_unique<SqliteRawStore>(databaseFile);
}

std::unique_ptr<RawStore> RawStore::open(const StoreAddress& store)
{
    // A server address wins even when a file is also given.
    return store.onServer() ? rawServerStore(store) : rawSqliteStore(store.file);
}

} // namespace vlm::bench
