/*
 * Opens the local store with the engine's settings and keeps compiled statements for reuse on that
 * connection. RawSqlite compiles a slot's statement when it is first asked for; forgetStatements()
 * moves the statements in use to KeptStatements, from where the next request for the same SQL
 * takes them back. OneRead counts nested reads so that one transaction spans them. If the
 * environment names a plan file, a trace on the connections made by openAsTheEngine() writes the
 * plan of each SQL text once.
 */
#include "bench/raw_sqlite.h"

#include "dictionary/engine/nocase_collation.h"
#include "dictionary/engine/sqlite_connection.h"

#include <cstdlib>
#include <fstream>
#include <set>
#include <sqlite3.h>
#include <stdexcept>
#include <utility>

namespace vlm::bench {

// The text is fetched before its length, since sqlite3_column_bytes then counts the bytes of the
// converted text; the length keeps any zero byte inside the value.
std::string columnText(sqlite3_stmt* statement, int column)
{
    const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return std::string(value ? value : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

namespace {

// With VELMOR_BENCH_PLANS naming a file, every statement a raw side runs has its query plan written
// there the first time it runs, to tell a seek from a scan without reading each raw side's text.
struct PlanLog {
    std::ofstream out;
    std::set<std::string> seen;
    sqlite3* explainer = nullptr;
};

// Made once, on the first call, and left alive to the end of the process, since trace callbacks
// hold a pointer to it. Null when the variable is unset or empty, which turns the plans off.
PlanLog* planLog()
{
    static PlanLog* log = []() -> PlanLog* {
        const char* file = std::getenv("VELMOR_BENCH_PLANS");
        if (!file || !*file)
            return nullptr;
        auto* made = new PlanLog;
        made->out.open(file, std::ios::app);
        return made;
    }();
    return log;
}

void writePlan(PlanLog& log, const std::string& sql)
{
    sqlite3_stmt* explain = nullptr;
    const std::string text = "EXPLAIN QUERY PLAN " + sql;
    log.out << sql << "\n";
    // A statement that will not compile here leaves explain null, so there is nothing to finalize.
    if (sqlite3_prepare_v2(log.explainer, text.c_str(), -1, &explain, nullptr) != SQLITE_OK) {
        log.out << "    (no plan: " << sqlite3_errmsg(log.explainer) << ")\n";
        return;
    }
    while (sqlite3_step(explain) == SQLITE_ROW)
        log.out << "    " << reinterpret_cast<const char*>(sqlite3_column_text(explain, 3)) << "\n";
    sqlite3_finalize(explain);
    log.out.flush();
}

int onStatement(unsigned, void* context, void* statement, void*)
{
    auto& log = *static_cast<PlanLog*>(context);
    // The SQL comes with its parameters unfilled, so one statement run with many values is one
    // entry in seen.
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
    if (sql && log.seen.insert(sql).second)
        writePlan(log, sql);
    return 0;
}

void watchPlans(sqlite3* db, const std::filesystem::path& databaseFile)
{
    PlanLog* log = planLog();
    if (!log)
        return;
    // The plans are made on a connection of their own, which is not traced: explaining on db would
    // call onStatement again from within itself.
    if (!log->explainer) {
        sqlite3_open_v2(databaseFile.c_str(), &log->explainer, SQLITE_OPEN_READONLY, nullptr);
        registerNoCaseCollation(log->explainer);
    }
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, onStatement, log);
}

} // namespace

sqlite3* openAsTheEngine(const std::filesystem::path& databaseFile)
{
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(databaseFile.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite may hand back a connection even when opening fails; its message is copied before
        // the close that frees it.
        const std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        throw std::runtime_error("raw SQLite, opening the store: " + why);
    }
    // The keys on text compare through this collation: without it SQLite cannot use them.
    registerNoCaseCollation(db);
    sqlite3_busy_timeout(db, 2000);
    // A negative cache_size is in KiB; a positive one would count pages.
    const std::string pragmas = "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA cache_size=-"
        + std::to_string(SqliteConnection::PageCacheKib);
    if (sqlite3_exec(db, pragmas.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        const std::string why = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error("raw SQLite, " + pragmas + ": " + why);
    }
    watchPlans(db, databaseFile);
    return db;
}

void KeptStatements::clear()
{
    for (const auto& [sql, statement] : unused_)
        sqlite3_finalize(statement);
    unused_.clear();
}

sqlite3_stmt* KeptStatements::take(const std::string& sql)
{
    // Taken out of the map, so two users of the same SQL cannot share one statement: the second
    // finds none waiting and compiles its own.
    if (const auto found = unused_.find(sql); found != unused_.end()) {
        sqlite3_stmt* statement = found->second;
        unused_.erase(found);
        return statement;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error("raw SQLite, " + sql + ": " + sqlite3_errmsg(db_));
    return statement;
}

void KeptStatements::giveBack(const std::string& sql, sqlite3_stmt* statement)
{
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    unused_.emplace(sql, statement);
}

// statements_ is sized from sql_, not from the parameter, which has been moved from by then.
RawSqlite::RawSqlite(const std::filesystem::path& databaseFile, std::vector<std::string> statements)
    : db_(openAsTheEngine(databaseFile))
    , kept_(db_)
    , sql_(std::move(statements))
    , statements_(sql_.size(), nullptr)
{
}

// kept_ is cleared here because its own destructor runs after this body, and sqlite3_close refuses
// while a statement is not finalized.
RawSqlite::~RawSqlite()
{
    forgetStatements();
    kept_.clear();
    sqlite3_close(db_);
}

sqlite3_stmt* RawSqlite::operator[](std::size_t slot)
{
    sqlite3_stmt*& statement = statements_[slot];
    if (!statement)
        statement = kept_.take(sql_[slot]);
    return statement;
}

void RawSqlite::forgetStatements()
{
    for (std::size_t slot = 0; slot < statements_.size(); ++slot)
        if (sqlite3_stmt* statement = std::exchange(statements_[slot], nullptr))
            kept_.giveBack(sql_[slot], statement);
}

void RawSqlite::exec(const std::string& sql)
{
    check(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), sql.c_str());
}

RawSqlite::OneRead::OneRead(RawSqlite& sql)
    : sql_(sql)
{
    // With one OneRead inside another the count goes 0, 1, 2 and back: BEGIN runs at the first
    // step up, COMMIT at the last step down.
    if (sql_.reads_++ == 0)
        sql_.stepKept("BEGIN");
}

RawSqlite::OneRead::~OneRead()
{
    if (--sql_.reads_ == 0)
        sql_.stepKept("COMMIT");
}

void RawSqlite::stepKept(const std::string& sql)
{
    sqlite3_stmt* statement = kept_.take(sql);
    const int rc = sqlite3_step(statement);
    // Given back before the check, so a failed step does not lose the statement.
    kept_.giveBack(sql, statement);
    check(rc, sql.c_str());
}

void RawSqlite::check(int rc, const char* what) const
{
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw std::runtime_error(std::string("raw SQLite, ") + what + ": " + sqlite3_errmsg(db_));
}

int RawSqlite::readWhole(sqlite3_stmt* statement, int kept, std::int64_t* value)
{
    int fields = 0;
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW)
        for (int column = 0; column < sqlite3_column_count(statement); ++column, ++fields)
            switch (sqlite3_column_type(statement, column)) {
            case SQLITE_INTEGER:
                // The default kept of -1 matches no column, so value may be null then.
                if (column == kept)
                    *value = sqlite3_column_int64(statement, column);
                else
                    sqlite3_column_int64(statement, column);
                break;
            case SQLITE_FLOAT:
                sqlite3_column_double(statement, column);
                break;
            default:
                columnText(statement, column);
            }
    if (rc == SQLITE_ROW)
        rc = SQLITE_DONE;
    sqlite3_reset(statement);
    check(rc, "reading a record whole");
    return fields;
}

std::string RawSqlite::plan(const std::string& sql)
{
    sqlite3_stmt* plan = nullptr;
    const std::string explain = "EXPLAIN QUERY PLAN " + sql;
    check(sqlite3_prepare_v2(db_, explain.c_str(), -1, &plan, nullptr), "planning a statement");
    std::string out;
    while (sqlite3_step(plan) == SQLITE_ROW)
        out += (out.empty() ? "" : "; ") + columnText(plan, 3);
    sqlite3_finalize(plan);
    return out;
}

} // namespace vlm::bench
