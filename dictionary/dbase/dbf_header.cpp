/*
 * Builds, checks, reads and writes the block that starts a dBase table. A new table goes through
 * forColumns, which vets each column and works out offsets and lengths; an existing one goes
 * through decode, which runs decodeLayout over the bytes and then holds the record count against
 * the file size. Either way the columns and the deletion flag add up to recordLength. encode lays
 * the bytes out again and relies on headerLength having room for the columns.
 */
#include "dictionary/dbase/dbf_header.h"

#include "dictionary/ascii_case.h"
#include "dictionary/dbase/little_endian.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

namespace vlm {

namespace {

constexpr std::size_t NameLength = 11; // ten characters and a NUL
constexpr std::size_t MaxNameCharacters = 10;
// The two width limits bind new columns only; decodeColumn takes wider ones from existing tables.
constexpr int MaxCharacterWidth = 254;
constexpr int MaxNumericWidth = 20;

// Version bytes of the dBase family whose header and records have the layout read here (dBase III to V,
// with or without memo, and the FoxPro variants). Anything else is some other kind of file.
constexpr std::array<std::uint8_t, 15> KnownVersions
    = { 0x02, 0x03, 0x04, 0x05, 0x30, 0x31, 0x32, 0x43, 0x63, 0x83, 0x8B, 0x8E, 0xCB, 0xF5, 0xFB };

std::string hexByte(unsigned value)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value & 0xFFu);
    return text;
}

// Small letters are refused rather than raised, so the caller must pass names already in capitals,
// starting with a letter.
DbfStatus checkNewColumn(const DbfColumn& column)
{
    const auto validNameChar = [](char c) {
        return std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_';
    };
    if (column.name.empty() || column.name.size() > MaxNameCharacters
        || !std::isupper(static_cast<unsigned char>(column.name[0]))
        || !std::all_of(column.name.begin(), column.name.end(), validNameChar))
        return { DbfCode::LayoutMismatch, "column name \"" + column.name + "\" is not 1 to 10 capitals, digits or _" };
    const std::string what = "column " + column.name + ": ";
    switch (column.type) {
    case 'C':
        if (column.width < 1 || column.width > MaxCharacterWidth || column.decimals != 0)
            return { DbfCode::LayoutMismatch, what + "a character column holds 1 to 254 characters" };
        break;
    case 'N':
        // Decimals need two more places, for the point and a digit before it: a width of 5 takes
        // up to 3 decimals, as in 0.125, and a width of 1 or 2 takes none.
        if (column.width < 1 || column.width > MaxNumericWidth || column.decimals < 0
            || (column.decimals > 0 && column.decimals > column.width - 2))
            return { DbfCode::LayoutMismatch,
                what + "a numeric column is 1 to 20 wide with room for the point and its decimals" };
        break;
    case 'D':
        if (column.width != 8 || column.decimals != 0)
            return { DbfCode::LayoutMismatch, what + "a date column is 8 wide" };
        break;
    default:
        return { DbfCode::LayoutMismatch, what + "only character, numeric and date columns are written" };
    }
    return {};
}

