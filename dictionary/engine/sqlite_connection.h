#pragma once

#include "dictionary/engine/connection.h"
#include "dictionary/engine/store_file.h"

#include <SQLiteCpp/Database.h>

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
    std::filesystem::path file() const override { return storeFile(folder()); }
    std::string storeName() const override { return file().string(); }
    bool onServer() const override { return false; }
    const Dialect& dialect() const override;
    std::unique_ptr<Statement> prepare(const std::string& sql) override;
    Status exec(const std::string& sql) override;

    bool hasTable(const std::string& table) override;
    std::vector<std::pair<std::string, std::string>> columns(const std::string& table) override;
    std::optional<std::string> keyMadeWith(const std::string& index) override;
    std::optional<std::string> tableMadeWith(const std::string& table) override;
    std::vector<std::string> makeKey(const std::string& index, const std::string& createSql) const override;
    std::unique_ptr<FileHold> holdFile(const std::string& table, bool exclusive, Status& status) override;

protected:
    Status beginOutermost(const std::string& savepoint) override;
    Status commitOutermost() override;
    void rollbackOutermost() override;
    Status rollbackTo(const std::string& savepoint) override;
    bool transactionLost() override;

private:
    static int waitForOthers(void* self, int attempt);
    struct PositionCounter {
        std::string table;
        std::int64_t last;
    };
    std::vector<PositionCounter> positionCounters();
    void keepPositionCounters(const std::vector<PositionCounter>& counters);
    std::optional<std::string> madeWith(const char* type, const std::string& name);

    std::chrono::steady_clock::time_point waitStart_;
    SQLite::Database db_;
};

} // namespace vlm
