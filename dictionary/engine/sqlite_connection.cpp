#include "dictionary/engine/sqlite_connection.h"

#include "dictionary/ascii_case.h"
#include "dictionary/engine/nocase_collation.h"
#include "dictionary/engine/sqlite_statement.h"
#include "dictionary/engine/station_step.h"
#include "dictionary/engine/store_file.h"

#include <SQLiteCpp/Statement.h>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <fcntl.h>
#include <pthread.h>
#include <sqlite3.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace vlm {

namespace fs = std::filesystem;

namespace {

// Each thread opens its own connections, so SQLite's own per-call locking only costs time: a list
// reads a few hundred fields per page through it.
int openFlags(bool create)
{
    return SQLite::OPEN_READWRITE | SQLite::OPEN_NOMUTEX | (create ? SQLite::OPEN_CREATE : 0);
}

class LocalDialect final : public Dialect {
public:
    std::string identifier(std::string_view name) const override { return std::string(name); }
    const char* integerType() const override { return "INTEGER"; }
    const char* realType() const override { return "REAL"; }
    const char* textType() const override { return "TEXT"; }
    const char* positionColumn() const override { return "_pos INTEGER PRIMARY KEY AUTOINCREMENT"; }
    std::string compared(const std::string& expr, TextOrder order) const override
    {
        return expr + (order == TextOrder::NoCase ? std::string(" COLLATE ") + NoCaseCollation : " COLLATE BINARY");
    }
    std::string comparedValue(const std::string& expr, TextOrder) const override { return expr; }
    std::string indexed(const std::string& compared) const override { return compared; }
    // Every index of the store ends in the record's position already.
    bool positionsInKeys() const override { return false; }
    // The outermost transaction already holds the whole store.
    const char* holding() const override { return ""; }
    // A returned row makes SQLite run the insert as a statement with a trigger of its own, which doubles
    // the cost of adding a record; the connection keeps the last position added anyway.
    bool insertReturnsPosition() const override { return false; }
    bool rewritesKeysItSets() const override { return true; }
};

// A lock on a file of the folder: one per handle, so other handles of this process meet it just as
// other stations do.
class LockFileHold final : public Connection::FileHold {
public:
    explicit LockFileHold(int fd)
        : fd_(fd)
    {
    }
    ~LockFileHold() override { ::close(fd_); }

private:
    int fd_;
};

// Turning a new store to write-ahead logging needs it alone, and SQLite answers "busy" to a station that
// asks while another is still making it without calling the busy handler: such a station asks again for
// as long as it would wait for a lock.
void whileBusyRetry(SQLite::Database& db, const char* sql)
{
    const auto start = std::chrono::steady_clock::now();
    for (int attempt = 0;; ++attempt) {
        try {
            db.exec(sql);
            return;
        } catch (const SQLite::Exception& e) {
            if ((e.getErrorCode() & 0xFF) != SQLITE_BUSY
                || std::chrono::steady_clock::now() - start >= engineSettings().lockWait)
                throw;
        }
        pauseBeforeLookingAgain(attempt);
    }
}

// This process's number, asked of the system once and again in each child a fork makes (before the child
// runs anything else): every open of a file asks whether its store's connection was made here, and the
// system's answer cost a call into the kernel each time.
std::atomic<pid_t> processNumber { 0 };

void noteForkedChild()
{
    processNumber.store(::getpid(), std::memory_order_relaxed);
}

pid_t thisProcessNumber()
{
    static const bool known = [] {
        noteForkedChild();
        return ::pthread_atfork(nullptr, nullptr, &noteForkedChild) == 0;
    }();
    return known ? processNumber.load(std::memory_order_relaxed) : ::getpid();
}

// The users' password hashes and grants, and the firm's records, are no one else's on this machine:
// a store (and the log and index files SQLite keeps beside it, which it makes with the store's own
// permissions) is readable and writable by its owner and group only. A store an older version made
// open to every account is closed to them at its next open; one this account does not own is left to
// its owner.
void closeToOthers(const fs::path& store)
{
    for (const char* ending : { "", "-wal", "-shm" }) {
        const fs::path file = store.native() + ending;
        std::error_code ec;
        const fs::perms now = fs::status(file, ec).permissions();
        if (ec || (now & fs::perms::others_all) == fs::perms::none)
            continue;
        fs::permissions(file, fs::perms::others_all, fs::perm_options::remove, ec);
    }
}

} // namespace

