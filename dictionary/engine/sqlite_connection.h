#pragma once

#include "dictionary/ascii_case.h"
#include "dictionary/engine/connection.h"
#include "dictionary/engine/sqlite_statement.h"
#include "dictionary/engine/store_file.h"
#include "dictionary/engine/write_turns.h"

#include <SQLiteCpp/Database.h>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <sys/types.h>

namespace vlm {

// A folder's local store: the file velmor.db beside the folder's files, for the stations of this
// machine. Writers take turns over the whole store; exclusive use is a lock on a file of the folder.
class SqliteConnection final : public Connection {
public:
    SqliteConnection(const std::filesystem::path& folder, bool create);

    // The pages each connection keeps in memory, in KiB. A list report reads a file in the order of a
    // key, so it comes back to the same table pages again and again; with SQLite's own 2 MB they were
    // read from the system again each time. Measured on the 100,000-contact report (contacts read by
    // name, a zone read for each): with 16 MB it takes about 60 % of the processor time it took with
    // 2 MB, and 64 MB is no faster. A station holds one connection per store and thread, so a few of
    // these at most.
    static constexpr int PageCacheKib = 16000;

    SQLite::Database& db() { return db_; }
    std::filesystem::path file() const override { return file_; }
    std::string storeName() const override { return file_.native(); }
    bool onServer() const override { return false; }
    const Dialect& dialect() const override;
    std::unique_ptr<Statement> prepare(const std::string& sql) override;
    Status exec(const std::string& sql) override;
    void layoutChanging() override { unusedStatements_.clear(); }

    bool hasTable(const std::string& table) override;
    std::vector<std::pair<std::string, std::string>> columns(const std::string& table) override;
    std::optional<std::string> keyMadeWith(const std::string& index) override;
    std::optional<std::string> tableMadeWith(const std::string& table) override;
    std::vector<std::string> makeKey(const std::string& index, const std::string& createSql) const override;
    std::unique_ptr<FileHold> holdFile(const std::string& table, bool exclusive, Status& status) override;

    // Whether this process made the connection and the store file it opened is still the one at its
    // path: a child after fork, or a store deleted or replaced since, must never be served by it.
    bool usableHere() const;
    // The same, looked at once a step of the station (see StationSteps): the step's later opens
    // take the first one's answer.
    bool usableThisStep() const;
    bool madeHere() const;
    // Closing will touch no file by its path (the write-ahead log and its index stay), for a
    // connection whose store was deleted or replaced: those paths may name another store's files now.
    void leaveFilesAtItsPath();

    // The stamp of the store's layout as this connection sees it: SQLite's schema version, which every
    // change of any table or key moves on and only a rollback takes back.
    std::int64_t layoutStamp();
    // A file's layout found as declared under a stamp. Remembered only outside a transaction: what a
    // transaction made may still be rolled back, and its stamp come again for another layout.
    void rememberLayoutChecked(const std::string& file, std::int64_t stamp);
    bool layoutStillChecked(const std::string& file, std::int64_t stamp) const;
    // A table whose keys that let records share values the open transaction dropped, to make them once
    // after a run's rows: until the transaction ends, a look at the table's layout through this
    // connection (which alone sees them gone) takes them as set aside, not as damaged.
    void noteKeysSetAside(const std::string& table) { keysSetAside_.insert(asciiLower(table)); }
    bool keysSetAside(const std::string& table) const
    {
        return inTransaction() && keysSetAside_.contains(asciiLower(table));
    }

protected:
    Status beginOutermost(const std::string& savepoint) override;
    Status commitOutermost() override;
    void rollbackOutermost() override;
    Status rollbackTo(const std::string& savepoint) override;
    bool transactionLost() override;
    void startHeldReads() override;
    void endHeldReads() override;

private:
    // Outside a transaction every statement that finds no other one stepping takes the store's read
    // locks and lets them go when it ends (system calls on the store's files each time). A statement
    // left stepping keeps one read open for every statement after it, as a scan left stepping does; a
    // write parks it like one, so that the write never meets a stale state of the store.
    class HeldRead final : public CursorOwner {
    public:
        explicit HeldRead(SqliteConnection& connection)
            : connection_(connection)
        {
        }
        void start();
        void end();
        void parkCursor() override;

    private:
        SqliteConnection& connection_;
        std::unique_ptr<SqliteStatement> read_;
        bool open_ = false;
    };

    Status takeForWriting();
    Status startHoldingTheStore(const std::string& savepoint);
    static int waitForOthers(void* self, int attempt);
    bool waitsToWrite();
    struct PositionCounter {
        std::string table;
        std::int64_t last;
    };
    std::vector<PositionCounter> positionCounters();
    void keepPositionCounters(const std::vector<PositionCounter>& counters);
    std::optional<std::string> madeWith(const char* type, const std::string& name);

    SqliteStatement& catalogue(std::unique_ptr<SqliteStatement>& slot, const char* sql);

    std::chrono::steady_clock::time_point waitStart_;
    // Declared before the database: its hooks drop this station's mark until the database is closed.
    WriteTurns turns_;
    // Named once: every open of one of its files names the store and looks at its file by this path.
    const std::filesystem::path file_;
    SQLite::Database db_;
    pid_t owner_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    mutable std::uint64_t usableInStep_ = 0; // the station's step that found the store still at its path
    // Prepared on first use and kept for the connection's life, each reset after every use; declared
    // after the database, so they are finalized before it closes.
    std::unique_ptr<SqliteStatement> hasTable_, columns_, madeWith_, layoutStamp_;
    HeldRead heldRead_ { *this };
    SqliteStatementPool unusedStatements_;
    std::map<std::string, std::int64_t> checkedLayouts_;
    std::set<std::string> keysSetAside_;
};

// Keeps a local store open for the calling thread after its last handle closes, until the thread ends
// or keeps another: the station's work store, emptied, filled and read again by every report run, is not
// opened, checked and closed again each time.
void keepStoreOpen(const std::shared_ptr<Connection>& connection);

} // namespace vlm
