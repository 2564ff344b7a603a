#pragma once

#include "dictionary/fixed_string.h"
#include "dictionary/std_date.h"

#include <cstdint>
#include <string_view>

namespace vlm {

enum class FieldType : std::uint8_t { Byte, Long, Real, String, Date, Memo };

using Byte = std::uint8_t;
using Long = std::int32_t;
using Real = double;

// A calendar date column of a dBase file, held as a standard date (0 = empty date).
struct Date {
    StdDate value = 0;

    Date() = default;
    Date(StdDate date)
        : value(date)
    {
    }
    operator StdDate() const { return value; }
    bool operator==(const Date&) const = default;
};

template <class T> struct FieldTraits;

template <> struct FieldTraits<Byte> {
    static constexpr FieldType type = FieldType::Byte;
    static constexpr int width = 1;
};
template <> struct FieldTraits<Long> {
    static constexpr FieldType type = FieldType::Long;
    static constexpr int width = 4;
};
template <> struct FieldTraits<Real> {
    static constexpr FieldType type = FieldType::Real;
    static constexpr int width = 8;
};
template <std::size_t N> struct FieldTraits<String<N>> {
    static constexpr FieldType type = FieldType::String;
    static constexpr int width = static_cast<int>(N);
};
template <> struct FieldTraits<Date> {
    static constexpr FieldType type = FieldType::Date;
    static constexpr int width = 4;
};
// A memo is held apart from the record: it takes no room in the record size.
template <> struct FieldTraits<Memo> {
    static constexpr FieldType type = FieldType::Memo;
    static constexpr int width = 0;
};

// One field of a record layout, in record order.
struct FieldDef {
    std::string_view name; // without the prefix: "NROMOV"
    FieldType type;
    int width; // bytes in the record; characters for a STRING; 0 for the memo
    std::string_view external; // dBase column specification, "CANTIDAD=N(11.3)"; empty when none
};

} // namespace vlm