SqliteConnection::SqliteConnection(const fs::path& folder, bool create)
    : Connection(folder)
    , turns_(folder)
    , file_(storeFile(folder))
    , db_(file_.native(), openFlags(create))
    , owner_(thisProcessNumber())
    , unusedStatements_(db_.getHandle())
{
    closeToOthers(file_);
    // The file as opened: a later look at the path tells whether it was deleted or replaced since.
    struct stat opened { };
    if (::stat(file_.c_str(), &opened) == 0) {
        device_ = opened.st_dev;
        inode_ = opened.st_ino;
    }
    sqlite3_busy_handler(db_.getHandle(), &SqliteConnection::waitForOthers, this);
    // A write that waited for the store holds it by the time it commits or rolls back.
    sqlite3_commit_hook(
        db_.getHandle(),
        [](void* self) {
            static_cast<SqliteConnection*>(self)->turns_.stopWaiting();
            return 0;
        },
        this);
    sqlite3_rollback_hook(
        db_.getHandle(), [](void* self) { static_cast<SqliteConnection*>(self)->turns_.stopWaiting(); }, this);
    registerNoCaseCollation(db_.getHandle());
    // Reading the schema first makes a foreign or damaged file fail here, before anything is written.
    // A store that holds no file at all (one emptied to no bytes, say) is made only when asked to.
    if (!create && db_.execAndGet("SELECT count(*) FROM sqlite_master").getInt() == 0)
        throw SQLite::Exception("el almacén no contiene ningún archivo", SQLITE_CANTOPEN);
    whileBusyRetry(db_, "PRAGMA journal_mode=WAL");
    // Records are never lost: every commit reaches the disk.
    db_.exec("PRAGMA synchronous=FULL");
    db_.exec("PRAGMA cache_size=-" + std::to_string(PageCacheKib));
}

const Dialect& SqliteConnection::dialect() const
{
    static const LocalDialect dialect;
    return dialect;
}

std::unique_ptr<Statement> SqliteConnection::prepare(const std::string& sql)
{
    return std::make_unique<SqliteStatement>(unusedStatements_, sql);
}

int SqliteConnection::waitForOthers(void* self, int attempt)
{
    auto* connection = static_cast<SqliteConnection*>(self);
    const auto now = std::chrono::steady_clock::now();
    if (attempt == 0)
        connection->waitStart_ = now;
    const auto waited = now - connection->waitStart_;
    if (waited >= engineSettings().lockWait) {
        connection->turns_.stopWaiting();
        return 0;
    }
    if (!connection->turns_.marked() && waited >= WriteTurns::WaitBeforeMarking && connection->waitsToWrite())
        connection->turns_.markWaiting();
    pauseBeforeLookingAgain(attempt);
    return 1;
}

// Whether the statement that waits is a write. Only a write ends in a commit or a rollback that drops
// the mark; a read waits for the store only while its log is mended after a station's crash.
bool SqliteConnection::waitsToWrite()
{
    sqlite3* db = db_.getHandle();
    for (sqlite3_stmt* st = sqlite3_next_stmt(db, nullptr); st; st = sqlite3_next_stmt(db, st))
        if (sqlite3_stmt_busy(st) && !sqlite3_stmt_readonly(st))
            return true;
    return false;
}

Status SqliteConnection::exec(const std::string& sql)
{
    try {
        db_.exec(sql);
        return Status::ok();
    } catch (const std::exception& e) {
        return statusFrom(e, file().string());
    }
}

// The empty write that takes the store for writing. A store without the position counters' table
// refuses it as it should (no failure of the store, so nothing for support); a store another station
// holds is told.
Status SqliteConnection::takeForWriting()
{
    try {
        db_.exec("DELETE FROM sqlite_sequence WHERE 0");
        return Status::ok();
    } catch (const SQLite::Exception& e) {
        if (e.getErrorCode() == SQLITE_ERROR)
            return Status::error(ErrorCode::FileMissing, "");
        return statusFrom(e, file().string());
    }
}

// A station that writes one transaction after another would otherwise take the store again before
// one waiting for it looks again.
Status SqliteConnection::beginOutermost(const std::string& savepoint)
{
    turns_.letWaitingGoFirst(engineSettings().lockWait);
    Status s = startHoldingTheStore(savepoint);
    turns_.stopWaiting(); // it holds the store now, or gave up
    return s;
}

