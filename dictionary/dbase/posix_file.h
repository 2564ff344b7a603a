#pragma once

#include "dictionary/dbase/dbf_error.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace vlm {

// An open file, closed when the object goes. Reads and writes are positioned and complete: a short read is
// reported as a damaged (cut short) file, an interrupted or short write as a file-system error.
class PosixFile {
public:
    PosixFile() = default;
    PosixFile(PosixFile&& other) noexcept;
    PosixFile& operator=(PosixFile&& other) noexcept;
    PosixFile(const PosixFile&) = delete;
    PosixFile& operator=(const PosixFile&) = delete;
    ~PosixFile();

    static DbfResult<PosixFile> open(const std::filesystem::path& path, bool writable);
    // Creates the file, or empties it when it exists.
    static DbfResult<PosixFile> create(const std::filesystem::path& path);
    // Creates a file that must not exist yet.
    static DbfResult<PosixFile> createNew(const std::filesystem::path& path);

    const std::filesystem::path& path() const { return path_; }
    bool isOpen() const { return fd_ >= 0; }

    // When the name now leads to another file than the open one (a file made anew and renamed over it),
    // opens that one in its place and says so; the replaced file is read and written by nobody else. A
    // name that leads nowhere any more is reported as missing.
    DbfResult<bool> followReplacement();

    DbfResult<std::uint64_t> size() const;
    DbfResult<std::string> readAt(std::uint64_t offset, std::size_t length) const;
    DbfStatus writeAt(std::uint64_t offset, std::string_view bytes);
    DbfStatus truncate(std::uint64_t length);
    DbfStatus sync();

private:
    PosixFile(int fd, std::filesystem::path path);
    DbfError failure(const char* doing, int error) const;

    int fd_ = -1;
    std::filesystem::path path_;
    std::filesystem::path absolutePath_; // the name as it was meant when opened, whatever the folder later
};

// Gives a file new contents so that a reader sees the old file or the new one, never a half-written one:
// a temporary file beside it is written, flushed and renamed over it. A missing folder is made.
DbfStatus replaceFileContents(const std::filesystem::path& path, std::string_view bytes);

// New contents for one file of several replaced together.
struct FileContents {
    std::filesystem::path path;
    std::string_view bytes;
};

// Gives several files new contents, all or none, as replaceFileContents gives one: every temporary
// file is written and flushed before the first is put in place, and when one cannot be put in place
// the files already replaced get their previous contents back (one that did not exist goes again).
// Every folder renamed in is synced before it returns, so the new names last through a power cut.
// The error names the file that failed; no temporary file stays behind.
DbfStatus replaceFilesContents(std::span<const FileContents> files);

// Makes the names given, removed or renamed in `folder` last through a power cut, as sync() does a
// file's contents.
DbfStatus syncFolder(const std::filesystem::path& folder);

// Tests prove that a writer whose folder cannot be flushed to the disk says so before it goes on: while
// the count is above 0, each folder sync counts it down, and the one that brings it to 0 fails as a disk
// error would. 0 fails nothing.
int& failingFolderSyncCountdown();

} // namespace vlm
