/*
 * Keeps a dBase table and its NTX key files together behind one set of record operations. Opening
 * turns the declaration into a layout, opens the table, and derives from both a codec that knows
 * where the declared fields sit; keys are cut from rows through that codec. Appending, updating
 * and emptying change the table first and then remake the key files from what it holds. Lookups
 * take record numbers from a key file and check them against the table. keyIndexes_ runs parallel
 * to the layout's key files: read-write opening fills it at once, read-only opening leaves the
 * slots for first use.
 */
#include "dictionary/dbase/dbf_record_file.h"

#include "dictionary/dbase/dbf_field_codec.h"
#include "dictionary/dbase/user_wording.h"
#include "dictionary/support_log.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace vlm {

namespace {

std::string upper(std::string_view text)
{
    std::string out(text);
    // toupper is undefined for negative values, and bytes above 0x7F are negative where char is
    // signed, hence the cast to unsigned char.
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The column a key expression names: "FECHA", "mdh_tc->fecha" or, for a date, "DTOS(FECHA)", which
// gives the same eight characters.
std::string indexedColumn(std::string_view expression, char type)
{
    // Case and spaces are removed first, so the tests below need to know one spelling only: "dtos(
    // fecha )" arrives there as "DTOS(FECHA)".
    std::string text;
    for (char c : upper(expression))
        if (c != ' ')
            text += c;
    // Drops the five characters of "DTOS(" and the closing bracket: "DTOS(FECHA)" has 11
    // characters, so substr(5, 5) leaves "FECHA". For a character key the call stays in the text,
    // and the comparison in checkNtxLayout then fails.
    if (type == 'D' && text.starts_with("DTOS(") && text.ends_with(")"))
        text = text.substr(5, text.size() - 6);
    // This follows the DTOS step so that an alias inside the call goes too: "DTOS(MDH_TC->FECHA)"
    // becomes "MDH_TC->FECHA" and then "FECHA".
    if (const auto arrow = text.find("->"); arrow != std::string::npos)
        text = text.substr(arrow + 2);
    return text;
}

// A header naming a character set this system cannot read: its text would be taken for other letters.
DbfError unknownMark(const std::filesystem::path& path, std::uint8_t mark)
{
    char byte[8];
    std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned>(mark));
    noteForSupport(path.string() + ": unknown language driver " + byte);
    return DbfError { DbfCode::Damaged,
        "EL ARCHIVO " + userFileName(path) + " ESTA ESCRITO EN UN JUEGO DE CARACTERES QUE EL SISTEMA NO CONOCE (MARCA "
            + byte + " DE SU CABECERA)",
        true };
}

} // namespace

std::filesystem::path DbfRecordFile::keyFilePath(const std::filesystem::path& table, std::string_view name)
{
    // A bare file name has an empty parent path, which cannot be listed as a directory; "." stands
    // for the current one.
    const std::filesystem::path folder = table.has_parent_path() ? table.parent_path() : std::filesystem::path(".");
    const std::string wanted = upper(name) + ".NTX";
    std::error_code error;
    // With the error code given, a folder that cannot be opened yields an empty listing, and
    // control falls through to the constructed name. If two names differ only in case, the first
    // one listed wins.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (upper(entry.path().filename().string()) == wanted)
            return entry.path();
    // One lower-case letter in the table's extension is enough: "tc.dbf" gives "TC1.ntx" for the
    // name "TC1", "TC.DBF" gives "TC1.NTX". The name itself keeps the case of the declaration.
    const std::string extension = table.extension().string();
    const bool lowerCase = std::any_of(
        extension.begin(), extension.end(), [](char c) { return std::islower(static_cast<unsigned char>(c)); });
    return folder / (std::string(name) + (lowerCase ? ".ntx" : ".NTX"));
}

