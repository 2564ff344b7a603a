#pragma once

#include "dictionary/dbase/code_page.h"
#include "dictionary/dbase/dbf_error.h"
#include "dictionary/dbase/dbf_header.h"
#include "dictionary/dbase/dbf_row_codec.h"
#include "dictionary/file_decl.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vlm {

// A key file that a dBase key names in its external name, "TC1=D[FECHA]": the file TC1.NTX beside the
// table, over the date column FECHA.
struct DbfKeyFile {
    int key = -1; // index into the declaration's keys
    std::string name; // "TC1"
    char type = 'C'; // 'C' character or 'D' date
    std::string column; // "FECHA"
    int field = -1; // the one field the key covers
};

// The external name of a field: "CANTIDAD=N(11.3)", "STOCK=N(12,3)", "NOMBRE", "FECING=D".
struct DbfColumnSpec {
    std::string name;
    char type = 0; // 0 when only the name is given
    int width = 0;
    int decimals = 0;
};
DbfResult<DbfColumnSpec> parseColumnSpec(std::string_view external);
DbfResult<DbfKeyFile> parseKeyFileSpec(std::string_view external);

// The dBase side of a file declaration: the columns a new table gets, how the declared fields find their
// columns in an existing table, the key files, and the code page of its text.
class DbfLayout {
public:
    // A REAL field that names no column specification becomes N(19.8): 19 is the widest numeric column
    // dBase III itself accepts, and 8 decimals keep every amount (2), quantity (3), exchange rate (7) and
    // percentage the system stores, with ten digits before the point, which no amount here reaches.
    static constexpr int RealWidth = 19;
    static constexpr int RealDecimals = 8;

    static DbfResult<DbfLayout> of(const FileDecl& decl);

    const FileDecl& decl() const { return *decl_; }
    CodePage codePage() const { return codePageFor(decl_->oem()); }
    // The header of a new table with the declared columns, one per field in field order.
    const DbfHeader& newHeader() const { return newHeader_; }
    const std::vector<DbfKeyFile>& keyFiles() const { return keyFiles_; }

    // The codec for a table made from this layout.
    DbfRowCodec codecForNew() const;
    // The codec for an existing table: each field finds its column by name, in any order, with the width
    // the table gives it; other columns are left alone. A missing column or one of another kind is a
    // layout mismatch. Its text is read and written in the code page the table's header names, the
    // declared one when it names none.
    DbfResult<DbfRowCodec> codecFor(const DbfHeader& table) const;

private:
    explicit DbfLayout(const FileDecl& decl)
        : decl_(&decl)
    {
    }

    const FileDecl* decl_; // not owned: declarations live for the whole program
    DbfHeader newHeader_;
    std::vector<int> fieldColumn_; // field -> index into newHeader_.columns
    std::vector<DbfKeyFile> keyFiles_;
};

} // namespace vlm
