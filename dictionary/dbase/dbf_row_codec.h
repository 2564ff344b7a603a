#pragma once

#include "dictionary/dbase/code_page.h"
#include "dictionary/dbase/dbf_column.h"
#include "dictionary/dbase/dbf_error.h"
#include "dictionary/dbase/dbf_row.h"
#include "dictionary/std_date.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vlm {

// Moves the values of a layout's fields into and out of the records of one dBase table: field i of the
// layout lives in the column given for it (none for the memo), its text in the table's code page.
class DbfRowCodec {
public:
    DbfRowCodec(CodePage page, std::vector<std::optional<DbfColumn>> fieldColumns, std::size_t recordLength)
        : page_(page)
        , fieldColumns_(std::move(fieldColumns))
        , recordLength_(recordLength)
    {
    }

    CodePage codePage() const { return page_; }
    const std::optional<DbfColumn>& columnOf(int field) const
    {
        return fieldColumns_.at(static_cast<std::size_t>(field));
    }
    DbfRow blankRow() const { return DbfRow::blank(recordLength_); }

    // Characters the code page lacks are written as "?" and added to `lost` (see encodeFixedText).
    void putText(DbfRow& row, int field, std::string_view utf8, std::string* lost = nullptr) const;
    DbfStatus putNumber(DbfRow& row, int field, double value) const;
    DbfStatus putDate(DbfRow& row, int field, StdDate date) const;

    std::string text(const DbfRow& row, int field) const;
    DbfResult<double> number(const DbfRow& row, int field) const;
    DbfResult<StdDate> date(const DbfRow& row, int field) const;

private:
    const DbfColumn& column(int field) const { return *fieldColumns_.at(static_cast<std::size_t>(field)); }
    DbfError inColumn(int field, const std::string& message, DbfCode code) const;

    CodePage page_;
    std::vector<std::optional<DbfColumn>> fieldColumns_;
    std::size_t recordLength_;
};

} // namespace vlm
