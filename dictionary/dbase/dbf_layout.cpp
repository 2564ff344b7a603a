/*
 * Turns the declaration of a dBase file into a layout, and the layout into row codecs.
 * DbfLayout::of parses the specification of each field, lets DbfHeader::forColumns check and place
 * the columns, and only then ties the keys to them, because a key file is checked against the
 * finished header. codecForNew takes its columns from that header, while codecFor takes them from
 * the header of an existing table, matched by name. Errors on the way out of `of` gain the field
 * or key and the file label in front.
 */
#include "dictionary/dbase/dbf_layout.h"

#include "dictionary/ascii_case.h"

#include <algorithm>
#include <cctype>

namespace vlm {

namespace {

constexpr std::size_t MaxColumnName = 10;

// Drops spaces inside a name too, so "PRICE = N(12.2)" becomes "PRICE=N(12.2)"; tabs stay.
std::string withoutSpaces(std::string_view text)
{
    std::string out;
    for (char c : text)
        if (c != ' ')
            out += c;
    return out;
}

bool isName(std::string_view name, std::size_t maxLength)
{
    return !name.empty() && name.size() <= maxLength && std::isalpha(static_cast<unsigned char>(name[0]))
        && std::all_of(
            name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// Reads "12" or "12.3" or "12,3" into width and decimals.
bool parseWidth(std::string_view text, int& width, int& decimals)
{
    // Three digits at most in each part keep std::stoi from overflowing. "12." is refused for its
    // empty fraction and "1.2.3" because "2.3" is not all digits; a refusal leaves width and
    // decimals unchanged.
    const std::size_t separator = text.find_first_of(".,");
    const std::string_view whole = text.substr(0, separator);
    const std::string_view fraction = separator == std::string_view::npos ? "" : text.substr(separator + 1);
    const auto digits = [](std::string_view part) {
        return !part.empty() && part.size() <= 3 && std::all_of(part.begin(), part.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        });
    };
    if (!digits(whole) || (separator != std::string_view::npos && !digits(fraction)))
        return false;
    width = std::stoi(std::string(whole));
    decimals = fraction.empty() ? 0 : std::stoi(std::string(fraction));
    return true;
}

// A spec.type of 0 means no type was given, and the field's own type then picks the column type
// and default width. Names and widths are not range-checked here: forColumns does that, and it
// also refuses two labels that became equal when cut to ten characters.
DbfResult<DbfColumn> declaredColumn(const FieldDef& field)
{
    const std::string where = "field " + std::string(field.name) + ": ";
    DbfColumnSpec spec;
    if (field.external.empty()) {
        // dBase names hold ten characters; a longer label is cut as the dBase tools cut it.
        spec.name = asciiUpper(field.name).substr(0, MaxColumnName);
    } else {
        auto parsed = parseColumnSpec(field.external);
        if (!parsed)
            return DbfError { parsed.code(), where + parsed.message() };
        spec = std::move(parsed).value();
    }
    DbfColumn column;
    column.name = spec.name;
    switch (field.type) {
    case FieldType::String:
        if (spec.type != 0 && spec.type != 'C')
            return DbfError { DbfCode::LayoutMismatch, where + "a text field needs a character column" };
        column.type = 'C';
        // A specification without a width, such as NAME or NAME=C, takes the width of the field.
        column.width = spec.width > 0 ? spec.width : field.width;
        break;
    case FieldType::Real:
    case FieldType::Long:
    case FieldType::Byte:
        if (spec.type != 0 && spec.type != 'N')
            return DbfError { DbfCode::LayoutMismatch, where + "a number field needs a numeric column" };
        column.type = 'N';
        // parseColumnSpec refuses a bare N, so a numeric type always arrives with a parsed width.
        if (spec.type == 'N') {
            column.width = spec.width;
            column.decimals = spec.decimals;
        } else if (field.type == FieldType::Real) {
            column.width = DbfLayout::RealWidth;
            column.decimals = DbfLayout::RealDecimals;
        } else {
            column.width = field.type == FieldType::Long ? 11 : 3; // "-2147483648" and "255"
        }
        break;
    case FieldType::Date:
        if (spec.type != 0 && spec.type != 'D')
            return DbfError { DbfCode::LayoutMismatch, where + "a date field needs a date column" };
        column.type = 'D';
        column.width = 8;
        break;
    case FieldType::Memo:
        return DbfError { DbfCode::LayoutMismatch, where + "a dBase table here keeps no memo" };
    }
    return column;
}

// Compares the kind, not the declared width: a text or number column of the table may be wider or
// narrower than declared, but a date must be 8 wide. The default branch serves the number fields.
bool fits(FieldType field, const DbfColumn& column)
{
    switch (field) {
    case FieldType::String:
        return column.type == 'C';
    case FieldType::Date:
        return column.type == 'D' && column.width == 8;
    case FieldType::Memo:
        return false;
    default:
        return column.numeric();
    }
}

// Goes from the key to its field and from there to its column, so `header` and `fieldColumn` must
// be complete before the call.
DbfResult<DbfKeyFile> keyFileOf(
    const FileDecl& decl, int keyIndex, const DbfHeader& header, const std::vector<int>& fieldColumn)
{
    const KeyDef& key = decl.keys[static_cast<std::size_t>(keyIndex)];
    const std::string where = "key " + std::string(key.label) + ": ";
    auto spec = parseKeyFileSpec(key.external);
    if (!spec)
        return DbfError { spec.code(), where + spec.message() };
    DbfKeyFile keyFile = std::move(spec).value();
    keyFile.key = keyIndex;
    // partCount is tested first, so parts[0] is read only when the key has exactly one part.
    if (key.partCount != 1 || key.parts[0].descending)
        return DbfError { DbfCode::LayoutMismatch, where + "a key file here covers one field in ascending order" };
    keyFile.field = key.parts[0].field;
    if (keyFile.field < 0 || static_cast<std::size_t>(keyFile.field) >= fieldColumn.size())
        return DbfError { DbfCode::LayoutMismatch, where + "the key names no field of the record" };
    const DbfColumn& column
        = header.columns[static_cast<std::size_t>(fieldColumn[static_cast<std::size_t>(keyFile.field)])];
    // The column is given twice, by the key's field and in the brackets of the specification, and
    // both must agree. As parseKeyFileSpec yields only C or D, a key on a number field is refused
    // here.
    if (!sameAsciiName(keyFile.column, column.name) || column.type != keyFile.type)
        return DbfError { DbfCode::LayoutMismatch, where + "the key file does not cover the key's field" };
    return keyFile;
}

} // namespace

// Takes NAME alone, or NAME=T with an optional width in brackets, in any case. "price=f(12,2)"
// gives PRICE, type N, width 12 and 2 decimals, since F is stored as N.
DbfResult<DbfColumnSpec> parseColumnSpec(std::string_view external)
{
    const std::string text = asciiUpper(withoutSpaces(external));
    const std::size_t equals = text.find('=');
    DbfColumnSpec spec;
    spec.name = text.substr(0, equals);
    const auto refuse = [&] {
        return DbfError { DbfCode::LayoutMismatch,
            "column specification \"" + std::string(external) + "\" is not understood" };
    };
    if (!isName(spec.name, MaxColumnName))
        return refuse();
    if (equals == std::string::npos)
        return spec;
    const std::string_view kind = std::string_view(text).substr(equals + 1);
    if (kind.empty() || (kind[0] != 'C' && kind[0] != 'N' && kind[0] != 'D' && kind[0] != 'F'))
        return refuse();
    spec.type = kind[0] == 'F' ? 'N' : kind[0];
    const std::string_view rest = kind.substr(1);
    // A bare C or D can fall back on the field's width or on 8, but a bare N is refused; a number
    // gets its default width by leaving out the type altogether.
    if (rest.empty())
        return spec.type == 'N' ? refuse() : DbfResult<DbfColumnSpec>(spec);
    // Passing both bracket tests takes at least two characters, so rest.size() - 2 cannot wrap
    // around. "()" reaches parseWidth as empty text and is refused there.
    if (rest.front() != '(' || rest.back() != ')'
        || !parseWidth(rest.substr(1, rest.size() - 2), spec.width, spec.decimals))
        return refuse();
    if (spec.type == 'D' && spec.width != 8)
        return refuse();
    return spec;
}

// The length is tested before text[equals + 2] is read, which keeps that index inside the text and
// the two brackets apart. Nothing between the brackets gets past that test and is refused by
// isName.
DbfResult<DbfKeyFile> parseKeyFileSpec(std::string_view external)
{
    const std::string text = asciiUpper(withoutSpaces(external));
    const std::size_t equals = text.find('=');
    const auto refuse = [&] {
        return DbfError { DbfCode::LayoutMismatch,
            "key file specification \"" + std::string(external) + "\" is not understood" };
    };
    // NAME=T[COLUMN]
    if (equals == std::string::npos || equals + 4 > text.size() || text[equals + 2] != '[' || text.back() != ']')
        return refuse();
    // In "ARTCOD=C[CODIGO]", 16 characters with the equals sign at 6, the type is at 7, the
    // bracket at 8, and the column is the 16 - 6 - 4 = 6 characters from 9.
    DbfKeyFile keyFile;
    keyFile.name = text.substr(0, equals);
    keyFile.type = text[equals + 1];
    keyFile.column = text.substr(equals + 3, text.size() - equals - 4);
    if (!isName(keyFile.name, 8) || !isName(keyFile.column, MaxColumnName)
        || (keyFile.type != 'C' && keyFile.type != 'D'))
        return refuse();
    return keyFile;
}

DbfResult<DbfLayout> DbfLayout::of(const FileDecl& decl)
{
    if (decl.kind != FileKind::DBase)
        return DbfError { DbfCode::LayoutMismatch, std::string(decl.label) + " is not declared as a dBase file" };
    DbfLayout layout(decl);
    std::vector<DbfColumn> columns;
    for (const FieldDef& field : decl.fields) {
        auto column = declaredColumn(field);
        if (!column)
            return DbfError { column.code(), std::string(decl.label) + ": " + column.message() };
        // Taken before the push, so it is the index the column is about to get.
        layout.fieldColumn_.push_back(static_cast<int>(columns.size()));
        columns.push_back(std::move(column).value());
    }
    // forColumns fills in the offsets, so from here on the columns of newHeader_ count; the local
    // list has been moved away.
    auto header = DbfHeader::forColumns(std::move(columns), dbaseLanguageDriver(layout.codePage()));
    if (!header)
        return DbfError { header.code(), std::string(decl.label) + ": " + header.message() };
    layout.newHeader_ = std::move(header).value();
    for (std::size_t k = 0; k < decl.keys.size(); ++k) {
        // A key with no key file of its own (the work table's) needs none on disk.
        if (decl.keys[k].external.empty())
            continue;
        auto keyFile = keyFileOf(decl, static_cast<int>(k), layout.newHeader_, layout.fieldColumn_);
        if (!keyFile)
            return DbfError { keyFile.code(), std::string(decl.label) + ": " + keyFile.message() };
        layout.keyFiles_.push_back(std::move(keyFile).value());
    }
    return layout;
}

// The columns are listed by field index, which is how callers ask the codec for them.
DbfRowCodec DbfLayout::codecForNew() const
{
    std::vector<std::optional<DbfColumn>> columns;
    for (int index : fieldColumn_)
        columns.emplace_back(newHeader_.columns[static_cast<std::size_t>(index)]);
    return DbfRowCodec(codePage(), std::move(columns), newHeader_.recordLength);
}

// Position and width come from the table's own column, so the table may order its columns
// differently, size them differently or hold more of them. The first field whose column is absent
// or of another kind ends the search with an error.
DbfResult<DbfRowCodec> DbfLayout::codecFor(const DbfHeader& table) const
{
    std::vector<std::optional<DbfColumn>> columns;
    for (std::size_t i = 0; i < decl_->fields.size(); ++i) {
        const std::string& name = newHeader_.columns[static_cast<std::size_t>(fieldColumn_[i])].name;
        const int index = table.columnIndex(name);
        if (index < 0)
            return DbfError { DbfCode::LayoutMismatch, "the table has no column " + name };
        const DbfColumn& column = table.columns[static_cast<std::size_t>(index)];
        if (!fits(decl_->fields[i].type, column))
            return DbfError { DbfCode::LayoutMismatch, "column " + name + " is of another kind than its field" };
        columns.emplace_back(column);
    }
    // The code page marked by the table's language driver wins, and the declared one serves when
    // markedCodePage gives none. recordLength is the table's as well, so it counts columns that
    // the declaration does not name.
    return DbfRowCodec(
        markedCodePage(table.languageDriver, codePage()).value_or(codePage()), std::move(columns), table.recordLength);
}

} // namespace vlm
