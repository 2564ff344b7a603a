#include "dictionary/dbase/posix_file.h"

#include "dictionary/dbase/user_wording.h"
#include "dictionary/support_log.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vlm {

namespace {

// A pipe, a device or a socket where a file should be: nothing a table or a text file can be read from.
DbfError notAFile(const std::filesystem::path& path)
{
    noteForSupport(path.string() + ": not a regular file");
    return DbfError { DbfCode::Damaged,
        "NO SE PUDO ABRIR EL ARCHIVO " + userFileName(path) + ": NO ES UN ARCHIVO SINO UNA TUBERIA O UN DISPOSITIVO",
        true };
}

// Why something of the kind `mode` at the place of a file is not read, or nothing for a regular file: a
// folder told as a folder, anything else as no file at all.
std::optional<DbfError> refusedKind(const std::filesystem::path& path, mode_t mode)
{
    if (S_ISREG(mode))
        return std::nullopt;
    if (S_ISDIR(mode))
        return fileSystemFailure(path, "ABRIR EL ARCHIVO", EISDIR);
    return notAFile(path);
}

} // namespace

PosixFile::PosixFile(int fd, std::filesystem::path path)
    : fd_(fd)
    , path_(std::move(path))
{
    std::error_code error;
    absolutePath_ = std::filesystem::absolute(path_, error);
    if (error)
        absolutePath_ = path_;
}

PosixFile::PosixFile(PosixFile&& other) noexcept
    : fd_(other.fd_)
    , path_(std::move(other.path_))
    , absolutePath_(std::move(other.absolutePath_))
{
    other.fd_ = -1;
}

PosixFile& PosixFile::operator=(PosixFile&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.fd_;
        path_ = std::move(other.path_);
        absolutePath_ = std::move(other.absolutePath_);
        other.fd_ = -1;
    }
    return *this;
}

PosixFile::~PosixFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

DbfError PosixFile::failure(const char* doing, int error) const
{
    return fileSystemFailure(path_, doing, error);
}

