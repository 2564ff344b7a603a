#pragma once

#include "dictionary/engine/record_ops.h"
#include "dictionary/fixed_string.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

// A typed record's fields reached through their slots (RecordOps::layout): a row read into the record
// and a record's fields taken out, each as the record's own members hold and take them, with no call
// through FieldSource or FieldSink for each field.
namespace vlm {
namespace record_fields {

// A String<N> holds its value in its one member, at the String's own address.
static_assert(std::is_standard_layout_v<String<1>> && std::is_standard_layout_v<Memo>);

template <class T> T& at(void* record, const FieldSlot& slot)
{
    return *reinterpret_cast<T*>(static_cast<char*>(record) + slot.offset);
}

template <class T> const T& at(const void* record, const FieldSlot& slot)
{
    return *reinterpret_cast<const T*>(static_cast<const char*>(record) + slot.offset);
}

inline std::string& textAt(void* record, const FieldSlot& slot)
{
    return at<std::string>(record, slot);
}
inline const std::string& textAt(const void* record, const FieldSlot& slot)
{
    return at<std::string>(record, slot);
}

// Reads a record's fields from a row: field i from column columns[i] (-1: left blank), or from column
// first + i without columns. `row` gives integer(c), real(c) and text(c) of its columns, as Statement
// does; each field takes its value as its member's assignment takes it (a text cut to its width).
template <class Row>
void readRow(void* record, std::span<const FieldSlot> fields, const Row& row, const int* columns, int first)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldSlot& slot = fields[i];
        const int column = columns ? columns[i] : first + static_cast<int>(i);
        switch (slot.type) {
        case FieldType::Byte:
            at<Byte>(record, slot) = column < 0 ? Byte {} : static_cast<Byte>(row.integer(column));
            break;
        case FieldType::Long:
            at<Long>(record, slot) = column < 0 ? Long {} : static_cast<Long>(row.integer(column));
            break;
        case FieldType::Date:
            at<Date>(record, slot).value = column < 0 ? StdDate {} : static_cast<StdDate>(row.integer(column));
            break;
        case FieldType::Real:
            at<Real>(record, slot) = column < 0 ? Real {} : row.real(column);
            break;
        default:
            assignClipped(textAt(record, slot), column < 0 ? std::string_view {} : row.text(column), slot.width);
            break;
        }
    }
}

// A field's value as the record's get() gives it, into `out`, reusing a text's room.
inline void take(const void* record, const FieldSlot& slot, FieldValue& out)
{
    switch (slot.type) {
    case FieldType::Byte:
        out = std::int64_t { at<Byte>(record, slot) };
        break;
    case FieldType::Long:
        out = std::int64_t { at<Long>(record, slot) };
        break;
    case FieldType::Date:
        out = std::int64_t { at<Date>(record, slot).value };
        break;
    case FieldType::Real:
        out = at<Real>(record, slot);
        break;
    default:
        if (auto* text = std::get_if<std::string>(&out))
            text->assign(textAt(record, slot));
        else
            out = textAt(record, slot);
        break;
    }
}

} // namespace record_fields
} // namespace vlm
