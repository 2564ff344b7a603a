/*
 * Keeps a record as one variant per declared field and adapts it to the engine's table of record
 * callbacks. Each slot holds the alternative its field's type calls for: a double, a string or a
 * 64-bit integer. Clearing lays the slots out in declaration order, and later stores keep each
 * slot's alternative, so handing the fields to a sink needs only the slots, not the declaration.
 */
#include "dictionary/engine/dynamic_record.h"

#include "dictionary/fixed_string.h"

#include <cmath>

namespace vlm {

namespace {

FieldValue blankOf(const FieldDef& f)
{
    switch (f.type) {
    case FieldType::Real:
        return 0.0;
    case FieldType::String:
    case FieldType::Memo:
        return std::string();
    default:
        return std::int64_t { 0 };
    }
}

std::size_t widthOf(const FieldDef& f)
{
    return f.type == FieldType::Memo ? 1000 : static_cast<std::size_t>(f.width);
}

DynamicRecord& self(void* rec)
{
    return *static_cast<DynamicRecord*>(rec);
}
const DynamicRecord& self(const void* rec)
{
    return *static_cast<const DynamicRecord*>(rec);
}

} // namespace

// The declaration is kept by address, so it must outlive the record.
DynamicRecord::DynamicRecord(const FileDecl& d)
    : decl(&d)
{
    clear();
}

void DynamicRecord::clear()
{
    values.clear();
    for (const auto& f : decl->fields)
        values.push_back(blankOf(f));
}

// The field number must be a valid index into the declaration; neither lookup checks it.
void DynamicRecord::set(int field, const FieldValue& value)
{
    const FieldDef& f = decl->fields[static_cast<std::size_t>(field)];
    auto& slot = values[static_cast<std::size_t>(field)];
    switch (f.type) {
    case FieldType::Real:
        slot = detail::asReal(value);
        break;
    case FieldType::String:
    case FieldType::Memo:
        slot = clipToWidth(detail::asText(value), widthOf(f));
        break;
    case FieldType::Byte:
        // Narrowed to eight bits before being widened again, so 300 is kept as 44 and -1 as 255.
        slot = std::int64_t { static_cast<std::uint8_t>(detail::asInt(value)) };
        break;
    default:
        // Dates come here too; a value beyond 32 bits keeps its low 32, so 4294967297 becomes 1.
        slot = std::int64_t { static_cast<std::int32_t>(detail::asInt(value)) };
        break;
    }
}

const RecordOps& dynamicRecordOps()
{
    static const RecordOps ops {
        [](const void* rec, int field) { return self(rec).get(field); },
        [](void* rec, int field, const FieldValue& value) { self(rec).set(field, value); },
        [](void* rec) { self(rec).clear(); },
        [](const void* rec, FieldSink& sink) {
            const auto& r = self(rec);
            for (std::size_t i = 0; i < r.values.size(); ++i) {
                const int field = static_cast<int>(i);
                if (auto p = std::get_if<std::int64_t>(&r.values[i]))
                    sink.integer(field, *p);
                else if (auto d = std::get_if<double>(&r.values[i]))
                    sink.real(field, *d);
                else
                    sink.text(field, std::get<std::string>(r.values[i]));
            }
        },
        [](void* rec, FieldSource& source) {
            // Values go in as the source gives them, without the narrowing and cutting that set
            // applies; text is copied so that the record owns it.
            auto& r = self(rec);
            for (std::size_t i = 0; i < r.values.size(); ++i) {
                const int field = static_cast<int>(i);
                switch (r.decl->fields[i].type) {
                case FieldType::Real:
                    r.values[i] = source.real(field);
                    break;
                case FieldType::String:
                case FieldType::Memo:
                    r.values[i] = std::string(source.text(field));
                    break;
                default:
                    r.values[i] = source.integer(field);
                    break;
                }
            }
        },
    };
    return ops;
}

} // namespace vlm
