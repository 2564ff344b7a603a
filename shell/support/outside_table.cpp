#include "shell/support/outside_table.h"

#include "dictionary/dbase/user_wording.h"
#include "dictionary/fixed_string.h"
#include "dictionary/support_log.h"
#include "shell/support/standard_warning.h"

namespace vlm {

namespace {

// The cause alone, in the dBase layer's own words: the warning names the table already. A sentence
// that names the file says its cause after the name ("NO SE PUDO LEER EL ARCHIVO F:\X.DBF: ES UNA
// CARPETA") or is about the file as its subject ("EL ARCHIVO F:\X.DBF ESTA DAÑADO: SU CABECERA CUENTA 2
// REGISTROS PERO EL ARCHIVO TIENE 5"); only one that says neither is told by its code.
std::string outsideCause(std::string_view windowsName, const DbfStatus& status)
{
    const std::string& told = status.message();
    const std::string name = userFileName(hostPath(windowsName));
    if (const auto at = told.find(name + ": "); at != std::string::npos)
        return told.substr(at + name.size() + 2);
    if (const std::string subject = "EL ARCHIVO " + name + " "; told.starts_with(subject))
        return told.substr(subject.size());
    switch (status.code()) {
    case DbfCode::Missing:
        return "NO EXISTE";
    case DbfCode::Denied:
        return "NO HAY PERMISO PARA USARLO";
    case DbfCode::LayoutMismatch:
        return "SUS COLUMNAS NO SON LAS QUE ESPERA EL SISTEMA";
    case DbfCode::KeysDamaged:
        return "SUS INDICES ESTAN DAÑADOS";
    case DbfCode::Damaged:
        return "ESTA DAÑADO O NO ES UNA TABLA";
    default:
        return "NO SE PUDO LEER";
    }
}

Status outsideStatus(std::string_view windowsName, std::string_view setting, const DbfStatus& status)
{
    noteForSupport(std::string(clip(windowsName)) + " (" + hostPath(windowsName).string() + "): " + status.message());
    std::string cause = outsideCause(windowsName, status);
    if (!setting.empty())
        cause += "; REVISE EL VALOR " + std::string(setting) + " DE velmor.ini";
    const int code = static_cast<int>(status.code());
    return Status::error(code < 100 ? static_cast<ErrorCode>(code) : ErrorCode::FileSystemError, cause);
}

} // namespace

// Only the window that needed the table gives up: every other window, and its unsaved work, stays.
void failOutsideOpening(std::string_view windowsName, std::string_view setting, const DbfStatus& status)
{
    const std::string name(clip(windowsName));
    const Status told = outsideStatus(windowsName, setting, status);
    switch (status.code()) {
    case DbfCode::Missing:
        warnWithoutEnding(4, name, {}, told);
        return;
    case DbfCode::LayoutMismatch:
        warnWithoutEnding(1, name, {}, told);
        return;
    default:
        warnWithoutEnding(30, name, {}, told);
    }
}

bool agreeToRebuildKeys(std::string_view windowsName, const DbfStatus& status)
{
    return warnWithoutEnding(2, clip(windowsName), {}, outsideStatus(windowsName, {}, status)) == WarningButton::Yes;
}

} // namespace vlm
