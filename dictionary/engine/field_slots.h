#pragma once

#include "dictionary/engine/record_ops.h"
#include "dictionary/fixed_string.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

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

// Reads a field from column `column` of a row. `row` gives integer(c), real(c) and text(c) of its
// columns, as Statement does; the field takes its value as its member's assignment takes it (a text cut
// to its width).
template <class Row> void readField(void* record, const FieldSlot& slot, const Row& row, int column)
{
    switch (slot.type) {
    case FieldType::Byte:
        at<Byte>(record, slot) = static_cast<Byte>(row.integer(column));
        break;
    case FieldType::Long:
        at<Long>(record, slot) = static_cast<Long>(row.integer(column));
        break;
    case FieldType::Date:
        at<Date>(record, slot).value = static_cast<StdDate>(row.integer(column));
        break;
    case FieldType::Real:
        at<Real>(record, slot) = row.real(column);
        break;
    default:
        assignClipped(textAt(record, slot), row.text(column), slot.width);
        break;
    }
}

// Reads every field of a record from a row, field i from column first + i.
template <class Row> void readRow(void* record, std::span<const FieldSlot> fields, const Row& row, int first)
{
    for (std::size_t i = 0; i < fields.size(); ++i)
        readField(record, fields[i], row, first + static_cast<int>(i));
}

// How a list's rows fill a typed record, worked out once for the columns its scan selects: the fields
// a row brings, each with its column and kind, and the fields it leaves out, gathered by how they are
// held, so that reading a row is copying its values and blanking the rest, with no decision per field.
class RowReading {
public:
    // For a record of `layout` whose field i comes from column columns[i] (-1: left blank).
    void plan(std::span<const FieldSlot> layout, std::span<const int> columns)
    {
        layout_ = layout.data();
        columns_.assign(columns.begin(), columns.end());
        brought_.clear();
        brought_.reserve(layout.size());
        std::array<std::size_t, BlankKinds> blanks {};
        for (std::size_t i = 0; i < layout.size(); ++i) {
            if (columns[i] >= 0)
                brought_.push_back({ layout[i], columns[i] });
            else
                ++blanks[kindOf(layout[i].type)];
        }
        // Each kind's blanks together, in the order of the kinds.
        std::size_t end = 0;
        for (std::size_t k = 0; k < BlankKinds; ++k)
            blankEnds_[k] = end += blanks[k];
        blanks_.resize(end);
        for (std::size_t i = 0; i < layout.size(); ++i)
            if (columns[i] < 0) {
                const std::size_t k = kindOf(layout[i].type);
                blanks_[blankEnds_[k] - blanks[k]--] = layout[i].offset;
            }
    }

    bool plannedFor(std::span<const FieldSlot> layout, std::span<const int> columns) const
    {
        return layout_ == layout.data() && std::equal(columns.begin(), columns.end(), columns_.begin(), columns_.end());
    }

    // `row` as readField takes it.
    template <class Row> void read(void* record, const Row& row) const
    {
        for (const Brought& field : brought_)
            readField(record, field.slot, row, field.column);
        char* base = static_cast<char*>(record);
        const std::size_t* blank = blanks_.data();
        for (const std::size_t* end = blank + blankEnds_[BlankByte]; blank != end; ++blank)
            *reinterpret_cast<Byte*>(base + *blank) = Byte {};
        for (const std::size_t* end = blanks_.data() + blankEnds_[BlankLong]; blank != end; ++blank)
            *reinterpret_cast<Long*>(base + *blank) = Long {};
        for (const std::size_t* end = blanks_.data() + blankEnds_[BlankDate]; blank != end; ++blank)
            reinterpret_cast<Date*>(base + *blank)->value = StdDate {};
        for (const std::size_t* end = blanks_.data() + blankEnds_[BlankReal]; blank != end; ++blank)
            *reinterpret_cast<Real*>(base + *blank) = Real {};
        for (const std::size_t* end = blanks_.data() + blankEnds_[BlankText]; blank != end; ++blank)
            reinterpret_cast<std::string*>(base + *blank)->clear();
    }

private:
    enum Blank : std::size_t { BlankByte, BlankLong, BlankDate, BlankReal, BlankText, BlankKinds };
    static Blank kindOf(FieldType type)
    {
        switch (type) {
        case FieldType::Byte:
            return BlankByte;
        case FieldType::Long:
            return BlankLong;
        case FieldType::Date:
            return BlankDate;
        case FieldType::Real:
            return BlankReal;
        default:
            return BlankText;
        }
    }

    struct Brought {
        FieldSlot slot;
        int column;
    };
    const FieldSlot* layout_ = nullptr;
    std::vector<int> columns_;
    std::vector<Brought> brought_;
    std::vector<std::size_t> blanks_; // the offsets of the fields left blank, by kind
    std::array<std::size_t, BlankKinds> blankEnds_ {}; // where each kind's offsets end in blanks_
};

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