DbfResult<DbfRecordFile> DbfRecordFile::open(
    const std::filesystem::path& path, const FileDecl& decl, DbfAccess access, DbfKeyRepair repair)
{
    auto layout = DbfLayout::of(decl);
    if (!layout)
        return layout.status();
    auto table = DbfTable::open(path, access);
    if (!table)
        return table.status();
    // Refused before openKeyFiles runs, so no key file is created beside a table that cannot be
    // written.
    if (access == DbfAccess::ReadWrite && !table->header().writable())
        return fileFailure(DbfCode::LayoutMismatch, path, "this kind of dBase table is read, not written");
    // This comes before codecFor, which picks the code page for the table's text from the same
    // header mark.
    if (!markedCodePage(table->header().languageDriver, layout->codePage()))
        return unknownMark(path, table->header().languageDriver);
    auto codec = layout->codecFor(table->header());
    if (!codec)
        return aboutFile(path, codec);
    DbfRecordFile file(std::move(table).value(), std::move(layout).value(), std::move(codec).value());
    // The local layout has been moved from by now, so the count comes from the file's own copy.
    // The slots must exist before openKeyFiles assigns to them by index.
    file.keyIndexes_.resize(file.layout_.keyFiles().size());
    // A reader opens key files later, through keyFileFor, and so can use a table whose key files
    // are absent as long as it asks for nothing by key.
    if (access == DbfAccess::ReadWrite)
        if (auto status = file.openKeyFiles(repair); !status)
            return status;
    return file;
}

DbfResult<DbfRecordFile> DbfRecordFile::create(const std::filesystem::path& path, const FileDecl& decl)
{
    // Going back through open gives the new table the same checks and key file handling as an
    // existing one.
    if (auto status = writeTable(path, decl, {}); !status)
        return status;
    return open(path, decl, DbfAccess::ReadWrite);
}

DbfStatus DbfRecordFile::writeTable(
    std::span<const std::filesystem::path> paths, const FileDecl& decl, std::span<const DbfRow> rows)
{
    auto layout = DbfLayout::of(decl);
    if (!layout)
        return layout.status();
    const DbfHeader& header = layout->newHeader();
    if (auto status = DbfTable::writeTable(paths, header.columns, header.languageDriver, rows); !status)
        return status;
    // The table is complete before its key files are: the key files are then made from what it holds.
    if (layout->keyFiles().empty())
        return {};
    for (const std::filesystem::path& path : paths) {
        // Rebuild lets a damaged key file left beside an earlier table be replaced instead of
        // stopping the write.
        auto file = open(path, decl, DbfAccess::ReadWrite, DbfKeyRepair::Rebuild);
        if (!file)
            return file.status();
        // A key file from an earlier table may open without complaint, so its entries are replaced
        // here in any case. A failure at this point leaves the new tables in place.
        if (auto status = file->rebuildKeys(); !status)
            return status;
    }
    return {};
}

DbfError DbfRecordFile::about(std::uint32_t recno, const DbfError& error) const
{
    return recordFailure(path(), recno, DbfStatus { error });
}

NtxLayout DbfRecordFile::ntxLayoutOf(const DbfKeyFile& keyFile) const
{
    NtxLayout ntx;
    ntx.expression = keyFile.column;
    // A date key has the eight characters of a stored date. A character key takes the width this
    // table gives the column, which may differ from the declared one. The field must have a
    // column, as the optional is dereferenced here.
    ntx.keySize = keyFile.type == 'D' ? 8 : codec_.columnOf(keyFile.field)->width;
    ntx.unique = layout_.decl().keys[static_cast<std::size_t>(keyFile.key)].unique();
    return ntx;
}

DbfStatus DbfRecordFile::checkNtxLayout(const DbfKeyFile& keyFile, const NtxIndex& index) const
{
    const NtxLayout expected = ntxLayoutOf(keyFile);
    const NtxLayout& found = index.layout();
    // What the expressions name is compared, not how they are spelled: "DTOS(FECHA)" and "fecha"
    // both pass for a date key on FECHA. The size must agree as well, because keys are compared
    // whole.
    if (indexedColumn(found.expression, keyFile.type) != upper(keyFile.column) || found.keySize != expected.keySize)
        return fileFailure(DbfCode::LayoutMismatch, index.path(),
            "the key file indexes \"" + found.expression + "\" (" + std::to_string(found.keySize) + " characters), not "
                + keyFile.column);
    return {};
}

DbfStatus DbfRecordFile::openKeyFiles(DbfKeyRepair repair)
{
    const auto& keyFiles = layout_.keyFiles();
    for (std::size_t i = 0; i < keyFiles.size(); ++i) {
        const std::filesystem::path keyPath = keyFilePath(path(), keyFiles[i].name);
        std::error_code error;
        auto index = std::filesystem::exists(keyPath, error) ? NtxIndex::open(keyPath, true)
                                                             : DbfResult<NtxIndex>(DbfCode::Missing, "");
        // A missing key file is made whatever the repair mode; a damaged one only under Rebuild.
        // Under Refuse, KeysDamaged passes on to the check after this block and opening fails.
        const bool makeAnew = index.code() == DbfCode::Missing
            || (index.code() == DbfCode::KeysDamaged && repair == DbfKeyRepair::Rebuild);
        if (makeAnew) {
            auto entries = entriesOf(keyFiles[i]);
            if (!entries)
                return entries.status();
            index = NtxIndex::create(keyPath, ntxLayoutOf(keyFiles[i]), std::move(entries).value());
        }
        if (!index)
            return index.status();
        // A readable key file over another column is refused even under Rebuild, which covers
        // damage and not a different layout.
        if (auto status = checkNtxLayout(keyFiles[i], *index); !status)
            return status;
        keyIndexes_[i] = std::move(index).value();
    }
    return {};
}

