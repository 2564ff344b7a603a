#pragma once

#include "dictionary/field_types.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace vlm {

// One field's value, taken out of a record to position a scan or compare keys.
using FieldValue = std::variant<std::int64_t, double, std::string>;

// Receives a record's fields in order when the engine stores it.
class FieldSink {
public:
    virtual ~FieldSink() = default;
    virtual void integer(int field, std::int64_t value) = 0;
    virtual void real(int field, double value) = 0;
    virtual void text(int field, std::string_view value) = 0;
};

// Gives a record's fields in order when the engine reads it.
class FieldSource {
public:
    virtual ~FieldSource() = default;
    virtual std::int64_t integer(int field) = 0;
    virtual double real(int field) = 0;
    virtual std::string_view text(int field) = 0;
};

// Where a field of a typed record lies in it and how it is held (a Memo as a String of its width): a
// row is read into the record, and a list takes a record's fields out, in one pass over the fields
// instead of a call through FieldSource or FieldSink for each (field_slots.h).
struct FieldSlot {
    std::size_t offset = 0;
    FieldType type = FieldType::Long;
    std::size_t width = 0; // a text's characters
};

// What the engine needs to move a record of any layout in and out of its table, made once per layout
// from the layout's visitor so that the engine itself stays untyped.
struct RecordOps {
    FieldValue (*get)(const void* record, int field);
    void (*set)(void* record, int field, const FieldValue& value);
    void (*clear)(void* record);
    void (*writeAll)(const void* record, FieldSink& sink);
    void (*readAll)(void* record, FieldSource& source);
    std::span<const FieldSlot> layout {}; // by field; empty for a layout known only at run time
};

namespace detail {

inline FieldValue toValue(const Byte& v)
{
    return std::int64_t { v };
}
inline FieldValue toValue(const Long& v)
{
    return std::int64_t { v };
}
inline FieldValue toValue(const Real& v)
{
    return v;
}
inline FieldValue toValue(const Date& v)
{
    return std::int64_t { v.value };
}
template <std::size_t N> FieldValue toValue(const String<N>& v)
{
    return v.str();
}

inline std::int64_t asInt(const FieldValue& v)
{
    if (auto p = std::get_if<std::int64_t>(&v))
        return *p;
    if (auto p = std::get_if<double>(&v))
        return static_cast<std::int64_t>(*p);
    return std::atoll(std::get<std::string>(v).c_str());
}
inline double asReal(const FieldValue& v)
{
    if (auto p = std::get_if<double>(&v))
        return *p;
    if (auto p = std::get_if<std::int64_t>(&v))
        return static_cast<double>(*p);
    return std::atof(std::get<std::string>(v).c_str());
}
inline std::string asText(const FieldValue& v)
{
    if (auto p = std::get_if<std::string>(&v))
        return *p;
    if (auto p = std::get_if<std::int64_t>(&v))
        return std::to_string(*p);
    return std::to_string(std::get<double>(v));
}

inline void fromValue(Byte& out, const FieldValue& v)
{
    out = static_cast<Byte>(asInt(v));
}
inline void fromValue(Long& out, const FieldValue& v)
{
    out = static_cast<Long>(asInt(v));
}
inline void fromValue(Real& out, const FieldValue& v)
{
    out = asReal(v);
}
inline void fromValue(Date& out, const FieldValue& v)
{
    out.value = static_cast<StdDate>(asInt(v));
}
template <std::size_t N> void fromValue(String<N>& out, const FieldValue& v)
{
    out = asText(v);
}

inline void write(FieldSink& s, int i, const Byte& v)
{
    s.integer(i, v);
}
inline void write(FieldSink& s, int i, const Long& v)
{
    s.integer(i, v);
}
inline void write(FieldSink& s, int i, const Real& v)
{
    s.real(i, v);
}
inline void write(FieldSink& s, int i, const Date& v)
{
    s.integer(i, v.value);
}
template <std::size_t N> void write(FieldSink& s, int i, const String<N>& v)
{
    s.text(i, v.view());
}

inline void read(FieldSource& s, int i, Byte& v)
{
    v = static_cast<Byte>(s.integer(i));
}
inline void read(FieldSource& s, int i, Long& v)
{
    v = static_cast<Long>(s.integer(i));
}
inline void read(FieldSource& s, int i, Real& v)
{
    v = s.real(i);
}
inline void read(FieldSource& s, int i, Date& v)
{
    v.value = static_cast<StdDate>(s.integer(i));
}
template <std::size_t N> void read(FieldSource& s, int i, String<N>& v)
{
    v = s.text(i);
}

template <class Member> constexpr std::size_t textWidth()
{
    if constexpr (requires { Member::width; })
        return Member::width;
    else
        return 0;
}

// The layout of a typed record's fields, found on a record made for the purpose.
template <class Record> std::vector<FieldSlot> fieldSlots()
{
    std::vector<FieldSlot> layout;
    const auto record = std::make_unique<Record>();
    const auto* base = reinterpret_cast<const char*>(record.get());
    Record::visit(*record, [&](int, const auto& member) {
        using Member = std::remove_cvref_t<decltype(member)>;
        const auto offset = static_cast<std::size_t>(reinterpret_cast<const char*>(&member) - base);
        const FieldType type
            = FieldTraits<Member>::type == FieldType::Memo ? FieldType::String : FieldTraits<Member>::type;
        layout.push_back({ offset, type, textWidth<Member>() });
    });
    return layout;
}

} // namespace detail

template <class Record> const RecordOps& recordOps()
{
    static const std::vector<FieldSlot> layout = detail::fieldSlots<Record>();
    static const RecordOps ops {
        [](const void* rec, int field) {
            FieldValue out;
            Record::visit(*static_cast<const Record*>(rec), [&](int i, const auto& member) {
                if (i == field)
                    out = detail::toValue(member);
            });
            return out;
        },
        [](void* rec, int field, const FieldValue& value) {
            Record::visit(*static_cast<Record*>(rec), [&](int i, auto& member) {
                if (i == field)
                    detail::fromValue(member, value);
            });
        },
        [](void* rec) { *static_cast<Record*>(rec) = Record {}; },
        [](const void* rec, FieldSink& sink) {
            Record::visit(*static_cast<const Record*>(rec), [&](int i, const auto& m) { detail::write(sink, i, m); });
        },
        [](void* rec, FieldSource& source) {
            Record::visit(*static_cast<Record*>(rec), [&](int i, auto& m) { detail::read(source, i, m); });
        },
        layout,
    };
    return ops;
}

} // namespace vlm
