#include "dictionary/engine/store_file.h"

#include "dictionary/dbase/user_wording.h"
#include "dictionary/engine/connection.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/engine/nocase_collation.h"
#include "dictionary/engine/server_connection.h"
#include "dictionary/engine/sqlite_statement.h"
#include "dictionary/engine/table.h"
#include "dictionary/settings.h"
#include "dictionary/support_log.h"

#include <SQLiteCpp/Database.h>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <unistd.h>
#include <utility>
#include <vector>

namespace vlm {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t HeaderSize = 100;
constexpr char Magic[] = "SQLite format 3"; // with its closing zero, the first 16 bytes of a store

std::uint32_t bigEndian(const unsigned char* at, int bytes)
{
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | at[i];
    return value;
}

StoreInspection found(StoreState state, const std::string& detail)
{
    return { state, detail };
}

// What the bytes on disk say before any page is read: a store's header, and a length that agrees
// with the page count the header gives. The header's count is trusted only when the file was last
// written whole (no log pending beside it) and the header says the count is current.
std::optional<StoreInspection> headerProblem(const fs::path& file, std::uintmax_t size, bool logPending)
{
    if (size == 0)
        return found(StoreState::Empty, "no tiene ningún byte");
    std::array<unsigned char, HeaderSize> header {};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())
        || std::memcmp(header.data(), Magic, sizeof Magic) != 0)
        return found(StoreState::Foreign, "no es un archivo de datos del sistema");
    std::uint32_t pageSize = bigEndian(&header[16], 2);
    if (pageSize == 1)
        pageSize = 65536;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        return found(StoreState::Damaged, "su cabecera está dañada");
    if (size % pageSize != 0)
        return found(StoreState::Damaged,
            "está cortado: tiene " + std::to_string(size) + " bytes, que no hacen páginas enteras de "
                + std::to_string(pageSize));
    const std::uint32_t pages = bigEndian(&header[28], 4);
    const bool countCurrent = bigEndian(&header[24], 4) == bigEndian(&header[92], 4);
    if (!logPending && countCurrent && size < std::uintmax_t { pages } * pageSize)
        return found(StoreState::Damaged,
            "está cortado: tiene " + std::to_string(size / pageSize) + " de sus " + std::to_string(pages) + " páginas");
    return std::nullopt;
}

// Opens the store to read only. Without a log pending beside it nothing else can be in the store, so
// it is read as it lies, which keeps SQLite from making its log and index files beside it.
std::unique_ptr<SQLite::Database> openToRead(const fs::path& file, bool logPending)
{
    const std::string uri = "file:" + file.string() + "?mode=ro" + (logPending ? "" : "&immutable=1");
    auto db = std::make_unique<SQLite::Database>(uri, SQLite::OPEN_READONLY | SQLite::OPEN_URI);
    registerNoCaseCollation(db->getHandle()); // the keys that compare without case are checked too
    return db;
}

StoreInspection inspectPages(SQLite::Database& db, std::span<const FileDecl* const> files)
{
    SqliteStatement check(db.getHandle(), "PRAGMA quick_check");
    if (!check.step() || check.text(0) != "ok") {
        noteForSupport(db.getFilename() + ": " + std::string(check.text(0)));
        return found(StoreState::Damaged, "sus páginas no concuerdan");
    }
    SqliteStatement tables(db.getHandle(), "SELECT count(*) FROM sqlite_master WHERE type = 'table'");
    tables.step();
    const bool anyTable = tables.integer(0) > 0;

    SqliteStatement exists(
        db.getHandle(), "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE");
    std::string missing;
    std::size_t present = 0;
    for (const FileDecl* decl : files) {
        const std::string table = dataLocation(decl->name()).table;
        exists.bind(1, std::string_view(table));
        if (exists.step())
            ++present;
        else
            missing += (missing.empty() ? "" : ", ") + table;
        exists.reset();
    }
    if (present == files.size())
        return found(StoreState::Sound, "");
    if (present == 0)
        return anyTable ? found(StoreState::Foreign, "guarda los datos de otro programa")
                        : found(StoreState::Empty, "no contiene ningún archivo");
    return found(StoreState::Damaged, "le faltan archivos: " + missing);
}

