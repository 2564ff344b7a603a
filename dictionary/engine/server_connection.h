#pragma once

#include "dictionary/engine/connection.h"
#include "dictionary/engine/unused_statements.h"

#include <cstdint>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

struct pg_conn;
struct pg_result;

namespace vlm {

class AdvisoryHold;

// A folder on the database server the setting "server" names (a libpq connection string or URI; the
// password comes from libpq's password file, never from the settings). Each folder of the firm is a
// schema named as the firm's paths name the folder, so every station reaches the same one. Writers in
// one folder take turns as on a local store; exclusive use is an advisory lock the server keeps, written
// down too in the folder's register of holds, which outlasts a session cut off (server_hold_register.h).
class ServerConnection final : public Connection {
public:
    ServerConnection(const std::string& server, const DataLocation& location);
    ~ServerConnection() override;

    // False in a child process forked after the connection was made: the child makes its own.
    bool ownedHere() const;
    // Makes the folder's schema when missing and allowed to; makes the connection anew when it was
    // lost and no transaction was running on it.
    Status useSchema(bool create);

    std::filesystem::path file() const override { return {}; }
    std::string storeName() const override { return serverName_ + " (" + schema_ + ")"; }
    bool onServer() const override { return true; }
    const Dialect& dialect() const override;
    std::unique_ptr<Statement> prepare(const std::string& sql) override;
    Status exec(const std::string& sql) override;
    void layoutChanging() override;

    bool hasTable(const std::string& table) override;
    std::vector<std::pair<std::string, std::string>> columns(const std::string& table) override;
    std::optional<std::string> keyMadeWith(const std::string& index) override;
    std::optional<std::string> tableMadeWith(const std::string&) override { return std::nullopt; }
    std::vector<std::string> makeKey(const std::string& index, const std::string& createSql) const override;
    std::unique_ptr<FileHold> holdFile(const std::string& table, bool exclusive, Status& status) override;
    Status releaseLostHolder(const std::string& table, std::string_view station, bool& released) override;
    std::string lostHolderOf(const std::string& table) override;

    // For statements: the live connection, made anew when lost outside a transaction, and its epoch
    // (which changes each time it is made anew, since prepared statements go with it).
    pg_conn* live();
    std::uint64_t epoch() const { return epoch_; }
    // The statements prepared on this session, by their SQL and shared by every handle that runs that
    // SQL: a window opened anew finds its statements ready, with the plan the server keeps for them,
    // where preparing each again cost a round trip and the server's first plans. A statement no handle
    // uses stays prepared until more than a few hundred such wait; the longest unused go first.
    struct Prepared {
        std::string name;
        int users = 0;
        std::uint64_t lastUse = 0;
        bool retired = false; // made for a layout since changed: found by no SQL
    };
    // The statement for `sql`, prepared now when the session lacks it, with one more user.
    Prepared& usePrepared(const std::string& sql);
    // One user fewer; the statement must have been taken in this epoch.
    void releasePrepared(Prepared& prepared);
    // Takes a result: null when it failed (and then throws), the result otherwise.
    pg_result* check(pg_result* result, bool rowsExpected);
    // Runs a prepared write inside a transaction so that its failure (a repeated key, a lock waited on
    // too long) leaves the transaction as it was before the write, and usable, as a failed write leaves
    // a local store's: the server would otherwise refuse every later statement of the transaction. The
    // savepoint that takes it back travels in the write's own round trip.
    pg_result* execWrite(const std::string& statement, const std::vector<const char*>& values);
    const std::string& schema() const { return schema_; }
    const std::string& serverName() const { return serverName_; }
    // The files held on this connection, told when it is lost.
    void enrol(AdvisoryHold* hold) { holds_.push_back(hold); }
    void withdraw(AdvisoryHold* hold) { std::erase(holds_, hold); }

protected:
    Status beginOutermost(const std::string& savepoint) override;
    Status commitOutermost() override;
    void rollbackOutermost() override;
    bool transactionLost() override;

private:
    // Whether the server closed the session while the station did nothing.
    bool closedMeanwhile();
    void connect();
    // A lost session took its advisory locks with it: every hold is over for its holder, and is taken
    // again on the new session so that other stations stay out until the holder closes the file.
    void holdsLost();
    bool takeLock(AdvisoryHold& hold);
    // The server's lock of the file alone, without the register's say: every hold starts with it, and
    // letting go of a lost holder's entry, which the register would refuse, takes no more.
    std::unique_ptr<AdvisoryHold> lockFile(const std::string& table, bool exclusive, Status& status);
    void takeHoldsAgain();
    void setUpSession();
    pg_result* run(const std::string& sql);
    pg_result* execBehindSavepoint(const std::string& statement, const std::vector<const char*>& values);
    void applyLockWait();
    // Whether the session names new files in the folder's schema.
    bool namesResolveInSchema();

    std::string conninfo_;
    std::string serverName_;
    std::string schema_;
    pg_conn* conn_ = nullptr;
    std::uint64_t epoch_ = 0;
    std::vector<AdvisoryHold*> holds_;
    bool reconnecting_ = false;
    void letUnusedGo();
    void letUnusedGoUpTo(std::uint64_t lastUse);
    // Statements are let go of several at a time, in a round trip of their own once enough are waiting:
    // one round trip for each would cost a window closed and another opened a third of their reads.
    void deallocateLater(const std::string& name);

    std::uint64_t statements_ = 0;
    std::map<std::string, Prepared, std::less<>> prepared_;
    // Taken out of prepared_ whole, so that the handles holding them still reach them where they were.
    std::vector<std::map<std::string, Prepared, std::less<>>::node_type> retired_;
    std::uint64_t uses_ = 0;
    std::size_t unused_ = 0;
    static constexpr int DeallocationsAtOnce = 64;
    std::string toDeallocate_;
    int waitingDeallocations_ = 0;
    std::chrono::milliseconds appliedWait_ { -1 };
    bool schemaReady_ = false;
    int owner_ = ::getpid();
};

// How messages name the server: host, port and database, never the rest of the setting, which may hold
// a password. A setting libpq cannot read is not repeated at all.
std::string serverLabel(const std::string& conninfo);
// Whether libpq reads the setting as a connection (keyword=value pairs or a URI): a value it cannot read
// (a comment written after it, say) is named with its line of velmor.ini before anything connects.
bool connectionStringReads(const std::string& conninfo);

// The schema that holds a folder of the firm: its name as the firm's paths spell it, cut with a
// digest when longer than the server allows.
std::string schemaOf(const std::string& firmFolder);

} // namespace vlm
