#pragma once

#include <string>
#include <string_view>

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
    static Status error(ErrorCode code, std::string message) { return { code, std::move(message) }; }

    // 52 (already open) counts as success, as every caller treats it.
    bool isOk() const { return code == ErrorCode::None || code == ErrorCode::AlreadyOpen; }
    explicit operator bool() const { return isOk(); }
    int number() const { return static_cast<int>(code); }
};

// How a message ends whose action can simply be done again once the cause is gone (a server lost or
// out of reach, a file another station holds for a moment). Such a failure never ends the program: the
// clerk's open windows and their work stay for the next try.
inline constexpr std::string_view TryAgainWords = "vuelva a intentarlo";
inline constexpr std::string_view MayBeTriedAgainWords = "puede intentarse de nuevo";

inline bool canBeTriedAgain(const Status& s)
{
    return !s.isOk()
        && (s.message.find(TryAgainWords) != std::string::npos
            || s.message.find(MayBeTriedAgainWords) != std::string::npos);
}

// A file another station holds, told with what the user does about it: the other station's work ends
// within moments, and the same action then goes through.
inline Status inUseByAnotherStation(Status held)
{
    held.message += ": espere a que la otra estación termine y " + std::string(TryAgainWords);
    return held;
}

} // namespace vlm
