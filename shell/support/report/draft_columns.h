#pragma once

#include "shell/support/report/report_layout.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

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

// A field of so many characters at a column, on the band's first line unless told; numbers align right.
inline ReportControl draftField(
    int column, int characters, std::string name, std::string picture, ReportAlign align = ReportAlign::Left)
{
    return ReportControl::field(
        draftColumn(column), 0, draftRoom(characters), std::move(name), std::move(picture), align);
}

inline ReportControl draftNumber(int column, int characters, std::string name, std::string picture)
{
    return draftField(column, characters, std::move(name), std::move(picture), ReportAlign::Right);
}

inline ReportFont draftFont()
{
    return { "DRAFT 12CPI", 10, false, false, true };
}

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

// A fixed-pitch face made small enough, in half points, that `characters` fit within `room`: for a
// pre-printed form whose boxes cannot move, the figure narrows instead. Never larger than the face given.
inline ReportFont fixedPitchWithin(ReportFont face, Mils room, int characters)
{
    const double fitting = std::floor(room * 72.0 / (characters * 600.0) * 2) / 2;
    face.pointSize = std::min(face.pointSize, fitting);
    return face;
}

// A ten-year firm's amount (±999,999,999.99), stock (±9,999,999.999) and unit cost (an amount kept to
// the thousandth), with sign and separators, on a form's box: in the form's face, narrowed only for a
// value that does not fit.
inline ReportControl wholeAmount(const ReportFont& face, Mils x, Mils y, Mils room, std::string name)
{
    return ReportControl::field(x, y, room, std::move(name), "@n-15.2", ReportAlign::Right)
        .withFont(face)
        .narrowedToFit();
}

inline ReportControl wholeQuantity(const ReportFont& face, Mils x, Mils y, Mils room, std::string name)
{
    return ReportControl::field(x, y, room, std::move(name), "@n-14.3", ReportAlign::Right)
        .withFont(face)
        .narrowedToFit();
}

inline ReportControl wholeCost(const ReportFont& face, Mils x, Mils y, Mils room, std::string name)
{
    return ReportControl::field(x, y, room, std::move(name), "@n-16.3", ReportAlign::Right)
        .withFont(face)
        .narrowedToFit();
}

// A quantity where the form counts units, in the band's face: a whole value without decimals, a value
// with a fraction with its thousandths, each with sign and separators, narrowed only as far as its box
// needs.
inline ReportControl unitsQuantity(Mils x, Mils room, std::string name)
{
    return ReportControl::field(x, 0, room, std::move(name), "@n-10", ReportAlign::Right)
        .withFractions(3)
        .narrowedToFit();
}

} // namespace vlm
