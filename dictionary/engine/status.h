#pragma once

#include <string>

namespace vlm {

// The codes the data files answer with; windows turn them into the standard warnings.
enum class ErrorCode : int {
    None = 0,
    FileMissing = 2,
    AccessDenied = 5,
    FileLocked = 32,
    NoMoreRecords = 33,
    KeyNotFound = 35,
    DuplicateKey = 40,
    KeysDamaged = 46,
    LayoutMismatch = 47,
    AlreadyOpen = 52,
    ChangedByOther = 89,
    FileSystemError = 90,
};

// The outcome of a file operation: a code and, when it failed, a message a user can read.
struct Status {
    ErrorCode code = ErrorCode::None;
    std::string message;

    static Status ok() { return {}; }
    static Status error(ErrorCode code, std::string message) { return {code, std::move(message)}; }

    // 52 (already open) counts as success, as every caller treats it.
    bool isOk() const { return code == ErrorCode::None || code == ErrorCode::AlreadyOpen; }
    explicit operator bool() const { return isOk(); }
    int number() const { return static_cast<int>(code); }
};

// A file another station holds, told with what the user does about it: the other station's work ends
// within moments, and the same action then goes through.
inline Status inUseByAnotherStation(Status held)
{
    held.message += ": espere a que la otra estación termine y vuelva a intentarlo";
    return held;
}

} // namespace vlm
