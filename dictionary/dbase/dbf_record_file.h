#pragma once

#include "dictionary/dbase/dbf_layout.h"
#include "dictionary/dbase/dbf_row_codec.h"
#include "dictionary/dbase/dbf_table.h"
#include "dictionary/dbase/ntx_index.h"

#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace vlm {

// What opening does with a key file that cannot be read.
enum class DbfKeyRepair {
    Refuse, // report KeysDamaged and leave it for the user to decide
    Rebuild, // write it anew from the table (the engine's BUILD)
};

// A dBase table seen through a file declaration: records are rows whose declared fields sit in the
// table's columns, and the key files the declaration names are kept in step with every write, so the
// program that owns the table still finds its records by key. Deleted records stay in the key files, as
// dBase leaves them there until the table is packed; reads by key pass over them.
class DbfRecordFile {
public:
    // Opens a table for reading, or for reading and writing. When writing, a key file that is missing is
    // made from the table; one that is damaged is refused or rebuilt as `repair` says.
    static DbfResult<DbfRecordFile> open(const std::filesystem::path& path, const FileDecl& decl, DbfAccess access,
        DbfKeyRepair repair = DbfKeyRepair::Refuse);
    // A new empty table with the declared columns and empty key files, replacing any of that name.
    static DbfResult<DbfRecordFile> create(const std::filesystem::path& path, const FileDecl& decl);
    // A new table holding exactly these rows (made with `DbfLayout::codecForNew`), written in one step:
    // readers see the old file or the whole new one. Its key files are written after it.
    static DbfStatus writeTable(const std::filesystem::path& path, const FileDecl& decl, std::span<const DbfRow> rows)
    {
        return writeTable(std::span(&path, 1), decl, rows);
    }
    // The same table under each of `paths`: all the tables or none, each with its key files after it.
    static DbfStatus writeTable(
        std::span<const std::filesystem::path> paths, const FileDecl& decl, std::span<const DbfRow> rows);

    const std::filesystem::path& path() const { return table_.path(); }
    const DbfRowCodec& codec() const { return codec_; }
    const DbfLayout& layout() const { return layout_; }

    // Records in the table, deleted ones included (record numbers run from 1 to this).
    DbfResult<std::uint32_t> count();
    // A live record; NotFound when it is deleted or missing.
    DbfResult<DbfRow> read(std::uint32_t recno);
    // The first live record after `recno` (0 for the first of all); End past the last.
    DbfResult<std::uint32_t> next(std::uint32_t recno);
    DbfResult<std::uint32_t> append(const DbfRow& row);
    DbfStatus update(std::uint32_t recno, const DbfRow& row);
    DbfStatus remove(std::uint32_t recno);
    DbfStatus empty();

    // The live records whose key `keyIndex` (an index into the declaration's keys) equals that of `probe`,
    // found through the key file. A key file that disagrees with the table is reported as damaged.
    DbfResult<std::vector<std::uint32_t>> find(int keyIndex, const DbfRow& probe);
    // Every live record in the order of key `keyIndex`, read from its key file.
    DbfResult<std::vector<std::uint32_t>> inKeyOrder(int keyIndex);
    // Writes every key file anew from the table.
    DbfStatus rebuildKeys();
    // Where the key file of a key lies: beside the table, found in any case of letters, or named with the
    // table's extension case when it does not exist yet.
    static std::filesystem::path keyFilePath(const std::filesystem::path& table, std::string_view name);

private:
    DbfRecordFile(DbfTable table, DbfLayout layout, DbfRowCodec codec)
        : table_(std::move(table))
        , layout_(std::move(layout))
        , codec_(std::move(codec))
    {
    }

    DbfStatus openKeyFiles(DbfKeyRepair repair);
    DbfResult<NtxIndex*> keyFileFor(int keyIndex);
    std::string keyOf(const DbfKeyFile& keyFile, const DbfRow& row) const;
    NtxLayout ntxLayoutOf(const DbfKeyFile& keyFile) const;
    DbfStatus checkNtxLayout(const DbfKeyFile& keyFile, const NtxIndex& index) const;
    DbfResult<std::vector<NtxEntry>> entriesOf(const DbfKeyFile& keyFile);
    DbfStatus syncKeys();
    DbfError about(std::uint32_t recno, const DbfError& error) const;

    DbfTable table_;
    DbfLayout layout_;
    DbfRowCodec codec_;
    std::vector<std::optional<NtxIndex>> keyIndexes_; // one per layout_.keyFiles(), opened when first needed
};

} // namespace vlm
