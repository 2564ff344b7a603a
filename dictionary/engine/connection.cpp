#include "dictionary/engine/connection.h"

#include "dictionary/engine/host_path.h"
#include "dictionary/engine/server_connection.h"
#include "dictionary/engine/server_error.h"
#include "dictionary/engine/sqlite_connection.h"
#include "dictionary/engine/station_step.h"
#include "dictionary/engine/store_file.h"
#include "dictionary/file_decl.h"
#include "dictionary/settings.h"
#include "dictionary/support_log.h"

#include <SQLiteCpp/Exception.h>
#include <algorithm>
#include <map>
#include <sqlite3.h>
#include <unistd.h>

namespace vlm {

namespace fs = std::filesystem;

EngineSettings& engineSettings()
{
    static EngineSettings settings;
    return settings;
}

Connection::Connection(fs::path folder)
    : folder_(std::move(folder))
{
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
    parkCursors();
}

void Connection::parkCursors()
{
    auto parked = std::move(cursors_);
    cursors_.clear();
    for (CursorOwner* owner : parked)
        owner->parkCursor();
}

void Connection::holdReads()
{
    if (readHolds_++ == 0 && depth_ == 0)
        startHeldReads();
}

void Connection::releaseReads()
{
    if (readHolds_ > 0 && --readHolds_ == 0)
        endHeldReads();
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
        // A transaction the server ended on its own left its handles to put right.
        endTransactionLost();
        Status s = beginOutermost(savepoint(0));
        if (!s.isOk()) {
            if (s.code == ErrorCode::FileLocked) {
                // The store's own account of the wait is support's; the clerk needs what to do.
                noteForSupport("la transacción no pudo empezar: " + s.message);
                s.message = "Los archivos están en uso por otra estación: espere a que la otra estación termine y "
                            "vuelva a aceptar";
            }
            return s;
        }
    } else if (Status s = exec("SAVEPOINT " + savepoint(depth_)); !s) {
        return s;
    }
    ++depth_;
    journal_.begin();
    return Status::ok();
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
    Status s = commitOutermost();
    if (s) {
        depth_ = 0;
        journal_.commit();
    }
    return s;
}

void Connection::rollback()
{
    if (depth_ == 0) {
        endTransactionLost();
        return;
    }
    beforeWrite();
    if (transactionLost()) {
        endTransactionLost();
        return;
    }
    --depth_;
    const std::string name = savepoint(depth_);
    if (!rollbackTo(name)) {
        rollbackOutermost();
        endTransactionLost();
        return;
    }
    journal_.rollback();
    exec("RELEASE " + name);
    if (depth_ == 0 && !commitOutermost())
        rollbackOutermost();
}

// The store ended the transaction on its own (after a failed write to the disk or a lost server,
// say): whatever was written is gone, and every handle that read or wrote in it is put right against
// what stayed.
void Connection::endTransactionLost()
{
    depth_ = 0;
    while (journal_.open())
        journal_.rollback();
}

StoreKind storeFor(const FileDecl& decl)
{
    if (decl.place == FilePlace::LocalWork || decl.place == FilePlace::LocalExport || decl.place == FilePlace::RunTime)
        return StoreKind::Local;
    return keptSetting("server").empty() ? StoreKind::Local : StoreKind::Server;
}

namespace {

// The thread's local connections, found by their folder, which names its one store: every open of a
// file looks here, and building the store's path each time cost more than the look.
std::map<fs::path, std::weak_ptr<Connection>>& localConnections()
{
    thread_local std::map<fs::path, std::weak_ptr<Connection>> connections;
    return connections;
}

// The folder a thread's last open of a local file named, spelled as it named it, and its connection:
// a window's files mostly lie in one folder, found then without building or comparing paths.
struct LastLocalFolder {
    std::string folder;
    std::weak_ptr<Connection> connection;
};

std::shared_ptr<Connection> localConnection(const fs::path& folder, bool create, Status& status)
{
    thread_local LastLocalFolder last;
    // A connection another process made (this one is its child) or whose store was deleted or replaced
    // since is not used again; the second leaves the new store's files alone when it closes.
    if (folder.native() == last.folder)
        if (auto existing = std::static_pointer_cast<SqliteConnection>(last.connection.lock()))
            if (existing->usableThisStep())
                return existing;
    // A folder's name ending in a separator is the folder's own.
    auto& connections = localConnections();
    const fs::path trimmed = folder.has_filename() ? fs::path() : folder.parent_path();
    const fs::path& key = folder.has_filename() ? folder : trimmed;
    if (auto it = connections.find(key); it != connections.end())
        if (auto existing = std::static_pointer_cast<SqliteConnection>(it->second.lock())) {
            if (existing->usableThisStep()) {
                last = { folder.native(), existing };
                return existing;
            }
            if (existing->madeHere())
                existing->leaveFilesAtItsPath();
        }

    const fs::path file = storeFile(folder);
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        status = Status::error(ErrorCode::FileMissing, "No existe la carpeta " + firmFileName(folder));
        return nullptr;
    }
    if (!create && !fs::exists(file, ec)) {
        status = Status::error(ErrorCode::FileMissing, "No existe el archivo " + firmFileName(file));
        return nullptr;
    }
    try {
        auto connection = std::make_shared<SqliteConnection>(folder, create);
        connections[key] = connection;
        last = { folder.native(), connection };
        return connection;
    } catch (const std::exception& e) {
        status = statusFrom(e, file.string());
        return nullptr;
    }
}