DbfResult<NtxIndex*> DbfRecordFile::keyFileFor(int keyIndex)
{
    const auto& keyFiles = layout_.keyFiles();
    for (std::size_t i = 0; i < keyFiles.size(); ++i) {
        // keyIndex counts the declaration's keys, while i counts key files. If only key 2 has a
        // file, it sits in slot 0.
        if (keyFiles[i].key != keyIndex)
            continue;
        if (!keyIndexes_[i]) {
            auto index = NtxIndex::open(keyFilePath(path(), keyFiles[i].name), table_.writable());
            // Once the table is open, an absent key file counts as trouble with the keys, so the
            // caller gets KeysDamaged and not Missing.
            if (index.code() == DbfCode::Missing)
                return DbfError { DbfCode::KeysDamaged, index.message() };
            if (!index)
                return index.status();
            if (auto status = checkNtxLayout(keyFiles[i], *index); !status)
                return status;
            keyIndexes_[i] = std::move(index).value();
        }
        // The pointer refers into keyIndexes_: it is borrowed from this object and must not
        // outlive it.
        return &*keyIndexes_[i];
    }
    return fileFailure(DbfCode::LayoutMismatch, path(), "that key has no key file");
}

// Writing entries, probing and checking hits all build their keys here, which is what lets them be
// compared with plain equality.
std::string DbfRecordFile::keyOf(const DbfKeyFile& keyFile, const DbfRow& row) const
{
    const std::string_view raw = row.column(*codec_.columnOf(keyFile.field));
    if (keyFile.type == 'D') {
        // An empty date is blank in the key whatever the table holds for it.
        if (auto date = dbfcodec::decodeDate(raw))
            if (auto text = dbfcodec::encodeDate(*date))
                return *text;
    }
    // Character keys are the stored bytes, padding included and still in the table's code page. A
    // date that cannot be decoded also ends up here and is indexed as it stands.
    return std::string(raw);
}

DbfResult<std::vector<NtxEntry>> DbfRecordFile::entriesOf(const DbfKeyFile& keyFile)
{
    auto rows = table_.readAll();
    if (!rows)
        return rows.status();
    std::vector<NtxEntry> entries;
    entries.reserve(rows->size());
    // Record numbers start at 1, so row 0 becomes record 1. Deleted rows get entries too, which is
    // why remove can leave the key files alone.
    for (std::size_t i = 0; i < rows->size(); ++i)
        entries.push_back(NtxEntry { keyOf(keyFile, (*rows)[i]), static_cast<std::uint32_t>(i + 1) });
    return entries;
}

DbfStatus DbfRecordFile::syncKeys()
{
    const auto& keyFiles = layout_.keyFiles();
    // Only a table that has key files needs write access here; without any, there is nothing to do
    // and the call succeeds.
    if (!keyFiles.empty() && !table_.writable())
        return fileFailure(DbfCode::Denied, path(), "opened for reading only");
    for (std::size_t i = 0; i < keyFiles.size(); ++i) {
        auto index = keyFileFor(keyFiles[i].key);
        // A failure to open the index is carried over as the status of entries, so one test below
        // covers opening, reading and rebuilding. Each key file reads the whole table again.
        auto entries = index ? entriesOf(keyFiles[i]) : DbfResult<std::vector<NtxEntry>>(index.status());
        DbfStatus status = entries ? (*index)->rebuild(std::move(entries).value()) : entries.status();
        // The code of the cause is kept while the message makes clear that the table itself has
        // already changed. The first failure ends the loop.
        if (!status)
            return { status.code(),
                "the table was written but its key file " + keyFiles[i].name
                    + " was not brought up to date: " + status.message() };
    }
    return {};
}

DbfStatus DbfRecordFile::rebuildKeys()
{
    return syncKeys();
}

DbfResult<std::uint32_t> DbfRecordFile::count()
{
    return table_.count();
}