// `bytes` must be a whole 32-byte description, since fixed positions in it are read without a
// test. The offset is the caller's running total, not something read from the description.
DbfResult<DbfColumn> decodeColumn(std::string_view bytes, int offset)
{
    const std::string_view rawName = bytes.substr(0, NameLength);
    // The name ends at its first NUL, or fills all 11 bytes without one. Trailing spaces are
    // dropped, but a space inside the name fails the printable test.
    std::string name(rawName.substr(0, rawName.find('\0')));
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    const bool printable = std::all_of(name.begin(), name.end(),
        [](char c) { return static_cast<unsigned char>(c) > 0x20 && static_cast<unsigned char>(c) < 0x7F; });
    if (name.empty() || !printable)
        return DbfError { DbfCode::Damaged, "a column has no readable name" };
    DbfColumn column;
    column.name = name;
    column.type = static_cast<char>(std::toupper(static_cast<unsigned char>(bytes[11])));
    const auto length = static_cast<unsigned char>(bytes[16]);
    const auto decimals = static_cast<unsigned char>(bytes[17]);
    // Wide character columns keep the high byte of their width where a numeric column keeps its decimals.
    column.width = column.type == 'C' ? length + 256 * decimals : length;
    // Length byte 44 followed by 1 makes a character column 44 + 256 = 300 wide without decimals;
    // in a numeric column the same bytes mean 44 wide with 1 decimal.
    column.decimals = column.type == 'C' ? 0 : decimals;
    column.offset = offset;
    if (column.width == 0)
        return DbfError { DbfCode::Damaged, "column " + name + " has no width" };
    return column;
}

} // namespace

std::string countsDisagree(std::uint64_t counted, std::uint64_t held)
{
    return "SU CABECERA CUENTA " + std::to_string(counted) + " REGISTROS PERO EL ARCHIVO TIENE " + std::to_string(held);
}

// The record starts at 1 for the deletion flag, and each column gets the running length as its
// offset. Columns 10 and 8 wide land at 1 and 11, with a recordLength of 19 and a headerLength of
// 32 + 2 * 32 + 1 = 97.
DbfResult<DbfHeader> DbfHeader::forColumns(std::vector<DbfColumn> columns, std::uint8_t languageDriver)
{
    DbfHeader header;
    header.languageDriver = languageDriver;
    std::size_t recordLength = 1;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (auto status = checkNewColumn(columns[i]); !status)
            return status.error();
        // columnIndex returns the first match, so a second column of the same name could not be
        // reached through it.
        for (std::size_t j = 0; j < i; ++j)
            if (sameAsciiName(columns[i].name, columns[j].name))
                return DbfError { DbfCode::LayoutMismatch, "column name " + columns[i].name + " appears twice" };
        columns[i].offset = static_cast<int>(recordLength);
        recordLength += static_cast<std::size_t>(columns[i].width);
    }
    const std::size_t headerLength = FixedLength + ColumnLength * columns.size() + 1;
    // Both lengths are stored in 16 bits; the sums stay in size_t so that this test sees them
    // before the casts narrow them.
    if (recordLength > 0xFFFF || headerLength > 0xFFFF)
        return DbfError { DbfCode::LayoutMismatch, "too many or too wide columns for a dBase table" };
    header.headerLength = static_cast<std::uint16_t>(headerLength);
    header.recordLength = static_cast<std::uint16_t>(recordLength);
    header.columns = std::move(columns);
    return header;
}

DbfResult<DbfHeader> DbfHeader::decode(std::string_view fileStart, std::uint64_t fileSize)
{
    auto header = decodeLayout(fileStart, fileSize);
    // Only a count above what the file holds is refused; a lower one passes. With a headerLength
    // of 97, a recordLength of 19 and 193 bytes, (193 - 97) / 19 gives 5 whole records, so a count
    // of 6 fails.
    if (header && header->recordCount > header->recordsHeld(fileSize))
        return DbfError { DbfCode::Damaged, countsDisagree(header->recordCount, header->recordsHeld(fileSize)) };
    return header;
}

