#pragma once

#include "dictionary/field_types.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace vlm {

// A value a control prints: a number (dates and times as their standard numbers) or a text.
using ReportValue = std::variant<double, std::string>;

// The names a layout's controls print, each tied to where its current value lives: a field of a
// record buffer ("LIN:LINCOD") or a local of the report ("Ld_Tipo"). A value is read when its band
// prints, so a control always shows what the buffer holds at that moment.
class ReportBindings {
public:
    using Getter = std::function<ReportValue()>;
    // A text field where its buffer holds it, read without a copy (a long report prints hundreds of
    // thousands of them); valid until the buffer changes.
    using TextView = std::function<std::string_view()>;

    void bind(std::string name, Getter getter);

    // Every field of a record buffer under "<prefix>:<field>"; the buffer must outlive the bindings.
    template <class Record> void bindRecord(std::string_view prefix, const Record& record)
    {
        Record::visit(record, [&](int index, const auto& member) {
            const auto& def = Record::fieldDefs[index];
            std::string name = std::string(prefix) + ":" + std::string(def.name);
            bind(name, [&member] { return valueOf(member); });
            fields_[name] = def;
            if constexpr (requires { member.view(); })
                texts_[std::move(name)] = [&member] { return member.view(); };
        });
    }

    // Null when nothing is bound under the name.
    const Getter* find(std::string_view name) const;
    // Null unless the name is bound to a text field of a record buffer.
    const TextView* findText(std::string_view name) const;
    // Null unless the name is bound to a field of a record buffer: its type and width.
    const FieldDef* findField(std::string_view name) const;

private:
    template <std::size_t N> static ReportValue valueOf(const String<N>& text) { return text.str(); }
    static ReportValue valueOf(const Memo& text) { return text.str(); }
    static ReportValue valueOf(const Date& date) { return static_cast<double>(date.value); }
    template <class Number> static ReportValue valueOf(const Number& number) { return static_cast<double>(number); }

    std::map<std::string, Getter, std::less<>> getters_;
    std::map<std::string, TextView, std::less<>> texts_;
    std::map<std::string, FieldDef, std::less<>> fields_;
};

} // namespace vlm
