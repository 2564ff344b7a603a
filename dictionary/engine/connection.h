#pragma once

#include "dictionary/engine/handle_journal.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/engine/statement.h"
#include "dictionary/engine/status.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vlm {

class CursorOwner;
struct FileDecl;

// How long a write or a transaction waits for another station before it gives up.
struct EngineSettings {
    std::chrono::milliseconds lockWait { 2000 };
};
EngineSettings& engineSettings();

// How a text key part compares.
enum class TextOrder { Binary, NoCase };

// What the SQL of the engine spells differently on each store.
class Dialect {
public:
    virtual ~Dialect() = default;
    // A table's or key's name as the store keeps it.
    virtual std::string identifier(std::string_view name) const = 0;
    // The column types of numbers, amounts and texts, as the store's catalogue names them.
    virtual const char* integerType() const = 0;
    virtual const char* realType() const = 0;
    virtual const char* textType() const = 0;
    // The record position: never given again once its record is deleted.
    virtual const char* positionColumn() const = 0;
    // An expression (a column or a parameter) as a text key part compares it.
    virtual std::string compared(const std::string& expr, TextOrder order) const = 0;
    // What a compared text expression is set against: a parameter or another file's column.
    virtual std::string comparedValue(const std::string& expr, TextOrder order) const = 0;
    // A compared expression as a part of a key's index.
    virtual std::string indexed(const std::string& compared) const = 0;
    // Whether a key that lets records share a value keeps their positions in its index too, so that a
    // page deep inside a long run of equal values is found without reading the run.
    virtual bool positionsInKeys() const = 0;
    // Added to a read that holds its record against other stations until the transaction ends.
    virtual const char* holding() const = 0;
    // Whether an insert returns the added record's position as a row; otherwise the statement knows it.
    virtual bool insertReturnsPosition() const = 0;
    // Whether an update rewrites the entries of every key whose columns it sets, even to the values they
    // held: a record is then written with the fields that changed alone, so that its unchanged keys stay.
    virtual bool rewritesKeysItSets() const = 0;
    // Whether whole numbers can travel as one array parameter ('{1,2,3}', compared with = ANY): a read of
    // any number of them is then one statement, which the server plans once for every run, where a list
    // of parameters is planned again at each run, value by value.
    virtual bool numberArrays() const { return false; }
};

// One thread's connection to the store of one folder. Every file handle of the thread in that folder
// shares it, so a transaction over several files is one transaction of the store.
class Connection {
public:
    explicit Connection(std::filesystem::path folder);
    virtual ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    // The local store's file; empty on a server.
    virtual std::filesystem::path file() const = 0;
    // What names the store in messages: the file, or the server and its schema.
    virtual std::string storeName() const = 0;
    virtual bool onServer() const = 0;
    virtual const Dialect& dialect() const = 0;
    virtual std::unique_ptr<Statement> prepare(const std::string& sql) = 0;
    virtual Status exec(const std::string& sql) = 0;
    // Before a file's table or keys are made, rebuilt or dropped: no statement kept unused for a later
    // handle may outlive the layout it was made for.
    virtual void layoutChanging() { }

    // Scans stepping live statements are parked before any write, so the write never meets a stale
    // snapshot and the scans re-seek from where they stood.
    void addCursor(CursorOwner* owner);
    void removeCursor(CursorOwner* owner);
    void beforeWrite();
    void parkCursors();
    std::uint64_t generation() const { return generation_; }

    // Transactions: the outermost waits up to the lock wait for other stations writing in the folder;
    // inner ones are savepoints.
    Status begin();
    Status commit();
    void rollback();
    bool inTransaction() const { return depth_ > 0; }

    // The handles that read or wrote inside the open transaction.
    HandleJournal& journal() { return journal_; }

    // Reads held together (ReadsTogether), counted: the first hold starts them, the last release ends
    // them. Inside a transaction, which already reads one state of the store, they do nothing.
    void holdReads();
    void releaseReads();

