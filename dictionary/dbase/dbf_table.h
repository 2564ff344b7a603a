#pragma once

#include "dictionary/dbase/dbf_error.h"
#include "dictionary/dbase/dbf_header.h"
#include "dictionary/dbase/dbf_row.h"
#include "dictionary/dbase/posix_file.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace vlm {

enum class DbfAccess { ReadOnly, ReadWrite };

// A dBase table on disk, record by record. Records are numbered from 1 as in dBase. Deleting marks a
// record with '*' and leaves it in place, as dBase does until the table is packed; such records read as
// deleted. Every write goes straight to the file; the header's record count is re-read before each
// operation, since the program that owns an outside table may have added records meanwhile, and a table
// written anew under an open handle is followed to the new file.
class DbfTable {
public:
    static DbfResult<DbfTable> open(const std::filesystem::path& path, DbfAccess access);
    // A new empty table with these columns, replacing any file of that name in one step.
    static DbfResult<DbfTable> create(
        const std::filesystem::path& path, std::vector<DbfColumn> columns, std::uint8_t languageDriver);
    // A whole table with these rows, written in one step: a reader sees the previous file or the complete
    // new one. Rows must have the columns' record length.
    static DbfStatus writeTable(const std::filesystem::path& path, std::vector<DbfColumn> columns,
        std::uint8_t languageDriver, std::span<const DbfRow> rows)
    {
        return writeTable(std::span(&path, 1), std::move(columns), languageDriver, rows);
    }
    // The same table under each of `paths`, all or none (replaceFilesContents).
    static DbfStatus writeTable(std::span<const std::filesystem::path> paths, std::vector<DbfColumn> columns,
        std::uint8_t languageDriver, std::span<const DbfRow> rows);

    const std::filesystem::path& path() const { return file_.path(); }
    const DbfHeader& header() const { return header_; }
    const std::vector<DbfColumn>& columns() const { return header_.columns; }
    bool writable() const { return access_ == DbfAccess::ReadWrite; }
    DbfRow blankRow() const { return DbfRow::blank(header_.recordLength); }

    // Records in the table, deleted ones included.
    DbfResult<std::uint32_t> count();
    // The record `recno`, deleted or not; NotFound past the last record.
    DbfResult<DbfRow> read(std::uint32_t recno);
    // Every record in file order, deleted ones included.
    DbfResult<std::vector<DbfRow>> readAll();
    // Adds a live record and gives its number.
    DbfResult<std::uint32_t> append(const DbfRow& row);
    // Rewrites a live record; NotFound for a deleted or missing one.
    DbfStatus update(std::uint32_t recno, const DbfRow& row);
    // Marks a live record deleted; NotFound for a deleted or missing one.
    DbfStatus remove(std::uint32_t recno);
    // Drops every record, keeping the columns.
    DbfStatus empty();

private:
    DbfTable(PosixFile file, DbfHeader header, DbfAccess access)
        : file_(std::move(file))
        , header_(std::move(header))
        , access_(access)
    {
    }

    DbfStatus followReplacement();
    DbfStatus refreshCount();
    DbfStatus checkWritable() const;
    DbfStatus checkRow(const DbfRow& row) const;
    DbfStatus checkLive(std::uint32_t recno);
    DbfStatus writeCount(std::uint32_t count);

    PosixFile file_;
    DbfHeader header_;
    DbfAccess access_;
    bool madeAnewWithOtherColumns_ = false; // this handle's columns no longer describe the file
};

} // namespace vlm