// A server connection costs the server a process: the thread keeps each one it made for as long as
// it runs, rather than making one for every open of a file.
std::map<std::pair<std::string, std::string>, std::shared_ptr<Connection>>& serverConnections()
{
    thread_local std::map<std::pair<std::string, std::string>, std::shared_ptr<Connection>> connections;
    return connections;
}

std::shared_ptr<Connection> serverConnection(const DataLocation& location, bool create, Status& status)
{
    auto& connections = serverConnections();
    const std::string& server = keptSetting("server");
    auto& kept = connections[{ server, location.firmFolder }];
    if (kept && !static_cast<ServerConnection&>(*kept).ownedHere())
        kept.reset();
    if (!kept) {
        try {
            kept = std::make_shared<ServerConnection>(server, location);
        } catch (const std::exception& e) {
            status = statusFrom(e, location.firmFolder);
            return nullptr;
        }
    }
    if (Status s = static_cast<ServerConnection&>(*kept).useSchema(create); !s) {
        status = s;
        return nullptr;
    }
    return kept;
}

} // namespace

// The kept store stays open until the thread ends or keeps another. One whose file was deleted or
// replaced is closed leaving the files at its path alone: they may be another store's by now. A child
// process after fork inherits the parent's: it is left open there, untouched, for closing it would end
// what the parent's connection holds in the store.
void keepStoreOpen(const std::shared_ptr<Connection>& connection)
{
    struct Kept {
        std::shared_ptr<SqliteConnection> connection;
        void let()
        {
            if (!connection)
                return;
            if (!connection->madeHere())
                new std::shared_ptr<SqliteConnection>(std::move(connection)); // never closed in this process
            else if (!connection->usableHere())
                connection->leaveFilesAtItsPath();
            connection.reset();
        }
        ~Kept() { let(); }
    };
    thread_local Kept kept;
    if (kept.connection == connection)
        return;
    kept.let();
    kept.connection = std::static_pointer_cast<SqliteConnection>(connection);
}

// A server's scan is let go of too: the rows of its batch not read yet were sent before the wait, and
// would be read as the store held them then. A local store replaced meanwhile is parked all the same:
// parking only gives back what its connection holds, and touches no file by its path.
void letGoOfReads()
{
    stationWaits();
    for (const auto& [folder, held] : localConnections())
        if (auto connection = std::static_pointer_cast<SqliteConnection>(held.lock()))
            if (connection->madeHere() && !connection->inTransaction())
                connection->parkCursors();
    for (const auto& [place, connection] : serverConnections())
        if (connection && static_cast<ServerConnection&>(*connection).ownedHere() && !connection->inTransaction())
            connection->parkCursors();
}

std::shared_ptr<Connection> connectionFor(const DataLocation& location, StoreKind kind, bool create, Status& status)
{
    return kind == StoreKind::Server ? serverConnection(location, create, status)
                                     : localConnection(location.folder, create, status);
}

namespace {

// A store or table named by this machine's path is named as the firm names it; any other name (a
// table's, a folder's as the firm spells it) stays.
std::string storeNameForUser(const std::string& what)
{
    return what.find('/') == std::string::npos ? what : firmFileName(what);
}

} // namespace

Status statusFrom(const std::exception& e, const std::string& what)
{
    if (auto serverError = dynamic_cast<const ServerError*>(&e))
        return serverError->status(what);
    const std::string detail = what + ": " + e.what();
    auto sqliteError = dynamic_cast<const SQLite::Exception*>(&e);
    if (!sqliteError) // the engine's own failures say what happened in the user's words
        return Status::error(ErrorCode::FileSystemError, detail);
    // An exception made from a plain result code carries no extended one (-1).
    const int code
        = sqliteError->getExtendedErrorCode() >= 0 ? sqliteError->getExtendedErrorCode() : sqliteError->getErrorCode();
    // A failure the user can act on is told in Spanish by the name the firm knows; the store's own
    // account of it, in English and with this machine's path, is for support.
    const auto told = [&](ErrorCode error, const std::string& sentence) {
        noteForSupport(detail);
        return Status::error(error, sentence + " (" + storeNameForUser(what) + ")");
    };
    switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return inUseByAnotherStation(told(ErrorCode::FileLocked, "Archivo en uso por otra estación"));
    case SQLITE_NOTADB:
        return told(ErrorCode::LayoutMismatch, "No es un archivo de datos del sistema");
    case SQLITE_CORRUPT:
        return told(ErrorCode::KeysDamaged, "Archivo dañado");
    case SQLITE_CANTOPEN:
        return told(ErrorCode::FileMissing, "No se puede abrir");
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return told(ErrorCode::AccessDenied, "Acceso denegado");
    case SQLITE_CONSTRAINT:
        if (code == SQLITE_CONSTRAINT_UNIQUE)
            return told(ErrorCode::DuplicateKey, "Ya existe un registro con la misma clave");
        break;
    case SQLITE_FULL:
        return told(ErrorCode::FileSystemError, "El disco está lleno");
    case SQLITE_IOERR:
        return told(ErrorCode::FileSystemError, "Falla del disco al leer o escribir");
    default:
        break;
    }
    return told(ErrorCode::FileSystemError, "No se pudo leer o escribir el archivo");
}

} // namespace vlm
