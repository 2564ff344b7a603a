#pragma once

#include "dictionary/engine/handle_journal.h"
#include "dictionary/engine/status.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vlm {

class CursorOwner;

// How long a write or a transaction waits for another station before it gives up.
struct EngineSettings {
    std::chrono::milliseconds lockWait{2000};
};
EngineSettings& engineSettings();

// One thread's connection to the store of one folder (the folder's velmor.db). Every file handle of
// the thread in that folder shares it, so a transaction over several files is one SQLite transaction.
class Connection {
public:
    Connection(const std::filesystem::path& databaseFile, bool create);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    SQLite::Database& db() { return db_; }
    const std::filesystem::path& file() const { return file_; }

    // Scans stepping live statements are parked before any write, so the write never meets a stale
    // snapshot and the scans re-seek from where they stood.
    void addCursor(CursorOwner* owner);
    void removeCursor(CursorOwner* owner);
    void beforeWrite();
    std::uint64_t generation() const { return generation_; }

    // Transactions: the outermost begins IMMEDIATE and waits up to the lock wait; inner ones are savepoints.
    Status begin();
    Status commit();
    void rollback();
    bool inTransaction() const { return depth_ > 0; }

    Status exec(const std::string& sql);
    // The handles that read or wrote inside the open transaction.
    HandleJournal& journal() { return journal_; }

private:
    static int waitForOthers(void* self, int attempt);
    struct PositionCounter {
        std::string table;
        std::int64_t last;
    };
    std::vector<PositionCounter> positionCounters();
    void keepPositionCounters(const std::vector<PositionCounter>& counters);
    void endTransactionLost();

    std::filesystem::path file_;
    std::chrono::steady_clock::time_point waitStart_;
    SQLite::Database db_;
    std::vector<CursorOwner*> cursors_;
    std::uint64_t generation_ = 0;
    int depth_ = 0;
    HandleJournal journal_;
};

// Something that keeps a statement stepping over a table between calls (a file handle's scan).
class CursorOwner {
public:
    virtual ~CursorOwner() = default;
    virtual void parkCursor() = 0;
};

// The calling thread's connection to the store of a folder; shared by the thread's handles and
// closed when the last of them lets go. Creates the store only when asked to.
std::shared_ptr<Connection> connectionFor(const std::filesystem::path& folder, bool create, Status& status);

// Turns what SQLite threw into the code a caller understands.
Status statusFrom(const std::exception& e, const std::string& what);

} // namespace vlm
