#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/fixed_string.h"
#include "dictionary/records/mdh_tc.h"
#include "shell/support/outside_table.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vlm {

// The setting that names the folder of the outside accounting program's tables.
inline constexpr std::string_view SisContTablesSetting = "siscont_tables";

// The Windows-style name of a table of the outside accounting program: the folder the installation
// names in the setting siscont_tables (by default the program's own folder) and the table's file name.
std::string sisContTableName(std::string_view fileName);

// The declaration of an outside table with its name taken from the setting each time it is asked for,
// so that the forms and lists open the table where the installation keeps it.
template <class R> const FileDecl& sisContDecl()
{
    static String<100> name;
    static const FileDecl decl = [] {
        FileDecl named = FileOf<R>::decl;
        named.literalName = {};
        named.nameVariable = &name;
        return named;
    }();
    const std::string_view literal = FileOf<R>::decl.literalName;
    const auto slash = literal.find_last_of('\\');
    name = sisContTableName(slash == std::string_view::npos ? literal : literal.substr(slash + 1));
    return decl;
}

// Opens an outside table in place, as the procedures that maintain it open it (see openOutsideTable).
template <class R> std::optional<DbfFile<R>> openSisContTable()
{
    const FileDecl& decl = sisContDecl<R>();
    return openOutsideTable<R>(decl.name(), SisContTablesSetting, decl);
}

// Opens an outside table to be read, as the journals read the rates: read-only, so that nothing is
// written in the accounting program's folder (not even a key file it lacks), and refused when its
// header counts other than the records it holds, which would leave records unread without a word.
template <class R> std::optional<DbfFile<R>> readSisContTable()
{
    const FileDecl& decl = sisContDecl<R>();
    return openOutsideTable<R>(decl.name(), SisContTablesSetting, decl, DbfAccess::ReadOnly);
}

// One press of a journal window's GRABAR: the accounting system's rate table is read whole and its rows
// handed to `write` under the wait cursor (`write` answers empty when the journal at `journal` was
// written, else why not, and notes what the file's code page could not hold). A failure is told under
// `title`, and so is a note; success is silent. Without the table nothing is written (the user was told).
using SisContJournalWrite = std::function<std::string(std::span<const MDH_TC> rates, std::string* note)>;
void runSisContJournal(std::string_view title, const std::filesystem::path& journal, const SisContJournalWrite& write);

} // namespace vlm
