#pragma once

#include "dictionary/dbase/dbf_error.h"
#include "dictionary/dbase/posix_file.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vlm {

// One key of a key file: the key's bytes as the table holds them and the record number (from 1).
struct NtxEntry {
    std::string key;
    std::uint32_t recno = 0;
    bool operator==(const NtxEntry&) const = default;
};

// What a key file indexes: its key expression (a column name), the key's length and whether it keeps
// one record per key value.
struct NtxLayout {
    std::string expression;
    int keySize = 0;
    int decimals = 0;
    bool unique = false;
};

// What the header page of a key file says.
struct NtxHeaderInfo {
    NtxLayout layout;
    int maxItems = 0;
    std::uint32_t root = 0;
};

// A key file in the .NTX format: 1024-byte pages, the first a header, the others the nodes of a B-tree whose
// entries each hold a child page, a record number and the key. Every entry appears once in the tree, in
// key order; equal keys follow record order.
//
// After a change the tree is written anew from the table's current keys rather than patched: the tables it
// serves are small, and a tree built whole is always balanced and never half-split. The header page is
// kept as found (the other program's settings and any bytes not known here) apart from the root, the free
// list and the change counter. The header is read afresh for every operation.
class NtxIndex {
public:
    static constexpr std::size_t PageSize = 1024;

    static DbfResult<NtxIndex> open(const std::filesystem::path& path, bool writable);
    // A new key file holding these entries, replacing any file of that name in one step.
    static DbfResult<NtxIndex> create(
        const std::filesystem::path& path, const NtxLayout& layout, std::vector<NtxEntry> entries);

    const std::filesystem::path& path() const { return file_.path(); }
    const NtxLayout& layout() const { return layout_; }
    // Entries a page holds, as the header says (0 when the header cannot be read).
    int maxItems() const;

    // Rewrites the tree to hold exactly these entries.
    DbfStatus rebuild(std::vector<NtxEntry> entries);
    // The record numbers whose key equals `key` (blank-padded to the key length), found by descending
    // the tree as the other program does.
    DbfResult<std::vector<std::uint32_t>> find(std::string_view key) const;
    // Every entry in key order, by walking the whole tree; a tree out of order or with loops is refused.
    DbfResult<std::vector<NtxEntry>> entries() const;

    // The pages that hold these entries under the given header page: the whole file as written.
    // Exposed for tests that check the tree's shape.
    static std::string encodeFile(std::string headerPage, std::vector<NtxEntry> entries);

private:
    struct Header {
        std::string page;
        NtxHeaderInfo info;
        std::uint64_t fileSize = 0;
    };

    explicit NtxIndex(PosixFile file)
        : file_(std::move(file))
    {
    }
    // The header page as it is on disk now: the other program may rewrite the file at any time, and a
    // window of this one may make it anew under this handle.
    DbfResult<Header> readHeader() const;

    // Mutable because every reading operation first follows a key file made anew under this handle.
    mutable PosixFile file_;
    NtxLayout layout_;
};

} // namespace vlm
