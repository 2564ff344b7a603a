#pragma once

#include "dictionary/field_types.h"

#include <cstddef>

// One declaration per record layout. A layout is written once, as a list of fields in record order:
//
//   #define VLM_DOCUMENT_FIELDS(X) X(DOCCOD, String<2>, "") X(DOCNOM, String<40>, "") ...
//   VLM_RECORD(Document, VLM_DOCUMENT_FIELDS)
//
// and yields the struct (members named after the fields), the enumeration of its fields (Document::F),
// the field list with types and widths (Document::fieldDefs) and a visitor that reaches every member in
// order with its index, used by the storage engine, the dBase files and the forms alike.
// The third item of a field is its dBase column specification, "" when it has none.

#define VLM_FIELD_MEMBER(fname, ftype, fext) ftype fname {};
#define VLM_FIELD_ENUM(fname, ftype, fext) fname,
#define VLM_FIELD_DEF(fname, ftype, fext)                                                                              \
    ::vlm::FieldDef { #fname, ::vlm::FieldTraits<ftype>::type, ::vlm::FieldTraits<ftype>::width, fext },
#define VLM_FIELD_VISIT(fname, ftype, fext) fn(static_cast<int>(F::fname), record.fname);

#define VLM_RECORD(Record, FIELDS)                                                                                     \
    struct Record {                                                                                                    \
        FIELDS(VLM_FIELD_MEMBER)                                                                                       \
        enum class F : int { FIELDS(VLM_FIELD_ENUM) };                                                                 \
        static constexpr ::vlm::FieldDef fieldDefs[] = { FIELDS(VLM_FIELD_DEF) };                                      \
        template <class Rec, class Fn> static void visit(Rec& record, Fn&& fn) { FIELDS(VLM_FIELD_VISIT) }             \
        template <class Fn> void forEachField(Fn&& fn) { visit(*this, fn); }                                           \
        template <class Fn> void forEachField(Fn&& fn) const { visit(*this, fn); }                                     \
        bool operator==(const Record&) const = default;                                                                \
    };

namespace vlm {

// Fields of a layout, the memo excluded (the memo is not part of the record).
template <class Record> constexpr int recordFieldCount()
{
    int count = 0;
    for (const auto& f : Record::fieldDefs)
        if (f.type != FieldType::Memo)
            ++count;
    return count;
}

// Bytes of a record: the fields follow each other with no gaps; the memo takes none.
template <class Record> constexpr int recordSize()
{
    int size = 0;
    for (const auto& f : Record::fieldDefs)
        size += f.width;
    return size;
}

} // namespace vlm
