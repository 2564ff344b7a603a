#pragma once

#include "dictionary/field_types.h"
#include "dictionary/fixed_string.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace vlm {

// Key attributes. Without Dup a key is unique; Opt leaves out records whose key fields are all blank
// or zero; NoCase compares its text fields without regard to case (Spanish letters included).
enum KeyAttr : unsigned {
    Dup = 1u << 0,
    Opt = 1u << 1,
    NoCase = 1u << 2,
    Primary = 1u << 3,
};

struct KeyPart {
    int field = 0; // index into the layout's fields
    bool descending = false;
};

template <class E> constexpr KeyPart asc(E field)
{
    return { static_cast<int>(field), false };
}
template <class E> constexpr KeyPart desc(E field)
{
    return { static_cast<int>(field), true };
}

struct KeyDef {
    static constexpr int MaxParts = 8;

    std::string_view label; // without the prefix: "CabMov01"
    unsigned attrs = 0;
    std::array<KeyPart, MaxParts> parts {};
    int partCount = 0;
    std::string_view external; // a dBase key file: "TC1=D[FECHA]"; empty otherwise

    constexpr bool unique() const { return (attrs & Dup) == 0; }
    constexpr bool optional() const { return (attrs & Opt) != 0; }
    constexpr bool noCase() const { return (attrs & NoCase) != 0; }
    constexpr bool primary() const { return (attrs & Primary) != 0; }
    constexpr std::span<const KeyPart> components() const
    {
        return { parts.data(), static_cast<std::size_t>(partCount) };
    }
};

template <class... Parts> constexpr KeyDef key(std::string_view label, unsigned attrs, Parts... parts)
{
    static_assert(sizeof...(Parts) >= 1 && sizeof...(Parts) <= KeyDef::MaxParts);
    return KeyDef { label, attrs, { parts... }, static_cast<int>(sizeof...(Parts)), {} };
}

// A dBase key whose key file the outside system reads: `external` is "TC1=D[FECHA]".
template <class... Parts>
constexpr KeyDef dbaseKey(std::string_view label, unsigned attrs, std::string_view external, Parts... parts)
{
    KeyDef k = key(label, attrs, parts...);
    k.external = external;
    return k;
}

enum class FileKind { Indexed, DBase, Text };

enum FileAttr : unsigned {
    Create = 1u << 0, // the system may create the file when it is missing
    Thread = 1u << 1, // a record buffer and read position per window
    Oem = 1u << 2, // text on disk in the DOS character set
};

enum class FilePlace {
    SharedData, // the configured data folder
    CurrentFolder, // CONFIG
    LocalWork, // .\TEMPORAL\ (work files of the reports)
    LocalExport, // .\EXCEL\ (spreadsheet exports)
    RunTime, // named by the export that writes it
    Outside, // tables of other systems, at fixed paths
};

// One data file: its layout, keys, kind, place and name. Declared once per file in dictionary/records.
struct FileDecl {
    std::string_view label; // "CabMov"
    std::string_view prefix; // "CAB"
    FileKind kind;
    FilePlace place;
    unsigned attrs;
    std::string_view literalName; // ".\TEMPORAL\Kardex.tps", "CONFIG"; empty when named by a variable
    String<100>* nameVariable; // Gd_File_Red_CabMov; read each time the file is opened
    std::span<const FieldDef> fields;
    std::span<const KeyDef> keys;

    bool creatable() const { return (attrs & Create) != 0; }
    bool oem() const { return (attrs & Oem) != 0; }
    // The file's name as it stands now: the literal, or the current value of its name variable.
    std::string name() const { return nameVariable ? nameVariable->str() : std::string(literalName); }
    // Index of the key with this label (without prefix, any case), or -1.
    int keyIndex(std::string_view label) const;
    // Index of the field with this name (without prefix, any case), or -1.
    int fieldIndex(std::string_view name) const;
};

// The declaration of a record's file: FileOf<CabMov>::decl.
template <class Record> struct FileOf;

#define VLM_FILE_OF(Record, Decl)                                                                                      \
    template <> struct FileOf<Record> {                                                                                \
        static constexpr const FileDecl& decl = Decl;                                                                  \
    };

// A record's field operations (dictionary/engine/record_ops.h) visit every field in five ways; made
// in every unit that opens the file they cost a quarter of its compile time. The libraries' records are
// made once, in the unit of the library that defines VLM_RECORD_OPS_HERE before including them (the
// list of every file), and only declared everywhere else.
struct RecordOps;
template <class Record> const RecordOps& recordOps();
#ifdef VLM_RECORD_OPS_HERE
#define VLM_RECORD_OPS_OF(Record) template const RecordOps& recordOps<Record>();
#else
#define VLM_RECORD_OPS_OF(Record) extern template const RecordOps& recordOps<Record>();
#endif

} // namespace vlm
