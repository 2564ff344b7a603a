#pragma once

#include "shell/support/report/draft_columns.h"

namespace vlm::warehouse {

// The stock reports are laid out for the draft face the other draft reports share.
using vlm::draftColumn;
using vlm::draftFont;
using vlm::draftLine;
using vlm::draftRoom;

// The condensed face at 15 characters to the inch, for the fanfold reports whose figures of a ten-year
// firm and names at full width do not fit across at 12.
inline constexpr int condensedPitch = 15;

// Where a column starts and the room of a field, in characters of the condensed face.
constexpr Mils condensedColumn(int character)
{
    return character * 1000 / condensedPitch;
}

constexpr Mils condensedRoom(int characters)
{
    return characters * 1030 / condensedPitch;
}

inline ReportFont condensedFont()
{
    return { "DRAFT 15CPI", 10.0 * 12 / condensedPitch, false, false, true };
}

} // namespace vlm::warehouse