// Opened without waiting, so that a named pipe or a device at the file's place cannot hold the program
// until something writes into it; only a regular file is kept, and then read and written as usual.
DbfResult<PosixFile> PosixFile::open(const std::filesystem::path& path, bool writable)
{
    // Told by its kind before it is opened at all; what takes its place meanwhile is caught below.
    if (struct stat named {}; ::stat(path.c_str(), &named) == 0)
        if (auto refused = refusedKind(path, named.st_mode))
            return *refused;
    const int fd = ::open(path.c_str(), (writable ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return fileSystemFailure(path, "ABRIR EL ARCHIVO", errno);
    struct stat info { };
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return fileSystemFailure(path, "ABRIR EL ARCHIVO", error);
    }
    if (auto refused = refusedKind(path, info.st_mode)) {
        ::close(fd);
        return *refused;
    }
    if (const int flags = ::fcntl(fd, F_GETFL); flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(fd);
        return fileSystemFailure(path, "ABRIR EL ARCHIVO", error);
    }
    return PosixFile(fd, path);
}

DbfResult<PosixFile> PosixFile::create(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return fileSystemFailure(path, "CREAR EL ARCHIVO", errno);
    return PosixFile(fd, path);
}

DbfResult<PosixFile> PosixFile::createNew(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return fileSystemFailure(path, "CREAR EL ARCHIVO", errno);
    return PosixFile(fd, path);
}

DbfResult<bool> PosixFile::followReplacement()
{
    struct stat named { };
    struct stat opened { };
    if (::stat(absolutePath_.c_str(), &named) != 0)
        return fileSystemFailure(path_, "VOLVER A ABRIR EL ARCHIVO", errno);
    if (::fstat(fd_, &opened) != 0)
        return failure("LEER EL ARCHIVO", errno);
    if (named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
        return false;
    const int flags = ::fcntl(fd_, F_GETFL);
    if (flags < 0)
        return failure("LEER EL ARCHIVO", errno);
    auto fresh = open(absolutePath_, (flags & O_ACCMODE) == O_RDWR);
    if (!fresh)
        return fresh.status();
    const std::filesystem::path name = path_;
    *this = std::move(fresh).value();
    path_ = name;
    return true;
}

DbfResult<std::uint64_t> PosixFile::size() const
{
    struct stat info { };
    if (::fstat(fd_, &info) != 0)
        return failure("LEER EL ARCHIVO", errno);
    return static_cast<std::uint64_t>(info.st_size);
}

DbfResult<std::string> PosixFile::readAt(std::uint64_t offset, std::size_t length) const
{
    std::string bytes(length, '\0');
    std::size_t done = 0;
    while (done < length) {
        const ssize_t got = ::pread(fd_, bytes.data() + done, length - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return failure("LEER EL ARCHIVO", errno);
        if (got == 0)
            return fileFailure(DbfCode::Damaged, path_, "the file ends too soon");
        done += static_cast<std::size_t>(got);
    }
    return bytes;
}

DbfStatus PosixFile::writeAt(std::uint64_t offset, std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return failure("ESCRIBIR EL ARCHIVO", put < 0 ? errno : EIO);
        done += static_cast<std::size_t>(put);
    }
    return {};
}

DbfStatus PosixFile::truncate(std::uint64_t length)
{
    if (::ftruncate(fd_, static_cast<off_t>(length)) != 0)
        return failure("ESCRIBIR EL ARCHIVO", errno);
    return {};
}

DbfStatus PosixFile::sync()
{
    if (::fsync(fd_) != 0)
        return failure("GUARDAR EN EL DISCO EL ARCHIVO", errno);
    return {};
}

int& failingFolderSyncCountdown()
{
    static int countdown = 0;
    return countdown;
}

DbfStatus syncFolder(const std::filesystem::path& folder)
{
    if (int& countdown = failingFolderSyncCountdown(); countdown > 0 && --countdown == 0)
        return fileSystemFailure(folder, "GUARDAR EN EL DISCO LA CARPETA", EIO);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return fileSystemFailure(folder, "ABRIR LA CARPETA", errno);
    const int synced = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    // A file system that keeps no folder of its own to flush (some network shares) refuses the call:
    // its names last as it keeps them, and there is nothing more to ask of it.
    if (synced != 0 && error != EINVAL && error != ENOTSUP)
        return fileSystemFailure(folder, "GUARDAR EN EL DISCO LA CARPETA", error);
    return {};
}

namespace {

std::filesystem::path besideName(const std::filesystem::path& path, const char* ending)
{
    static std::atomic<unsigned> serial { 0 };
    std::filesystem::path beside = path;
    beside += "." + std::to_string(::getpid()) + "-" + std::to_string(serial++) + ending;
    return beside;
}

// Writes and flushes `bytes` into a new temporary file beside `path`, and names it.
DbfResult<std::filesystem::path> writeBeside(const std::filesystem::path& path, std::string_view bytes)
{
    // The folders exports write into are made when missing, so a first export does not fail on them.
    if (path.has_parent_path()) {
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        if (error)
            return fileSystemFailure(path.parent_path(), "CREAR LA CARPETA", error.value());
    }
    std::filesystem::path temporary = besideName(path, ".tmp");
    auto file = PosixFile::createNew(temporary);
    if (!file)
        return file.status();
    DbfStatus status = file->writeAt(0, bytes);
    if (status)
        status = file->sync();
    if (!status) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return status;
    }
    return temporary;
}

// One file of a replacement: its new contents waiting beside it, and a second name for its previous
// contents, kept so that they can be given back.
struct Replacement {
    std::filesystem::path target;
    std::filesystem::path temporary;
    std::optional<std::filesystem::path> previous;
};

DbfStatus keepPrevious(Replacement& file)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(file.target, error);
    // Nothing to give back: no file yet, or a folder, which no rename replaces.
    if (!std::filesystem::exists(status) || std::filesystem::is_directory(status))
        return {};
    std::filesystem::path kept = besideName(file.target, ".old");
    if (::link(file.target.c_str(), kept.c_str()) != 0) {
        // A folder that takes no second name for a file keeps a copy instead.
        std::filesystem::copy_file(file.target, kept, error);
        if (error)
            return fileSystemFailure(file.target, "GUARDAR LA COPIA ANTERIOR DEL ARCHIVO", error.value());
    }
    file.previous = std::move(kept);
    return {};
}

void giveBack(const Replacement& file)
{
    if (file.previous)
        ::rename(file.previous->c_str(), file.target.c_str());
    else
        ::unlink(file.target.c_str());
}

void removeBeside(const std::vector<Replacement>& files)
{
    std::error_code ignored;
    for (const Replacement& file : files) {
        std::filesystem::remove(file.temporary, ignored);
        if (file.previous)
            std::filesystem::remove(*file.previous, ignored);
    }
}

// The new names last through a power cut before the caller goes on: a caller that marks records as
// written once their file is in place must never find the marks kept and the name lost.
DbfStatus syncFoldersOf(const std::vector<Replacement>& files)
{
    std::vector<std::filesystem::path> folders;
    for (const Replacement& file : files) {
        const std::filesystem::path folder = file.target.has_parent_path() ? file.target.parent_path() : ".";
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    }
    for (const std::filesystem::path& folder : folders)
        if (DbfStatus synced = syncFolder(folder); !synced)
            return synced;
    return {};
}

} // namespace

DbfStatus replaceFileContents(const std::filesystem::path& path, std::string_view bytes)
{
    const FileContents file { path, bytes };
    return replaceFilesContents(std::span(&file, 1));
}

DbfStatus replaceFilesContents(std::span<const FileContents> files)
{
    std::vector<Replacement> replacements;
    for (const FileContents& file : files) {
        auto temporary = writeBeside(file.path, file.bytes);
        if (!temporary) {
            removeBeside(replacements);
            return temporary.status();
        }
        replacements.push_back({ file.path, std::move(temporary).value(), std::nullopt });
    }
    // Every file keeps a way back, the last one too: the folders' sync after the renames can still fail.
    for (std::size_t i = 0; i < replacements.size(); ++i)
        if (DbfStatus kept = keepPrevious(replacements[i]); !kept) {
            removeBeside(replacements);
            return kept;
        }
    for (std::size_t i = 0; i < replacements.size(); ++i) {
        if (::rename(replacements[i].temporary.c_str(), replacements[i].target.c_str()) == 0)
            continue;
        const int error = errno;
        for (std::size_t placed = 0; placed < i; ++placed)
            giveBack(replacements[placed]);
        removeBeside(replacements);
        return fileSystemFailure(replacements[i].target, "REEMPLAZAR EL ARCHIVO", error);
    }
    // A failure is reported only with every file as it was before.
    const DbfStatus synced = syncFoldersOf(replacements);
    if (!synced)
        for (const Replacement& file : replacements)
            giveBack(file);
    removeBeside(replacements);
    return synced;
}

} // namespace vlm
