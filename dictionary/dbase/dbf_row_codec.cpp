/*
 * Converts single fields between program values and the fixed-width text of a record, handing the
 * column's width, decimals or code page to the dbfcodec functions. Numbers and dates are encoded
 * before they are stored, so a value that does not fit its column leaves the row unchanged.
 */
#include "dictionary/dbase/dbf_row_codec.h"

#include "dictionary/dbase/dbf_field_codec.h"

namespace vlm {

// Keeps the original code, so callers can still branch on it; only the message gains the column's
// name.
DbfError DbfRowCodec::inColumn(int field, const std::string& message, DbfCode code) const
{
    return DbfError { code, "COLUMNA " + column(field).name + ": " + message };
}

void DbfRowCodec::putText(DbfRow& row, int field, std::string_view utf8, std::string* lost) const
{
    const DbfColumn& c = column(field);
    // setColumn needs text of exactly the column's width, so the encoder is told that width.
    row.setColumn(c, dbfcodec::encodeCharacter(utf8, page_, c.width, lost));
}

DbfStatus DbfRowCodec::putNumber(DbfRow& row, int field, double value) const
{
    const DbfColumn& c = column(field);
    auto text = dbfcodec::encodeNumeric(value, c.width, c.decimals);
    if (!text)
        return inColumn(field, text.message(), text.code());
    row.setColumn(c, *text);
    return {};
}

DbfStatus DbfRowCodec::putDate(DbfRow& row, int field, StdDate date) const
{
    const DbfColumn& c = column(field);
    auto text = dbfcodec::encodeDate(date);
    if (!text)
        return inColumn(field, text.message(), text.code());
    row.setColumn(c, *text);
    return {};
}

std::string DbfRowCodec::text(const DbfRow& row, int field) const
{
    return dbfcodec::decodeCharacter(row.column(column(field)), page_);
}

DbfResult<double> DbfRowCodec::number(const DbfRow& row, int field) const
{
    auto value = dbfcodec::decodeNumeric(row.column(column(field)));
    if (!value)
        return inColumn(field, value.message(), value.code());
    return value;
}

DbfResult<StdDate> DbfRowCodec::date(const DbfRow& row, int field) const
{
    auto value = dbfcodec::decodeDate(row.column(column(field)));
    if (!value)
        return inColumn(field, value.message(), value.code());
    return value;
}

} // namespace vlm