// The order of the tests keeps later reads inside `fileStart`: first the 33 bytes that cover the
// fixed fields, then the whole header, then the walk over the columns.
DbfResult<DbfHeader> DbfHeader::decodeLayout(std::string_view fileStart, std::uint64_t fileSize)
{
    if (fileSize < FixedLength + 1 || fileStart.size() < FixedLength + 1)
        return DbfError { DbfCode::Damaged, "too short for a dBase table (" + std::to_string(fileSize) + " bytes)" };
    DbfHeader header;
    header.version = static_cast<std::uint8_t>(fileStart[0]);
    if (std::find(KnownVersions.begin(), KnownVersions.end(), header.version) == KnownVersions.end())
        return DbfError { DbfCode::Damaged, "not a dBase table (first byte " + hexByte(header.version) + ")" };
    header.recordCount = le::get32(fileStart, 4);
    header.headerLength = le::get16(fileStart, 8);
    header.recordLength = le::get16(fileStart, 10);
    header.languageDriver = static_cast<std::uint8_t>(fileStart[29]);
    // A recordLength of 0 must stop here, because recordsHeld divides by it.
    if (header.headerLength < FixedLength + 1 || header.recordLength < 1)
        return DbfError { DbfCode::Damaged, "not a dBase table (header or record length too small)" };
    if (header.headerLength > fileSize || header.headerLength > fileStart.size())
        return DbfError { DbfCode::Damaged, "truncated dBase table: the header is cut short" };

    // The terminator is looked for before a description is cut out, so a table without columns
    // passes if its recordLength is 1. Bytes after the terminator are not looked at.
    std::size_t at = FixedLength;
    int offset = 1;
    while (true) {
        if (at >= header.headerLength)
            return DbfError { DbfCode::Damaged, "damaged dBase table: the column list has no end" };
        if (fileStart[at] == Terminator)
            break;
        if (at + ColumnLength > header.headerLength)
            return DbfError { DbfCode::Damaged, "damaged dBase table: a column description is cut short" };
        auto column = decodeColumn(fileStart.substr(at, ColumnLength), offset);
        if (!column)
            return DbfError { DbfCode::Damaged, "damaged dBase table: " + column.message() };
        offset += column->width;
        if (offset > header.recordLength)
            return DbfError { DbfCode::Damaged, "damaged dBase table: the columns are wider than the record" };
        header.columns.push_back(std::move(column).value());
        at += ColumnLength;
    }
    // Fitting is not enough: record bytes that no column covers also refuse the table.
    if (offset != header.recordLength)
        return DbfError { DbfCode::Damaged, "damaged dBase table: the columns do not fill the record length" };
    return header;
}

// Starts from headerLength zero bytes and writes by position, so whatever is not set here stays 0,
// including the date when lastUpdate is not above 0.
std::string DbfHeader::encode(StdDate lastUpdate) const
{
    std::string bytes(headerLength, '\0');
    bytes[0] = static_cast<char>(version);
    if (lastUpdate > 0) {
        const auto ymd = fromStdDate(lastUpdate);
        // The year is one byte counted from 1900: 2024 is stored as 124, and years outside 1900 to
        // 2155 are pinned to the nearer end.
        bytes[1] = static_cast<char>(std::clamp(static_cast<int>(ymd.year()) - 1900, 0, 255));
        bytes[2] = static_cast<char>(static_cast<unsigned>(ymd.month()));
        bytes[3] = static_cast<char>(static_cast<unsigned>(ymd.day()));
    }
    le::put32(bytes, 4, recordCount);
    le::put16(bytes, 8, headerLength);
    le::put16(bytes, 10, recordLength);
    bytes[29] = static_cast<char>(languageDriver);
    std::size_t at = FixedLength;
    for (const DbfColumn& column : columns) {
        bytes.replace(at, column.name.size(), column.name);
        bytes[at + 11] = column.type;
        // Mirrors decodeColumn: a character column 300 wide goes out as 300 & 0xFF = 44 and 300 >>
        // 8 = 1.
        bytes[at + 16] = static_cast<char>(column.width & 0xFF);
        bytes[at + 17] = static_cast<char>(column.type == 'C' ? column.width >> 8 : column.decimals);
        at += ColumnLength;
    }
    bytes[at] = Terminator;
    return bytes;
}

// The first match wins if a decoded table holds a name twice.
int DbfHeader::columnIndex(std::string_view name) const
{
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (sameAsciiName(columns[i].name, name))
            return static_cast<int>(i);
    return -1;
}

} // namespace vlm