Status storeAlreadyThere(const fs::path& file)
{
    return Status::error(ErrorCode::AccessDenied, "Ya existe el archivo " + firmFileName(file));
}

// A link never replaces: a store another station made meanwhile is kept, and this one refused. Where
// the disk keeps no links, a rename into a place still free does the same but for that instant.
Status moveIn(const fs::path& made, const fs::path& file)
{
    if (::link(made.c_str(), file.c_str()) == 0)
        return Status::ok();
    const int linkError = errno;
    std::error_code ec;
    if (linkError != EEXIST && !fs::exists(file, ec)) {
        fs::rename(made, file, ec);
        if (!ec)
            return Status::ok();
    }
    if (linkError == EEXIST || fs::exists(file, ec))
        return storeAlreadyThere(file);
    noteForSupport(file.string() + ": " + std::strerror(linkError));
    return Status::error(ErrorCode::AccessDenied,
        "No se puede crear el archivo " + firmFileName(file) + ": " + systemReasonInWords(linkError));
}

} // namespace

fs::path storeFile(const fs::path& folder)
{
    return folder / "velmor.db";
}

namespace {

// The system's account of why the store cannot be read is for support.
StoreInspection unreadable(const fs::path& file, const std::string& why)
{
    noteForSupport(file.string() + ": " + why);
    return found(StoreState::Damaged, "no se puede leer");
}

StoreInspection inspectLocalStore(const fs::path& folder, std::span<const FileDecl* const> files)
{
    const fs::path file = storeFile(folder);
    std::error_code ec;
    const auto state = fs::status(file, ec);
    if (!fs::exists(state))
        return found(StoreState::Missing, "no existe");
    if (!fs::is_regular_file(state))
        return found(StoreState::Foreign, "no es un archivo");
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec)
        return unreadable(file, ec.message());
    const fs::path log = file.string() + "-wal";
    const bool logPending = fs::exists(log, ec) && fs::file_size(log, ec) > 0;
    if (auto problem = headerProblem(file, size, logPending))
        return *problem;
    try {
        auto db = openToRead(file, logPending);
        return inspectPages(*db, files);
    } catch (const std::exception& e) {
        const Status s = statusFrom(e, file.string());
        if (s.code == ErrorCode::LayoutMismatch)
            return found(StoreState::Foreign, "no es un archivo de datos del sistema");
        // A store another station holds this instant is no damage: it is read again later.
        if (s.code == ErrorCode::FileLocked)
            return found(StoreState::Unreachable, s.message);
        return s.code == ErrorCode::KeysDamaged ? found(StoreState::Damaged, "está dañado")
                                                : unreadable(file, e.what());
    }
}

Status createLocalStore(const fs::path& folder, std::span<const FileDecl* const> files)
{
    const fs::path file = storeFile(folder);
    const fs::path aside = folder / "velmor.nuevo";
    std::error_code ec;
    if (fs::exists(file, ec))
        return storeAlreadyThere(file);
    fs::remove_all(aside, ec); // what an interrupted making left
    fs::create_directories(aside, ec);
    if (ec) {
        noteForSupport(aside.string() + ": " + ec.message());
        return Status::error(ErrorCode::AccessDenied,
            "No se puede crear la carpeta " + firmFileName(aside) + ": " + systemReasonInWords(ec.value()));
    }

    Status status;
    {
        auto connection = connectionFor(DataLocation { aside, "", "" }, StoreKind::Local, true, status);
        if (!connection)
            return status;
        if (status = connection->begin(); !status)
            return status;
        for (const FileDecl* decl : files) {
            const Table table(
                *decl, DataLocation { aside, dataLocation(decl->name()).table, "" }, connection->dialect());
            if (status = table.prepare(*connection, true); !status)
                break;
        }
        if (status)
            status = connection->commit();
        if (!status)
            connection->rollback();
    } // closed here, so that the store is one file again before it moves
    if (status)
        status = moveIn(storeFile(aside), file);
    fs::remove_all(aside, ec);
    return status;
}