// The outermost level is a savepoint opened outside any transaction, which SQLite makes the
// transaction itself: going back to it starts the transaction again, still holding the store, and
// unlike a savepoint inside BEGIN it keeps no copy of every page it changes (a bulk addition spent more
// time copying pages aside than adding them). The empty write that follows takes the store for writing
// at once, as BEGIN IMMEDIATE would, before anything is read; its table holds the position counters.
Status SqliteConnection::startHoldingTheStore(const std::string& savepoint)
{
    keysSetAside_.clear(); // those of a transaction the store ended on its own
    if (Status s = exec("SAVEPOINT " + savepoint); !s)
        return s;
    Status s = takeForWriting();
    if (s)
        return s;
    rollbackOutermost();
    if (s.code == ErrorCode::FileLocked)
        return s;
    // A store whose first file is being made has no counters yet (another process may be making it at
    // this very moment): it pays for the copies.
    if (s = exec("BEGIN IMMEDIATE"); !s)
        return s;
    if (s = exec("SAVEPOINT " + savepoint); !s)
        rollbackOutermost();
    return s;
}

// Releasing the outermost savepoint has already committed.
Status SqliteConnection::commitOutermost()
{
    keysSetAside_.clear();
    if (sqlite3_get_autocommit(db_.getHandle()) != 0)
        return Status::ok();
    return exec("COMMIT");
}

void SqliteConnection::rollbackOutermost()
{
    keysSetAside_.clear();
    exec("ROLLBACK");
}

bool SqliteConnection::transactionLost()
{
    return sqlite3_get_autocommit(db_.getHandle()) != 0;
}

Status SqliteConnection::rollbackTo(const std::string& savepoint)
{
    const auto counters = positionCounters();
    Status s = exec("ROLLBACK TO " + savepoint);
    if (s)
        keepPositionCounters(counters);
    return s;
}

// A position is the record's identity for every station that read it, so one taken by an add that was
// rolled back is never given again: the tables' counters, which the rollback takes back, are read
// before it and written again after it.
std::vector<SqliteConnection::PositionCounter> SqliteConnection::positionCounters()
{
    std::vector<PositionCounter> counters;
    try {
        SQLite::Statement st(db_, "SELECT name, seq FROM sqlite_sequence");
        while (st.executeStep())
            counters.push_back({ st.getColumn(0).getString(), st.getColumn(1).getInt64() });
    } catch (const std::exception&) {
        // No table of this store counts positions yet.
    }
    return counters;
}

void SqliteConnection::keepPositionCounters(const std::vector<PositionCounter>& counters)
{
    const auto now = positionCounters();
    for (const PositionCounter& c : counters) {
        if (std::any_of(now.begin(), now.end(),
                [&](const PositionCounter& n) { return n.table == c.table && n.last >= c.last; }))
            continue;
        try {
            SQLite::Statement raise(db_, "UPDATE sqlite_sequence SET seq = ?2 WHERE name = ?1 AND seq < ?2");
            raise.bind(1, c.table);
            raise.bind(2, c.last);
            raise.exec();
            SQLite::Statement restore(db_,
                "INSERT INTO sqlite_sequence (name, seq) SELECT ?1, ?2 WHERE NOT EXISTS "
                "(SELECT 1 FROM sqlite_sequence WHERE name = ?1) AND EXISTS "
                "(SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1)");
            restore.bind(1, c.table);
            restore.bind(2, c.last);
            restore.exec();
        } catch (const std::exception&) {
            // The rollback took the table itself away.
        }
    }
}

// A read of the schema left open would stop a rebuild: every catalogue statement is reset once read.
SqliteStatement& SqliteConnection::catalogue(std::unique_ptr<SqliteStatement>& slot, const char* sql)
{
    if (!slot)
        slot = std::make_unique<SqliteStatement>(db_.getHandle(), sql);
    slot->reset();
    return *slot;
}

