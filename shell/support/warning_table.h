#pragma once

#include <string_view>

namespace vlm {

// The buttons of a warning; a warning answers with the value of the one pressed.
enum class WarningButton : int {
    None = 0,
    Ok = 1,
    Yes = 2,
    No = 4,
    Retry = 16,
    Cancel = 64,
};

constexpr unsigned operator|(WarningButton a, WarningButton b)
{
    return static_cast<unsigned>(a) | static_cast<unsigned>(b);
}
constexpr unsigned operator|(unsigned a, WarningButton b)
{
    return a | static_cast<unsigned>(b);
}

enum class WarningIcon { Information, Exclamation };

// Whether a warning ends the program after it is answered.
enum class WarningEnd { Never, Always, OnNo };

// A few warnings word themselves two ways; the first wording applies when the condition holds.
enum class WarningCondition {
    None,
    FirstTextIsDown, // the end of a viewed file rather than its beginning
    FirstTextIsPut, // a change rather than a deletion
    ConflictOrNoError, // the current error is 0 or "changed by another station"
};

// One numbered warning. In the wordings {1} and {2} stand for the two texts the caller passes (trailing
// blanks dropped), {L} for the first one in lower case and {E} for the error text.
struct WarningRow {
    int id;
    std::string_view caption;
    std::string_view text;
    WarningIcon icon;
    unsigned buttons;
    WarningButton defaultButton; // None: no button is the default
    WarningEnd end = WarningEnd::Never;
    std::string_view endText = {};
    WarningCondition condition = WarningCondition::None;
    std::string_view otherCaption = {};
    std::string_view otherText = {};
};

// The row of a warning id, or nullptr for an id the table does not hold (such a warning shows nothing).
const WarningRow* findWarning(int id);

} // namespace vlm
