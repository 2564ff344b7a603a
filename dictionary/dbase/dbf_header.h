#pragma once

#include "dictionary/dbase/dbf_column.h"
#include "dictionary/dbase/dbf_error.h"
#include "dictionary/std_date.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vlm {

// The header of a dBase table: 32 fixed bytes, 32 bytes per column, a 0x0D terminator. Records of
// recordLength bytes (a deletion flag and the columns) follow at headerLength; 0x1A ends the file.
struct DbfHeader {
    static constexpr std::size_t FixedLength = 32;
    static constexpr std::size_t ColumnLength = 32;
    static constexpr char Terminator = 0x0D;
    static constexpr char EndOfFile = 0x1A;
    static constexpr std::uint8_t DBase3 = 0x03;
    static constexpr std::uint8_t DBase3WithMemo = 0x83;

    std::uint8_t version = DBase3;
    std::uint8_t languageDriver = 0;
    std::uint32_t recordCount = 0;
    std::uint16_t headerLength = FixedLength + 1;
    std::uint16_t recordLength = 1;
    std::vector<DbfColumn> columns;

    // A header for a new dBase III table holding these columns (offsets are filled in). Refuses names and
    // widths the format cannot hold.
    static DbfResult<DbfHeader> forColumns(std::vector<DbfColumn> columns, std::uint8_t languageDriver);

    // Reads the header at the start of a file of `fileSize` bytes; `fileStart` holds at least the first
    // min(fileSize, 65535) bytes. Anything that is not a consistent dBase table is refused, never trusted:
    // the record count must fit in the file and the columns must add up to the record length.
    static DbfResult<DbfHeader> decode(std::string_view fileStart, std::uint64_t fileSize);
    // The same header with its record count not yet held against the file, for a reader that tells a count
    // the file disagrees with in its own words.
    static DbfResult<DbfHeader> decodeLayout(std::string_view fileStart, std::uint64_t fileSize);

    // The whole records a file of `fileSize` bytes holds after this header: the end-of-file mark and any
    // bytes short of a record after the last one are none.
    std::uint64_t recordsHeld(std::uint64_t fileSize) const
    {
        return fileSize < headerLength ? 0 : (fileSize - headerLength) / recordLength;
    }

    // The header as stored (headerLength bytes), stamped with the date of the last update.
    std::string encode(StdDate lastUpdate) const;

    // Whether this driver may write into a table of this version without harming what it does not know.
    bool writable() const { return version == DBase3 || version == DBase3WithMemo; }
    // The column of this name (any case), or -1.
    int columnIndex(std::string_view name) const;
    std::uint64_t recordOffset(std::uint32_t recno) const
    {
        return headerLength + std::uint64_t(recno - 1) * recordLength;
    }
};

// Why a table whose header counts `counted` records while the file holds `held` is not read: both
// counts, in the user's words, for the sentence that names the file.
std::string countsDisagree(std::uint64_t counted, std::uint64_t held);

} // namespace vlm
