#pragma once

#include "dictionary/dbase/dbf_record_file.h"
#include "dictionary/dbase/user_wording.h"
#include "dictionary/field_types.h"
#include "dictionary/record.h"

#include <cmath>
#include <functional>
#include <limits>
#include <type_traits>
#include <vector>

namespace vlm {

namespace dbfdetail {

template <class T> DbfStatus toWholeNumber(double number, T& out);

// Whether the column of `field` already holds `value` as a read of the row would give it. A column the
// field cannot fully hold (text wider than the field, more digits than a double keeps, bytes the code
// page does not map back) then keeps its own bytes instead of the field's shorter form of them.
template <class T> bool holdsValue(const DbfRowCodec& codec, const DbfRow& row, int field, const T& value)
{
    if constexpr (std::is_same_v<T, Memo>) {
        return true;
    } else if constexpr (std::is_same_v<T, Date>) {
        auto date = codec.date(row, field);
        return date && *date == value.value;
    } else if constexpr (std::is_arithmetic_v<T>) {
        auto number = codec.number(row, field);
        if (!number)
            return false;
        if constexpr (std::is_floating_point_v<T>) {
            return static_cast<T>(*number) == value;
        } else {
            T whole {};
            return toWholeNumber(*number, whole) && whole == value;
        }
    } else {
        return T(codec.text(row, field)) == value;
    }
}

// Which fields `fillRow` writes: all of them, or only those whose value differs from what the row holds.
enum class FillFields { All, Changed };

// Stores one value into the column of its field; text characters the code page lacks go to `lost`.
template <class T>
DbfStatus putValue(const DbfRowCodec& codec, DbfRow& row, int field, const T& value, std::string* lost = nullptr)
{
    if constexpr (std::is_same_v<T, Memo>) {
        return {}; // a dBase layout has no memo; DbfLayout refuses one
    } else if constexpr (std::is_same_v<T, Date>) {
        return codec.putDate(row, field, value.value);
    } else if constexpr (std::is_arithmetic_v<T>) {
        return codec.putNumber(row, field, static_cast<double>(value));
    } else {
        codec.putText(row, field, value.view(), lost);
        return {};
    }
}

// Stores the fields of a record into a row, over what the row holds already (so columns the layout does
// not know keep their text).
template <class Record>
DbfStatus fillRow(const DbfRowCodec& codec, const Record& record, DbfRow& row, FillFields which = FillFields::All,
    std::string* lost = nullptr)
{
    DbfStatus status;
    record.forEachField([&](int field, const auto& value) {
        if (!status)
            return;
        if (which == FillFields::Changed && holdsValue(codec, row, field, value))
            return;
        status = putValue(codec, row, field, value, lost);
    });
    return status;
}

// Stores one field of a record into a row: what a search by a key on that field needs of a probe.
template <class Record> DbfStatus fillField(const DbfRowCodec& codec, const Record& record, int only, DbfRow& row)
{
    DbfStatus status;
    record.forEachField([&](int field, const auto& value) {
        if (field == only)
            status = putValue(codec, row, field, value);
    });
    return status;
}

template <class T> DbfStatus toWholeNumber(double number, T& out)
{
    const double rounded = std::round(number);
    if (rounded < static_cast<double>(std::numeric_limits<T>::min())
        || rounded > static_cast<double>(std::numeric_limits<T>::max()))
        return { DbfCode::BadValue, "EL NUMERO " + numberInWords(number) + " NO CABE EN SU CAMPO" };
    out = static_cast<T>(rounded);
    return {};
}

// Reads the fields of a record from a row.
template <class Record> DbfStatus readRow(const DbfRowCodec& codec, const DbfRow& row, Record& record)
{
    DbfStatus status;
    record.forEachField([&](int field, auto& value) {
        using T = std::decay_t<decltype(value)>;
        if (!status)
            return;
        if constexpr (std::is_same_v<T, Memo>) {
        } else if constexpr (std::is_same_v<T, Date>) {
            auto date = codec.date(row, field);
            if (date)
                value = Date { *date };
            else
                status = date.status();
        } else if constexpr (std::is_arithmetic_v<T>) {
            auto number = codec.number(row, field);
            if (!number)
                status = number.status();
            else if constexpr (std::is_floating_point_v<T>)
                value = *number;
            else if (auto whole = toWholeNumber(*number, value); !whole)
                status = DbfStatus { whole.code(), "COLUMNA " + codec.columnOf(field)->name + ": " + whole.message() };
        } else {
            value = codec.text(row, field);
        }
    });
    return status;
}

} // namespace dbfdetail

// Names a record of an export as the user knows it (a warehouse and article, a document) by its place
// among the records written, from 0.
using RecordName = std::function<std::string(std::size_t index)>;

// A dBase file of records of one layout (a struct made by VLM_RECORD) as its declaration describes it.
// Records are numbered from 1; deleted records are passed over by reading.
template <class Record> class DbfFile {
public:
    static DbfResult<DbfFile> open(const std::filesystem::path& path, const FileDecl& decl,
        DbfAccess access = DbfAccess::ReadWrite, DbfKeyRepair repair = DbfKeyRepair::Refuse)
    {
        auto file = DbfRecordFile::open(path, decl, access, repair);
        if (!file)
            return file.status();
        return DbfFile(std::move(file).value());
    }

    // An empty table, replacing any file of that name.
    static DbfResult<DbfFile> create(const std::filesystem::path& path, const FileDecl& decl)
    {
        auto file = DbfRecordFile::create(path, decl);
        if (!file)
            return file.status();
        return DbfFile(std::move(file).value());
    }

    // The whole table in one step, as an export writes it: a reader sees the previous file or the complete
    // new one, and nothing is written when any record does not fit: the failure names it by `name`, or by
    // its place in the file without one. Characters the file's code page lacks are written as "?", and the
    // status's note names them.
    static DbfStatus writeAll(const std::filesystem::path& path, const FileDecl& decl, std::span<const Record> records,
        const RecordName& name = {})
    {
        return writeAll(std::span(&path, 1), decl, records, name);
    }
    // The same table under each of `paths`, in one step for them all: every file is the new table, or
    // every file stays as it was.
    static DbfStatus writeAll(std::span<const std::filesystem::path> paths, const FileDecl& decl,
        std::span<const Record> records, const RecordName& name = {})
    {
        const std::filesystem::path& path = paths.front();
        auto layout = DbfLayout::of(decl);
        if (!layout)
            return layout.status();
        const DbfRowCodec codec = layout->codecForNew();
        std::vector<DbfRow> rows;
        rows.reserve(records.size());
        std::string lost;
        for (const Record& record : records) {
            rows.push_back(codec.blankRow());
            if (auto status = dbfdetail::fillRow(codec, record, rows.back(), dbfdetail::FillFields::All, &lost);
                !status)
                return name
                    ? DbfStatus { DbfError { status.code(), name(rows.size() - 1) + ": " + status.message(), true } }
                    : DbfStatus { recordFailure(path, rows.size(), status) };
        }
        if (DbfStatus written = DbfRecordFile::writeTable(paths, decl, rows); !written)
            return written;
        return DbfStatus::noted(lostCharactersNote(lost));
    }

    // Every live record in file order, as an import reads an outside table.
    static DbfResult<std::vector<Record>> readAll(const std::filesystem::path& path, const FileDecl& decl)
    {
        auto file = open(path, decl, DbfAccess::ReadOnly);
        if (!file)
            return file.status();
        std::vector<Record> records;
        std::uint32_t recno = 0;
        while (true) {
            Record record {};
            auto found = file->next(recno, record);
            if (!found && found.code() == DbfCode::End)
                return records;
            if (!found)
                return found.status();
            records.push_back(std::move(record));
            recno = *found;
        }
    }

    const std::filesystem::path& path() const { return file_.path(); }
    DbfRecordFile& records() { return file_; }

    // Records in the table, deleted ones included.
    DbfResult<std::uint32_t> count() { return file_.count(); }

    // The live record `recno`; NotFound (record unchanged) when it is deleted or missing.
    DbfStatus read(std::uint32_t recno, Record& record)
    {
        auto row = file_.read(recno);
        if (!row)
            return row.status();
        Record fresh {};
        if (auto status = dbfdetail::readRow(file_.codec(), *row, fresh); !status)
            return about(recno, status);
        record = std::move(fresh);
        return {};
    }

    // The first live record after `recno` (0 for the first of all) with its number; End past the last.
    DbfResult<std::uint32_t> next(std::uint32_t recno, Record& record)
    {
        auto found = file_.next(recno);
        if (!found)
            return found;
        if (auto status = read(*found, record); !status)
            return status;
        return found;
    }

    DbfResult<std::uint32_t> append(const Record& record)
    {
        DbfRow row = file_.codec().blankRow();
        if (auto status = dbfdetail::fillRow(file_.codec(), record, row); !status)
            return status;
        return file_.append(row);
    }

    // Rewrites a live record; the table's columns that the layout does not name keep their values, and so
    // do those whose field the record leaves as it was read.
    DbfStatus update(std::uint32_t recno, const Record& record)
    {
        auto row = file_.read(recno);
        if (!row)
            return row.status();
        // Only the fields that change are written: a column wider than its field, or a number with more
        // digits than the field keeps, is not cut to the field's form of it behind the user's back.
        if (auto status = dbfdetail::fillRow(file_.codec(), record, *row, dbfdetail::FillFields::Changed); !status)
            return about(recno, status);
        return file_.update(recno, *row);
    }

    DbfStatus remove(std::uint32_t recno) { return file_.remove(recno); }
    DbfStatus empty() { return file_.empty(); }

    // The live records whose key `keyIndex` equals that of `probe` (only its key fields matter).
    // A value of another field that no column could hold does not stand in the way.
    DbfResult<std::vector<std::uint32_t>> find(int keyIndex, const Record& probe)
    {
        DbfRow row = file_.codec().blankRow();
        for (const DbfKeyFile& keyFile : file_.layout().keyFiles())
            if (keyFile.key == keyIndex)
                if (auto status = dbfdetail::fillField(file_.codec(), probe, keyFile.field, row); !status)
                    return status;
        return file_.find(keyIndex, row);
    }

    DbfResult<std::vector<std::uint32_t>> inKeyOrder(int keyIndex) { return file_.inKeyOrder(keyIndex); }
    DbfStatus rebuildKeys() { return file_.rebuildKeys(); }

private:
    explicit DbfFile(DbfRecordFile file)
        : file_(std::move(file))
    {
    }

    DbfStatus about(std::uint32_t recno, const DbfStatus& status) const { return recordFailure(path(), recno, status); }

    DbfRecordFile file_;
};

} // namespace vlm
