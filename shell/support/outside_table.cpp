#include "shell/support/outside_table.h"

#include "shell/support/standard_warning.h"

namespace vlm {

namespace {

Status engineStatus(const DbfStatus& status)
{
    const int code = static_cast<int>(status.code());
    return Status::error(code < 100 ? static_cast<ErrorCode>(code) : ErrorCode::FileSystemError, status.message());
}

} // namespace

// Only the window that needed the table gives up: every other window, and its unsaved work, stays.
void failOutsideOpening(const std::filesystem::path& table, const DbfStatus& status)
{
    const std::string name = table.string();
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

bool agreeToRebuildKeys(const std::filesystem::path& table, const DbfStatus& status)
{
    return warnWithoutEnding(2, table.string(), {}, engineStatus(status)) == WarningButton::Yes;
}

} // namespace vlm
