#include "shell/support/siscont_table.h"

#include "dictionary/settings.h"
#include "shell/support/standard_warning.h"

namespace vlm {

namespace {

Status engineStatus(const DbfStatus& status)
{
    const int code = static_cast<int>(status.code());
    return Status::error(code < 100 ? static_cast<ErrorCode>(code) : ErrorCode::FileSystemError, status.message());
}

} // namespace

std::string sisContTableName(std::string_view fileName)
{
    std::string folder = setting("siscont_tables", "F:\\MENDALO\\CONTA04\\");
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/')
        folder += '\\';
    return folder + std::string(fileName);
}

// Only the window that needed the table gives up: every other window, and its unsaved work, stays.
void failSisContOpening(const FileDecl& decl, const DbfStatus& status)
{
    const std::string name = decl.name();
    switch (status.code()) {
    case DbfCode::Missing:
        warnWithoutEnding(4, name, {}, engineStatus(status));
        return;
    case DbfCode::LayoutMismatch:
        warnWithoutEnding(1, name, {}, engineStatus(status));
        return;
    default:
        warnWithoutEnding(30, name, {}, engineStatus(status));
    }
}

bool agreeToRebuildKeys(const FileDecl& decl, const DbfStatus& status)
{
    return warnWithoutEnding(2, decl.name(), {}, engineStatus(status)) == WarningButton::Yes;
}

} // namespace vlm
