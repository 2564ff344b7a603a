/*
 * Builds the Spanish sentences for failures of files and records, and sends the technical side to
 * the support log. fileFailure picks its sentence by the error code, fileSystemFailure by the
 * system's error number, and recordFailure puts the record's place before a message that is not
 * yet worded. The errors built here are marked as worded, so that recordFailure and aboutFile pass
 * them on instead of wrapping them a second time.
 */
#include "dictionary/dbase/user_wording.h"

#include "dictionary/engine/host_path.h"
#include "dictionary/support_log.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <regex>

namespace vlm {

namespace {

} // namespace

// A reason the user cannot act on is told as a failure of the system; its number is support's.
std::string systemReasonInWords(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return "NO HAY PERMISO";
    case EROFS:
        return "EL DISCO ES SOLO DE LECTURA";
    case ENOSPC:
    case EDQUOT:
        return "EL DISCO ESTA LLENO";
    case ENOENT:
        return "NO EXISTE";
    case ENOTDIR:
    case EEXIST:
        return "UN ARCHIVO OCUPA EL LUGAR DE UNA CARPETA";
    case EISDIR:
        return "ES UNA CARPETA";
    case EBUSY:
    case ETXTBSY:
        return "ESTA EN USO";
    case EIO:
        return "FALLO DEL DISCO";
    case ENAMETOOLONG:
        return "EL NOMBRE ES DEMASIADO LARGO";
    // The log keeps the number, since the user gets the same sentence for every error that lands
    // here.
    default:
        noteForSupport("error del sistema " + std::to_string(error) + ": " + std::strerror(error));
        return "FALLO DEL SISTEMA";
    }
}

namespace {

std::string sentenceFor(DbfCode code, const std::string& file)
{
    // There is no default, so a code without a case of its own falls through to the general
    // sentence at the end.
    switch (code) {
    case DbfCode::Ok:
        return {};
    case DbfCode::Missing:
        return "NO EXISTE EL ARCHIVO " + file;
    case DbfCode::Denied:
        return "NO HAY PERMISO PARA ESCRIBIR EN EL ARCHIVO " + file;
    case DbfCode::End:
        return "NO HAY MAS REGISTROS EN EL ARCHIVO " + file;
    case DbfCode::NotFound:
        return "NO SE ENCONTRO EL REGISTRO EN EL ARCHIVO " + file;
    case DbfCode::KeysDamaged:
        return "LOS INDICES DEL ARCHIVO " + file + " ESTAN DAÑADOS: HAY QUE RECONSTRUIRLOS";
    case DbfCode::LayoutMismatch:
        return "LAS COLUMNAS DEL ARCHIVO " + file + " NO SON LAS QUE ESPERA EL SISTEMA";
    case DbfCode::FileSystem:
        return "NO SE PUDO LEER O ESCRIBIR EL ARCHIVO " + file;
    case DbfCode::Damaged:
        return "EL ARCHIVO " + file + " ESTA DAÑADO O NO TIENE LA FORMA DE UNA TABLA";
    case DbfCode::BadValue:
        return "EL ARCHIVO " + file + " NO PUEDE GUARDAR ESE VALOR";
    }
    return "NO SE PUDO USAR EL ARCHIVO " + file;
}

// The reading to the end of a table is no failure: nothing of it is worth a support person's time.
bool worthNoting(DbfCode code)
{
    return code != DbfCode::End && code != DbfCode::NotFound;
}

} // namespace

// The pattern is tied to the end of the name and wants two numbers joined by a dash:
// "A.DBF.12-3.old" is told as "A.DBF", while "A.12.tmp" keeps its ending.
std::string userFileName(const std::filesystem::path& path)
{
    // A writer's file beside its table ("RV43512.DBF.6978-0.tmp") is the table to the user.
    static const std::regex beside(R"(\.[0-9]+-[0-9]+\.(tmp|old)$)");
    return std::regex_replace(firmFileName(path), beside, "");
}

// The detail reaches only the log; the user's sentence depends on the code and the name alone.
DbfError fileFailure(DbfCode code, const std::filesystem::path& path, const std::string& detail)
{
    if (worthNoting(code))
        noteForSupport(path.string() + ": " + detail);
    return DbfError { code, sentenceFor(code, userFileName(path)), true };
}

std::string recordPlaceInWords(const std::filesystem::path& path, std::size_t record)
{
    return "EL REGISTRO " + std::to_string(record) + " DEL ARCHIVO " + userFileName(path);
}

DbfError recordFailure(const std::filesystem::path& path, std::size_t record, const DbfStatus& failed)
{
    // Already a full sentence for the user, so it goes on unchanged, without the record's number.
    if (failed.worded())
        return failed.error();
    return DbfError { failed.code(), recordPlaceInWords(path, record) + ": " + failed.message(), true };
}

DbfError fileSystemFailure(const std::filesystem::path& path, std::string_view doing, int error)
{
    // Callers can tell a missing or forbidden file from the rest by the code. A full disk keeps
    // FileSystem, and with "CREAR EL ARCHIVO" reads "NO SE PUDO CREAR EL ARCHIVO", the name, then
    // ": EL DISCO ESTA LLENO".
    DbfCode code = DbfCode::FileSystem;
    if (error == ENOENT || error == ENOTDIR)
        code = DbfCode::Missing;
    else if (error == EACCES || error == EPERM || error == EROFS)
        code = DbfCode::Denied;
    noteForSupport(path.string() + ": " + std::string(doing) + ": " + std::strerror(error));
    return DbfError { code,
        "NO SE PUDO " + std::string(doing) + " " + userFileName(path) + ": " + systemReasonInWords(error), true };
}

std::string numberInWords(double value)
{
    if (!std::isfinite(value))
        return "SIN VALOR";
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", value);
    std::string figures = text;
    // The decimal point ends the stripping, so 100 goes from "100.000000" to "100." and then to
    // "100", with its own zeros kept.
    while (figures.back() == '0')
        figures.pop_back();
    if (figures.back() == '.')
        figures.pop_back();
    return figures;
}

} // namespace vlm