DbfResult<DbfRow> DbfRecordFile::read(std::uint32_t recno)
{
    auto row = table_.read(recno);
    if (row && row->deleted())
        return fileFailure(DbfCode::NotFound, path(), "record " + std::to_string(recno) + " is deleted");
    return row;
}

DbfResult<std::uint32_t> DbfRecordFile::next(std::uint32_t recno)
{
    auto total = table_.count();
    if (!total)
        return total.status();
    // The test candidate > recno stops the wrap at the top of the range: after 4294967295 the next
    // candidate is 0, and the loop ends with End. Starting from 0 with record 1 deleted and record
    // 2 live, it returns 2.
    for (std::uint32_t candidate = recno + 1; candidate > recno && candidate <= *total; ++candidate) {
        auto row = table_.read(candidate);
        if (!row)
            return row.status();
        if (!row->deleted())
            return candidate;
    }
    return fileFailure(DbfCode::End, path(), "no more records");
}

DbfResult<std::uint32_t> DbfRecordFile::append(const DbfRow& row)
{
    auto recno = table_.append(row);
    if (!recno)
        return recno.status();
    // The record is already in the table when this fails, so repeating the append would add it a
    // second time; the error names the record's number.
    if (auto status = syncKeys(); !status)
        return about(*recno, status.error());
    return recno;
}

DbfStatus DbfRecordFile::update(std::uint32_t recno, const DbfRow& row)
{
    if (auto status = table_.update(recno, row); !status)
        return status;
    if (auto status = syncKeys(); !status)
        return about(recno, status.error());
    return {};
}

DbfStatus DbfRecordFile::remove(std::uint32_t recno)
{
    // A deleted record keeps its key entries: the key files need no change.
    return table_.remove(recno);
}

DbfStatus DbfRecordFile::empty()
{
    if (auto status = table_.empty(); !status)
        return status;
    return syncKeys();
}

DbfResult<std::vector<std::uint32_t>> DbfRecordFile::find(int keyIndex, const DbfRow& probe)
{
    auto index = keyFileFor(keyIndex);
    if (!index)
        return index.status();
    const auto& keyFiles = layout_.keyFiles();
    // keyFileFor has failed already for a key without a file, so the search is bound to find one
    // and its result can be dereferenced.
    const DbfKeyFile& keyFile
        = *std::find_if(keyFiles.begin(), keyFiles.end(), [&](const DbfKeyFile& k) { return k.key == keyIndex; });
    // Only the key's column of the probe is looked at, but the probe must have this table's record
    // layout, since the column is cut out by offset.
    const std::string key = keyOf(keyFile, probe);
    auto found = (*index)->find(key);
    if (!found)
        return found.status();
    std::vector<std::uint32_t> live;
    for (std::uint32_t recno : *found) {
        auto row = table_.read(recno);
        // The key is compared before the deletion flag is looked at, so entries of deleted records
        // must match the table too.
        if (!row || keyOf(keyFile, *row) != key)
            return fileFailure(DbfCode::KeysDamaged, (*index)->path(),
                "the key file is out of step with the table at record " + std::to_string(recno));
        if (!row->deleted())
            live.push_back(recno);
    }
    return live;
}

DbfResult<std::vector<std::uint32_t>> DbfRecordFile::inKeyOrder(int keyIndex)
{
    auto index = keyFileFor(keyIndex);
    if (!index)
        return index.status();
    auto entries = (*index)->entries();
    if (!entries)
        return entries.status();
    // All rows are read in one go, since each entry needs its row for the check below.
    auto rows = table_.readAll();
    if (!rows)
        return rows.status();
    const auto& keyFiles = layout_.keyFiles();
    const DbfKeyFile& keyFile
        = *std::find_if(keyFiles.begin(), keyFiles.end(), [&](const DbfKeyFile& k) { return k.key == keyIndex; });
    std::vector<std::uint32_t> order;
    for (const NtxEntry& entry : *entries) {
        // The range tests must come first: record 0 would turn into a huge index, and a number
        // past the end would read outside the rows. With 5 rows, entries 1 to 5 reach rows 0 to 4.
        if (entry.recno == 0 || entry.recno > rows->size() || keyOf(keyFile, (*rows)[entry.recno - 1]) != entry.key)
            return fileFailure(DbfCode::KeysDamaged, (*index)->path(),
                "the key file is out of step with the table at record " + std::to_string(entry.recno));
        if (!(*rows)[entry.recno - 1].deleted())
            order.push_back(entry.recno);
    }
    return order;
}

} // namespace vlm
