/*
 * Reads and writes the fixed-length records of one dBase file, addressing them by number from the
 * layout in its header. Reads and appends first go through refreshCount, which follows a replaced
 * file and takes the record count afresh from disk, so header_ is a cached copy renewed along the
 * way. Changes to single records write the record bytes first and then stamp the date and count
 * into the header. Whole tables are built in memory and put in place in one step.
 */
#include "dictionary/dbase/dbf_table.h"

#include "dictionary/dbase/little_endian.h"
#include "dictionary/dbase/user_wording.h"
#include "dictionary/support_log.h"

#include <algorithm>
#include <limits>

namespace vlm {

namespace {

// The header length is a 16-bit number, so this much of a file always holds the whole header.
constexpr std::uint64_t MaxHeaderLength = 0xFFFF;

std::string dateAndCount(StdDate date, std::uint32_t count)
{
    // A throwaway header does the encoding; all but its date and count is cut away, so the version
    // byte at position 0 of the real file is not touched.
    DbfHeader stamp;
    stamp.recordCount = count;
    // Bytes 1 to 7 of an encoded header: the date of the last update and the record count.
    return stamp.encode(date).substr(1, 7);
}

// The header's record count and the file disagree: told with both counts, the file named.
DbfError countsFailure(const std::filesystem::path& path, std::uint64_t counted, std::uint64_t held)
{
    noteForSupport(path.string() + ": the header counts " + std::to_string(counted) + " records, the file holds "
        + std::to_string(held));
    return DbfError { DbfCode::Damaged,
        "EL ARCHIVO " + userFileName(path) + " ESTA DAÑADO: " + countsDisagree(counted, held), true };
}

// A count past the file's records is never trusted; a table read to be taken in whole (an import, a
// journal's rates) must also hold no record its header leaves uncounted: the rest would be left unread
// without a word. A writer takes the lower count, as its own append leaves it when cut short.
bool countHolds(std::uint64_t counted, std::uint64_t held, DbfAccess access)
{
    // With 10 counted and 12 held, a reader is refused and a writer goes on with 10. With 12
    // counted and 10 held, both are refused.
    return access == DbfAccess::ReadOnly ? counted == held : counted <= held;
}

} // namespace

DbfResult<DbfTable> DbfTable::open(const std::filesystem::path& path, DbfAccess access)
{
    auto file = PosixFile::open(path, access == DbfAccess::ReadWrite);
    if (!file)
        return file.status();
    auto size = file->size();
    if (!size)
        return size.status();
    auto start = file->readAt(0, static_cast<std::size_t>(std::min(*size, MaxHeaderLength)));
    if (!start)
        return start.status();
    auto header = DbfHeader::decodeLayout(*start, *size);
    if (!header)
        return aboutFile(path, header);
    if (!countHolds(header->recordCount, header->recordsHeld(*size), access))
        return countsFailure(path, header->recordCount, header->recordsHeld(*size));
    return DbfTable(std::move(file).value(), std::move(header).value(), access);
}

DbfResult<DbfTable> DbfTable::create(
    const std::filesystem::path& path, std::vector<DbfColumn> columns, std::uint8_t languageDriver)
{
    if (auto status = writeTable(path, std::move(columns), languageDriver, {}); !status)
        return status;
    return open(path, DbfAccess::ReadWrite);
}

DbfStatus DbfTable::writeTable(std::span<const std::filesystem::path> paths, std::vector<DbfColumn> columns,
    std::uint8_t languageDriver, std::span<const DbfRow> rows)
{
    // The list must not be empty. The first path also stands for all of them in the error messages
    // below.
    const std::filesystem::path& path = paths.front();
    auto header = DbfHeader::forColumns(std::move(columns), languageDriver);
    if (!header)
        return aboutFile(path, header);
    if (rows.size() > std::numeric_limits<std::uint32_t>::max())
        return fileFailure(DbfCode::BadValue, path, "too many records for a dBase table");
    header->recordCount = static_cast<std::uint32_t>(rows.size());
    std::string bytes = header->encode(today());
    // The extra byte is for the end mark: a 97-byte header with 3 records of 20 bytes makes 97 +
    // 60 + 1 = 158.
    bytes.reserve(bytes.size() + rows.size() * header->recordLength + 1);
    for (const DbfRow& row : rows) {
        // One record of another length would shift all those after it. Nothing has reached the
        // disk yet, so a refusal here leaves existing files as they were.
        if (row.bytes.size() != header->recordLength)
            return fileFailure(DbfCode::LayoutMismatch, path, "a record does not have the table's length");
        bytes += row.bytes;
    }
    bytes += DbfHeader::EndOfFile;
    std::vector<FileContents> files;
    for (const std::filesystem::path& each : paths)
        files.push_back({ each, bytes });
    return replaceFilesContents(files);
}

DbfStatus DbfTable::followReplacement()
{
    const auto otherColumns
        = [&] { return fileFailure(DbfCode::LayoutMismatch, path(), "the table was made anew with other columns"); };
    // The refusal has to be remembered: file_ already points at the new file by then, so a later
    // call would see no replacement and go on using the old offsets in header_.
    if (madeAnewWithOtherColumns_)
        return otherColumns();
    auto followed = file_.followReplacement();
    if (!followed)
        return followed.status();
    if (!*followed)
        return {};
    // The table was written anew: its records are read and written only if they keep the same places.
    auto size = file_.size();
    if (!size)
        return size.status();
    auto start = file_.readAt(0, static_cast<std::size_t>(std::min(*size, MaxHeaderLength)));
    if (!start)
        return start.status();
    auto header = DbfHeader::decode(*start, *size);
    if (!header)
        return aboutFile(path(), header);
    // Any of these differences would move the records or change how their bytes are read, while
    // callers may still hold rows and columns of the old layout.
    if (header->columns != header_.columns || header->headerLength != header_.headerLength
        || header->recordLength != header_.recordLength || header->version != header_.version) {
        madeAnewWithOtherColumns_ = true;
        return otherColumns();
    }
    header_ = std::move(header).value();
    return {};
}

DbfStatus DbfTable::refreshCount()
{
    if (auto status = followReplacement(); !status)
        return status;
    // Bytes 4 to 7 of the header hold the count. It is read before the size because append writes
    // the record first: an append between the two reads can make the file longer but cannot put
    // this count past its records.
    auto bytes = file_.readAt(4, 4);
    if (!bytes)
        return bytes.status();
    auto size = file_.size();
    if (!size)
        return size.status();
    const std::uint32_t count = le::get32(*bytes, 0);
    if (!countHolds(count, header_.recordsHeld(*size), access_))
        return countsFailure(path(), count, header_.recordsHeld(*size));
    header_.recordCount = count;
    return {};
}

DbfStatus DbfTable::checkWritable() const
{
    if (access_ != DbfAccess::ReadWrite)
        return fileFailure(DbfCode::Denied, path(), "opened for reading only");
    if (!header_.writable())
        return fileFailure(DbfCode::LayoutMismatch, path(), "this kind of dBase table is read, not written");
    return {};
}

DbfStatus DbfTable::checkRow(const DbfRow& row) const
{
    if (row.bytes.size() != header_.recordLength)
        return fileFailure(DbfCode::LayoutMismatch, path(), "a record does not have the table's length");
    return {};
}

DbfStatus DbfTable::checkLive(std::uint32_t recno)
{
    // Going through read also refreshes header_, so the callers compute their offsets and write
    // back a current count.
    auto row = read(recno);
    if (!row)
        return row.status();
    if (row->deleted())
        return fileFailure(DbfCode::NotFound, path(), "record " + std::to_string(recno) + " is deleted");
    return {};
}

DbfStatus DbfTable::writeCount(std::uint32_t count)
{
    // Date and count go out in one write, and the cached count follows only when that write has
    // succeeded.
    if (auto status = file_.writeAt(1, dateAndCount(today(), count)); !status)
        return status;
    header_.recordCount = count;
    return {};
}

DbfResult<std::uint32_t> DbfTable::count()
{
    if (auto status = refreshCount(); !status)
        return status;
    return header_.recordCount;
}

DbfResult<DbfRow> DbfTable::read(std::uint32_t recno)
{
    if (auto status = refreshCount(); !status)
        return status;
    // The count was refreshed just above, so records appended through another handle since the
    // last call can be read.
    if (recno == 0 || recno > header_.recordCount)
        return fileFailure(DbfCode::NotFound, path(), "no record " + std::to_string(recno));
    auto bytes = file_.readAt(header_.recordOffset(recno), header_.recordLength);
    if (!bytes)
        return bytes.status();
    return DbfRow { std::move(bytes).value() };
}

DbfResult<std::vector<DbfRow>> DbfTable::readAll()
{
    if (auto status = refreshCount(); !status)
        return status;
    // The count is widened before multiplying: 100000 records of 50000 bytes make 5000000000, more
    // than 32 bits hold.
    auto bytes = file_.readAt(header_.headerLength, std::size_t(header_.recordCount) * header_.recordLength);
    if (!bytes)
        return bytes.status();
    std::vector<DbfRow> rows;
    rows.reserve(header_.recordCount);
    for (std::size_t at = 0; at < bytes->size(); at += header_.recordLength)
        rows.push_back(DbfRow { bytes->substr(at, header_.recordLength) });
    return rows;
}

DbfResult<std::uint32_t> DbfTable::append(const DbfRow& row)
{
    if (auto status = checkWritable(); !status)
        return status;
    if (auto status = checkRow(row); !status)
        return status;
    // The new record's number depends on the count on disk at this moment, not on the one seen at
    // opening.
    if (auto status = refreshCount(); !status)
        return status;
    // Without this test the next number would wrap round to 0, which is no record.
    if (header_.recordCount == std::numeric_limits<std::uint32_t>::max())
        return fileFailure(DbfCode::BadValue, path(), "the table is full");
    const std::uint32_t recno = header_.recordCount + 1;
    std::string bytes = row.bytes;
    // The caller's flag is overruled, so a row copied from a deleted record is still appended as a
    // live one.
    bytes[0] = DbfRow::Live;
    // The new record starts where the old end mark stood, so the mark is written again behind it
    // in the same write.
    bytes += DbfHeader::EndOfFile;
    // The record goes first and the count after it: a write cut short leaves the table as it was.
    if (auto status = file_.writeAt(header_.recordOffset(recno), bytes); !status)
        return status;
    if (auto status = writeCount(recno); !status)
        return status;
    return recno;
}

DbfStatus DbfTable::update(std::uint32_t recno, const DbfRow& row)
{
    if (auto status = checkWritable(); !status)
        return status;
    if (auto status = checkRow(row); !status)
        return status;
    // A deleted record cannot be updated, so writing the live flag below never brings one back.
    if (auto status = checkLive(recno); !status)
        return status;
    std::string bytes = row.bytes;
    bytes[0] = DbfRow::Live;
    if (auto status = file_.writeAt(header_.recordOffset(recno), bytes); !status)
        return status;
    // The count stays the same; the call is made for the date of last update that goes with it.
    return writeCount(header_.recordCount);
}

DbfStatus DbfTable::remove(std::uint32_t recno)
{
    if (auto status = checkWritable(); !status)
        return status;
    if (auto status = checkLive(recno); !status)
        return status;
    // Only the flag byte at the start of the record is overwritten; its columns keep their text,
    // and the record keeps its number.
    if (auto status = file_.writeAt(header_.recordOffset(recno), std::string(1, DbfRow::Deleted)); !status)
        return status;
    return writeCount(header_.recordCount);
}

DbfStatus DbfTable::empty()
{
    if (auto status = checkWritable(); !status)
        return status;
    // The count is not compared with the file here, as refreshCount would do, because every record
    // is about to go anyway.
    if (auto status = followReplacement(); !status)
        return status;
    // The count drops to 0 before the file is cut. Stopped in between, the table has spare bytes
    // behind a count of 0, which a writer accepts; the other order could leave a count past the
    // file's records, which countHolds refuses for readers and writers alike.
    if (auto status = writeCount(0); !status)
        return status;
    if (auto status = file_.truncate(header_.headerLength); !status)
        return status;
    // Truncating to the header's length took the end mark away with the records, so it is put
    // back.
    return file_.writeAt(header_.headerLength, std::string(1, DbfHeader::EndOfFile));
}

} // namespace vlm
