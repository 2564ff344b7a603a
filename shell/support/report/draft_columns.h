#pragma once

#include "shell/support/report/report_layout.h"

namespace vlm {

// Reports laid out for a dot-matrix printer's draft face at 12 characters to the inch: a 10-point
// fixed-pitch face has the same pitch, so each picture keeps its columns.
inline constexpr Mils draftLine = 1000 / 6;

// Where a column starts, counted in characters from the left margin.
constexpr Mils draftColumn(int character)
{
    return character * 1000 / 12;
}

// The room of a field of so many characters, with a little to spare for a face a little wider.
constexpr Mils draftRoom(int characters)
{
    return characters * 1030 / 12;
}

inline ReportFont draftFont()
{
    return { "DRAFT 12CPI", 10, false, false, true };
}

} // namespace vlm