    // The store's catalogue: whether a table exists, its columns (name, type) in order, the SQL a key
    // was made with, and the SQL a table was made with (local stores only).
    virtual bool hasTable(const std::string& table) = 0;
    virtual std::vector<std::pair<std::string, std::string>> columns(const std::string& table) = 0;
    virtual std::optional<std::string> keyMadeWith(const std::string& index) = 0;
    virtual std::optional<std::string> tableMadeWith(const std::string& table) = 0;
    // The steps that make a key and remember how it was made.
    virtual std::vector<std::string> makeKey(const std::string& index, const std::string& createSql) const = 0;

    // Use of one file of the folder by one handle, shared or exclusive, against every other handle of
    // every station. The lock lasts until the returned hold is destroyed.
    class FileHold {
    public:
        virtual ~FileHold() = default;
        // Fails once the store stopped keeping the hold for its holder (a server connection lost and
        // made again): from then on the holder's every step on the file fails, until it closes it.
        virtual Status kept() const { return Status::ok(); }
    };
    virtual std::unique_ptr<FileHold> holdFile(const std::string& table, bool exclusive, Status& status) = 0;
    // Lets go of the exclusive hold a process of the station `station` (its host's name) keeps on `table`
    // after it lost the server and never came back (D61): asked only by a supervisor who knows that
    // station is gone for good. Refused while any station connected to the store holds the file (with
    // no message, as holdFile refuses a live holder), or when another station's process is the one that
    // keeps it. `released` tells whether there was one.
    // A local store's holds end with their process: there is nothing to let go.
    virtual Status releaseLostHolder(const std::string& table, std::string_view station, bool& released)
    {
        (void)table, (void)station;
        released = false;
        return Status::ok();
    }
    // The station (its host's name) whose process the store names as keeping `table` exclusively: after
    // holdFile or releaseLostHolder refused with the store's words, the one that lost the server (D61),
    // for a caller that words the refusal in its own terms. Empty when none, or when it cannot be read
    // now; a local store's holds end with their process and name none.
    virtual std::string lostHolderOf(const std::string& table)
    {
        (void)table;
        return {};
    }

protected:
    // Reads that belong together see one state of the store until endHeldReads, or until a write or the
    // station's wait for the user parks them as it parks a scan. A store whose every statement is a
    // round trip of its own holds nothing.
    virtual void startHeldReads() { }
    virtual void endHeldReads() { }
    // Starts the transaction holding the whole store, with the given savepoint as its outermost level.
    virtual Status beginOutermost(const std::string& savepoint) = 0;
    virtual Status commitOutermost() = 0;
    virtual void rollbackOutermost() = 0;
    // Goes back to a savepoint of the open transaction.
    virtual Status rollbackTo(const std::string& savepoint) { return exec("ROLLBACK TO " + savepoint); }
    // Whether the store ended the open transaction on its own.
    virtual bool transactionLost() = 0;
    // A lost server connection ends the transaction with it; the handles are put right by the
    // rollback that follows, once nothing of the failed call is still running.
    void forgetTransaction() { depth_ = 0; }

private:
    void endTransactionLost();

    std::filesystem::path folder_;
    std::vector<CursorOwner*> cursors_;
    std::uint64_t generation_ = 0;
    int depth_ = 0;
    int readHolds_ = 0;
    HandleJournal journal_;
};

// Something that keeps a statement stepping over a table between calls (a file handle's scan).
class CursorOwner {
public:
    virtual ~CursorOwner() = default;
    virtual void parkCursor() = 0;
};

// Where a folder's files live: the local store beside them, or the server the settings name.
enum class StoreKind { Local, Server };
// The store of a file: a server when one is set (the setting "server"), except for the station's own
// work and export files, which stay local.
StoreKind storeFor(const FileDecl& decl);

// The calling thread's connection to the store of a folder; shared by the thread's handles. Creates
// the store only when asked to.
std::shared_ptr<Connection> connectionFor(const DataLocation& location, StoreKind kind, bool create, Status& status);

// The station waits for the user: every scan of the calling thread's stores that stands between two
// reads outside a transaction lets go of its store, and its next read goes on by key from its last
// record. A window left in the middle of a scan (a form that read the last record for a number, a
// search stopped at the record it wanted) then neither hides other stations' later writes from the
// station's other windows nor keeps the store's write-ahead log from being folded back.
void letGoOfReads();

// Turns what a store threw into the code a caller understands.
Status statusFrom(const std::exception& e, const std::string& what);

} // namespace vlm