Table serverTable(const FileDecl& decl, const DataLocation& folder, const Connection& connection)
{
    return Table(
        decl, DataLocation { folder.folder, dataLocation(decl.name()).table, folder.firmFolder }, connection.dialect());
}

// The files' tables as the firm names them, each with whether the server has it.
std::vector<std::pair<std::string, bool>> serverTables(
    Connection& connection, const DataLocation& location, std::span<const FileDecl* const> files)
{
    std::vector<std::pair<std::string, bool>> tables;
    for (const FileDecl* decl : files) {
        const Table table = serverTable(*decl, location, connection);
        tables.emplace_back(table.location().table, connection.hasTable(table.storedName()));
    }
    return tables;
}

StoreInspection inspectServerStore(const DataLocation& location, std::span<const FileDecl* const> files)
{
    Status status;
    auto connection = connectionFor(location, StoreKind::Server, false, status);
    if (!connection)
        return status.code == ErrorCode::FileMissing ? found(StoreState::Missing, "no existe")
                                                     : found(StoreState::Unreachable, status.message);
    try {
        std::string missing;
        std::size_t present = 0;
        for (const auto& [table, there] : serverTables(*connection, location, files)) {
            if (there)
                ++present;
            else
                missing += (missing.empty() ? "" : ", ") + table;
        }
        if (present == 0)
            return found(StoreState::Missing, "no existe");
        if (present < files.size())
            return found(StoreState::Damaged, "le faltan archivos: " + missing);
        return found(StoreState::Sound, "");
    } catch (const std::exception& e) {
        return found(StoreState::Unreachable, statusFrom(e, connection->storeName()).message);
    }
}

// The folder and its tables in one transaction of the server: a station that finds any of them made
// meanwhile leaves the store to the station that made it.
Status createServerStore(const DataLocation& location, std::span<const FileDecl* const> files)
{
    Status status;
    auto connection = connectionFor(location, StoreKind::Server, true, status);
    if (!connection)
        return status;
    if (status = connection->begin(); !status)
        return status;
    try {
        for (const auto& [table, there] : serverTables(*connection, location, files))
            if (there)
                status = Status::error(
                    ErrorCode::AccessDenied, "Ya existe el archivo " + table + " en " + connection->storeName());
        for (const FileDecl* decl : files) {
            if (!status)
                break;
            status = serverTable(*decl, location, *connection).prepare(*connection, true);
        }
    } catch (const std::exception& e) {
        status = statusFrom(e, connection->storeName());
    }
    if (status)
        status = connection->commit();
    if (!status)
        connection->rollback();
    return status;
}

} // namespace

StoreInspection inspectStore(std::span<const FileDecl* const> files)
{
    const DataLocation location = dataLocation(files.front()->name());
    return storeFor(*files.front()) == StoreKind::Server ? inspectServerStore(location, files)
                                                         : inspectLocalStore(location.folder, files);
}

Status createStore(std::span<const FileDecl* const> files)
{
    const DataLocation location = dataLocation(files.front()->name());
    return storeFor(*files.front()) == StoreKind::Server ? createServerStore(location, files)
                                                         : createLocalStore(location.folder, files);
}

std::string storeNameOf(const FileDecl& decl)
{
    const DataLocation location = dataLocation(decl.name());
    if (storeFor(decl) == StoreKind::Server)
        return serverLabel(setting("server")) + " (" + schemaOf(location.firmFolder) + ")";
    return firmFileName(storeFile(location.folder));
}

Status removeFile(const FileDecl& decl)
{
    const DataLocation location = dataLocation(decl.name());
    Status status;
    auto connection = connectionFor(location, storeFor(decl), false, status);
    if (!connection)
        return status;
    connection->beforeWrite();
    connection->layoutChanging();
    return connection->exec("DROP TABLE IF EXISTS " + connection->dialect().identifier(location.table));
}

} // namespace vlm