bool SqliteConnection::hasTable(const std::string& table)
{
    SqliteStatement& exists
        = catalogue(hasTable_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE");
    exists.bind(1, std::string_view(table));
    const bool found = exists.step();
    exists.reset();
    return found;
}

std::vector<std::pair<std::string, std::string>> SqliteConnection::columns(const std::string& table)
{
    SqliteStatement& info = catalogue(columns_, "SELECT name, type FROM pragma_table_info(?1) ORDER BY cid");
    info.bind(1, std::string_view(table));
    std::vector<std::pair<std::string, std::string>> out;
    while (info.step())
        out.emplace_back(asciiLower(std::string(info.text(0))), std::string(info.text(1)));
    info.reset();
    return out;
}

std::optional<std::string> SqliteConnection::madeWith(const char* type, const std::string& name)
{
    // Tables are found whatever the case of their name, keys by their exact name.
    SqliteStatement& stored = catalogue(madeWith_,
        "SELECT sql FROM sqlite_master WHERE type = ?1 AND name = ?2 COLLATE NOCASE "
        "AND (type = 'table' OR name = ?2)");
    stored.bind(1, std::string_view(type));
    stored.bind(2, std::string_view(name));
    std::optional<std::string> sql;
    if (stored.step())
        sql = std::string(stored.text(0));
    stored.reset();
    return sql;
}

std::optional<std::string> SqliteConnection::keyMadeWith(const std::string& index)
{
    return madeWith("index", index);
}

std::optional<std::string> SqliteConnection::tableMadeWith(const std::string& table)
{
    return madeWith("table", table);
}

bool SqliteConnection::madeHere() const
{
    return owner_ == thisProcessNumber();
}

bool SqliteConnection::usableHere() const
{
    if (!madeHere())
        return false;
    struct stat now { };
    return ::stat(file_.c_str(), &now) == 0 && now.st_dev == device_ && now.st_ino == inode_;
}

// A look at the store's file is a call into the system, which costs a window's opening of ten files
// more than anything else its opens do; a store replaced in the middle of a step would leave the
// step's files on two stores besides.
bool SqliteConnection::usableThisStep() const
{
    const std::uint64_t step = stationStep();
    if (step != 0 && usableInStep_ == step)
        return madeHere();
    const bool usable = usableHere();
    usableInStep_ = usable ? step : 0;
    return usable;
}

void SqliteConnection::leaveFilesAtItsPath()
{
    int persist = 1;
    sqlite3_file_control(db_.getHandle(), "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
}

std::int64_t SqliteConnection::layoutStamp()
{
    SqliteStatement& version = catalogue(layoutStamp_, "PRAGMA schema_version");
    const std::int64_t stamp = version.step() ? version.integer(0) : -1;
    version.reset();
    return stamp;
}

void SqliteConnection::rememberLayoutChecked(const std::string& file, std::int64_t stamp)
{
    if (!inTransaction() && sqlite3_get_autocommit(db_.getHandle()) != 0)
        checkedLayouts_[file] = stamp;
}

bool SqliteConnection::layoutStillChecked(const std::string& file, std::int64_t stamp) const
{
    const auto found = checkedLayouts_.find(file);
    return found != checkedLayouts_.end() && found->second == stamp;
}

void SqliteConnection::startHeldReads()
{
    heldRead_.start();
}

void SqliteConnection::endHeldReads()
{
    heldRead_.end();
}

// The store's layout stamp is read by every read's first step anyway, and its one row leaves the
// statement stepping. A read refused (a store being mended after a station's crash, past the lock wait)
// holds nothing: the reads then go one by one, as they would have.
void SqliteConnection::HeldRead::start()
{
    if (open_)
        return;
    try {
        if (!read_)
            read_ = std::make_unique<SqliteStatement>(connection_.db_.getHandle(), "PRAGMA schema_version");
        open_ = read_->step();
    } catch (const std::exception&) {
        open_ = false;
    }
    if (open_)
        connection_.addCursor(this);
    else if (read_)
        read_->reset();
}

void SqliteConnection::HeldRead::end()
{
    if (!open_)
        return;
    connection_.removeCursor(this);
    parkCursor();
}

void SqliteConnection::HeldRead::parkCursor()
{
    open_ = false;
    read_->reset();
}

std::vector<std::string> SqliteConnection::makeKey(const std::string&, const std::string& createSql) const
{
    return { createSql }; // the store keeps the statement itself
}

std::unique_ptr<Connection::FileHold> SqliteConnection::holdFile(
    const std::string& table, bool exclusive, Status& status)
{
    const fs::path path = folder() / "velmor.locks" / (asciiLower(table) + ".lock");
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        status = Status::error(ErrorCode::AccessDenied, "No se puede usar el archivo " + table);
        return nullptr;
    }
    auto hold = std::make_unique<LockFileHold>(fd);
    if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        status = Status::error(ErrorCode::AccessDenied, "");
        return nullptr;
    }
    return hold;
}

} // namespace vlm
