#include "dictionary/engine/connection.h"

#include "dictionary/engine/nocase_collation.h"
#include "dictionary/engine/store_file.h"

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <thread>

namespace vlm {

namespace fs = std::filesystem;

EngineSettings& engineSettings()
{
    static EngineSettings settings;
    return settings;
}

namespace {

// Each thread opens its own connections (see the thread-local table below), so SQLite's own
// per-call locking only costs time: a list reads a few hundred fields per page through it.
int openFlags(bool create)
{
    return SQLite::OPEN_READWRITE | SQLite::OPEN_NOMUTEX | (create ? SQLite::OPEN_CREATE : 0);
}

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
        std::this_thread::sleep_for(std::chrono::microseconds(attempt < 20 ? 100 : 1000));
    }
}

} // namespace

Connection::Connection(const fs::path& databaseFile, bool create)
    : file_(databaseFile)
    , db_(databaseFile.string(), openFlags(create))
{
    sqlite3_busy_handler(db_.getHandle(), &Connection::waitForOthers, this);
    registerNoCaseCollation(db_.getHandle());
    // Reading the schema first makes a foreign or damaged file fail here, before anything is written.
    // A store that holds no file at all (one emptied to no bytes, say) is made only when asked to.
    if (!create && db_.execAndGet("SELECT count(*) FROM sqlite_master").getInt() == 0)
        throw SQLite::Exception("el almacén no contiene ningún archivo", SQLITE_CANTOPEN);
    whileBusyRetry(db_, "PRAGMA journal_mode=WAL");
    // Records are never lost: every commit reaches the disk.
    db_.exec("PRAGMA synchronous=FULL");
}

Connection::~Connection() = default;

void Connection::addCursor(CursorOwner* owner)
{
    if (std::find(cursors_.begin(), cursors_.end(), owner) == cursors_.end())
        cursors_.push_back(owner);
}

void Connection::removeCursor(CursorOwner* owner)
{
    cursors_.erase(std::remove(cursors_.begin(), cursors_.end(), owner), cursors_.end());
}

void Connection::beforeWrite()
{
    ++generation_;
    auto parked = std::move(cursors_);
    cursors_.clear();
    for (CursorOwner* owner : parked)
        owner->parkCursor();
}

int Connection::waitForOthers(void* self, int attempt)
{
    auto* connection = static_cast<Connection*>(self);
    const auto now = std::chrono::steady_clock::now();
    if (attempt == 0)
        connection->waitStart_ = now;
    if (now - connection->waitStart_ >= engineSettings().lockWait)
        return 0;
    // Other stations hold a lock for a few milliseconds at most: look again soon, then less often.
    std::this_thread::sleep_for(std::chrono::microseconds(attempt < 20 ? 50 : attempt < 200 ? 250 : 1000));
    return 1;
}

Status Connection::exec(const std::string& sql)
{
    try {
        db_.exec(sql);
        return Status::ok();
    } catch (const std::exception& e) {
        return statusFrom(e, file_.string());
    }
}

namespace {

std::string savepoint(int level)
{
    return "velmor_" + std::to_string(level);
}

} // namespace

// Every level, the outermost too, is a savepoint: a rollback goes back to it and still holds the store,
// so that what must outlive the rollback is written before another station may write.
Status Connection::begin()
{
    beforeWrite();
    if (depth_ == 0) {
        Status s = exec("BEGIN IMMEDIATE");
        if (!s.isOk()) {
            if (s.code == ErrorCode::FileLocked)
                s.message = "Los archivos están en uso por otra estación: la transacción no pudo empezar";
            return s;
        }
    }
    Status s = exec("SAVEPOINT " + savepoint(depth_));
    if (!s) {
        if (depth_ == 0)
            exec("ROLLBACK");
        return s;
    }
    ++depth_;
    journal_.begin();
    return s;
}

Status Connection::commit()
{
    if (depth_ == 0)
        return Status::ok();
    if (depth_ > 1) {
        --depth_;
        journal_.commit();
        return exec("RELEASE " + savepoint(depth_));
    }
    Status s = exec("COMMIT");
    if (s) {
        depth_ = 0;
        journal_.commit();
    }
    return s;
}

void Connection::rollback()
{
    if (depth_ == 0)
        return;
    beforeWrite();
    if (sqlite3_get_autocommit(db_.getHandle())) {
        endTransactionLost();
        return;
    }
    const auto counters = positionCounters();
    --depth_;
    const std::string name = savepoint(depth_);
    if (!exec("ROLLBACK TO " + name)) {
        exec("ROLLBACK");
        endTransactionLost();
        return;
    }
    keepPositionCounters(counters);
    journal_.rollback();
    exec("RELEASE " + name);
    if (depth_ == 0 && !exec("COMMIT"))
        exec("ROLLBACK");
}

// SQLite ended the transaction on its own (after a failed write to the disk, say): whatever was
// written is gone, and every handle that read or wrote in it is put right against what stayed.
void Connection::endTransactionLost()
{
    depth_ = 0;
    while (journal_.open())
        journal_.rollback();
}

// A position is the record's identity for every station that read it, so one taken by an add that was
// rolled back is never given again: the tables' counters, which the rollback takes back, are read
// before it and written again after it.
std::vector<Connection::PositionCounter> Connection::positionCounters()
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

void Connection::keepPositionCounters(const std::vector<PositionCounter>& counters)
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

std::shared_ptr<Connection> connectionFor(const fs::path& folder, bool create, Status& status)
{
    thread_local std::map<fs::path, std::weak_ptr<Connection>> connections;
    const fs::path file = storeFile(folder);
    if (auto it = connections.find(file); it != connections.end())
        if (auto existing = it->second.lock())
            return existing;

    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        status = Status::error(ErrorCode::FileMissing, "No existe la carpeta " + folder.string());
        return nullptr;
    }
    if (!create && !fs::exists(file, ec)) {
        status = Status::error(ErrorCode::FileMissing, "No existe el archivo " + file.string());
        return nullptr;
    }
    try {
        auto connection = std::make_shared<Connection>(file, create);
        connections[file] = connection;
        return connection;
    } catch (const std::exception& e) {
        status = statusFrom(e, file.string());
        return nullptr;
    }
}

Status statusFrom(const std::exception& e, const std::string& what)
{
    int code = SQLITE_ERROR;
    if (auto sqliteError = dynamic_cast<const SQLite::Exception*>(&e))
        code = sqliteError->getExtendedErrorCode();
    const std::string detail = what + ": " + e.what();
    switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Status::error(ErrorCode::FileLocked, "Archivo en uso por otra estación (" + detail + ")");
    case SQLITE_NOTADB:
        return Status::error(ErrorCode::LayoutMismatch, "No es un archivo de datos del sistema (" + detail + ")");
    case SQLITE_CORRUPT:
        return Status::error(ErrorCode::KeysDamaged, "Archivo dañado (" + detail + ")");
    case SQLITE_CANTOPEN:
        return Status::error(ErrorCode::FileMissing, "No se puede abrir (" + detail + ")");
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return Status::error(ErrorCode::AccessDenied, "Acceso denegado (" + detail + ")");
    case SQLITE_CONSTRAINT:
        if (code == SQLITE_CONSTRAINT_UNIQUE)
            return Status::error(ErrorCode::DuplicateKey, detail);
        break;
    default:
        break;
    }
    return Status::error(ErrorCode::FileSystemError, detail);
}

} // namespace vlm
