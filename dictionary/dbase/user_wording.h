#pragma once

#include "dictionary/dbase/dbf_error.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace vlm {

// The failures of the dBase and text files in the user's words: a sentence in Spanish naming the file as
// the firm names it (".\EXCEL\ALMSTOCK.DBF"), never by this machine's path. What a support person needs
// (the path, the driver's own account) goes to the support log.

// A failure about the file `path` as a whole: what `code` means for it, with `detail` for support.
DbfError fileFailure(DbfCode code, const std::filesystem::path& path, const std::string& detail);

// A failure met while using the file `path`: kept when it already says what happened to which file,
// else told as fileFailure() tells its code.
template <class Failed> DbfError aboutFile(const std::filesystem::path& path, const Failed& failed)
{
    if (failed.worded())
        return DbfError { failed.code(), failed.message(), true };
    return fileFailure(failed.code(), path, failed.message());
}

// Where a record of the file `path` stands, numbered from 1 as the file counts them: "EL REGISTRO 3 DEL
// ARCHIVO .\PERSONAL\TORVAL.DBF".
std::string recordPlaceInWords(const std::filesystem::path& path, std::size_t record);

// A failure of one record of the file `path` (a value a column cannot hold or that cannot be read),
// numbered from 1 as the file counts them.
DbfError recordFailure(const std::filesystem::path& path, std::size_t record, const DbfStatus& failed);

// The system refused or failed `doing` ("CREAR EL ARCHIVO", "LEER EL ARCHIVO") with `path`, for the
// reason of the system's error number `error`.
DbfError fileSystemFailure(const std::filesystem::path& path, std::string_view doing, int error);

// The name the user knows a file by; a writer's temporary file beside its table is named as the table.
std::string userFileName(const std::filesystem::path& path);

// The system's error number `error` as the user can act on it ("NO HAY PERMISO", "EL DISCO ESTA LLENO").
std::string systemReasonInWords(int error);

// A number as a value in a sentence: its figures without trailing zeros ("123456789012.5").
std::string numberInWords(double value);

} // namespace vlm
