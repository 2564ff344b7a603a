#include "dictionary/engine/connection.h"

#include "dictionary/engine/server_connection.h"
#include "dictionary/engine/server_error.h"
#include "dictionary/engine/sqlite_connection.h"
#include "dictionary/file_decl.h"
#include "dictionary/settings.h"

#include <SQLiteCpp/Exception.h>
#include <algorithm>
#include <map>
#include <sqlite3.h>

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
    auto parked = std::move(cursors_);
    cursors_.clear();
    for (CursorOwner* owner : parked)
        owner->parkCursor();
}

Status Connection::begin()
{
    beforeWrite();
    if (depth_ > 0) {
        Status s = exec("SAVEPOINT velmor_" + std::to_string(depth_));
        if (s)
            ++depth_;
        return s;
    }
    Status s = beginOutermost();
    if (!s.isOk()) {
        if (s.code == ErrorCode::FileLocked)
            s.message = "Los archivos están en uso por otra estación: la transacción no pudo empezar";
        return s;
    }
    depth_ = 1;
    return s;
}

Status Connection::commit()
{
    if (depth_ == 0)
        return Status::ok();
    if (depth_ > 1) {
        --depth_;
        return exec("RELEASE velmor_" + std::to_string(depth_));
    }
    Status s = commitOutermost();
    if (s)
        depth_ = 0;
    return s;
}

void Connection::rollback()
{
    if (depth_ == 0)
        return;
    beforeWrite();
    if (depth_ > 1) {
        --depth_;
        const std::string name = "velmor_" + std::to_string(depth_);
        exec("ROLLBACK TO " + name);
        exec("RELEASE " + name);
        return;
    }
    rollbackOutermost();
    depth_ = 0;
}

StoreKind storeFor(const FileDecl& decl)
{
    if (decl.place == FilePlace::LocalWork || decl.place == FilePlace::LocalExport || decl.place == FilePlace::RunTime)
        return StoreKind::Local;
    return setting("server").empty() ? StoreKind::Local : StoreKind::Server;
}

namespace {

std::shared_ptr<Connection> localConnection(const fs::path& folder, bool create, Status& status)
{
    thread_local std::map<fs::path, std::weak_ptr<Connection>> connections;
    const fs::path file = SqliteConnection::storeFile(folder);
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
        auto connection = std::make_shared<SqliteConnection>(folder, create);
        connections[file] = connection;
        return connection;
    } catch (const std::exception& e) {
        status = statusFrom(e, file.string());
        return nullptr;
    }
}

// A server connection costs the server a process: the thread keeps each one it made for as long as
// it runs, rather than making one for every open of a file.
std::shared_ptr<Connection> serverConnection(const DataLocation& location, bool create, Status& status)
{
    thread_local std::map<std::pair<std::string, std::string>, std::shared_ptr<Connection>> connections;
    const std::string server = setting("server");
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

std::shared_ptr<Connection> connectionFor(const DataLocation& location, StoreKind kind, bool create, Status& status)
{
    return kind == StoreKind::Server ? serverConnection(location, create, status)
                                     : localConnection(location.folder, create, status);
}

Status statusFrom(const std::exception& e, const std::string& what)
{
    if (auto serverError = dynamic_cast<const ServerError*>(&e))
        return serverError->status(what);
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
