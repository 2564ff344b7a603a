#pragma once

#include "dictionary/engine/file.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vlm {

// A file whose fields a list shows beside each record of its own file (the name of an article beside
// the article code of a line). For each record listed the lookup file's key takes the record's code and
// the lookup record is read by that key. A record whose lookup record is missing is still listed, with
// its lookup columns blank, so that it can be found and mended.
//
// The code is either fields of the listed record taken as they are (`byFields`), which lets the list
// read the lookup in the same query as its own records, or whatever a `link` computes (a part of a
// field, a number made a whole number), read one lookup record at a time.
//
// A lookup of every record (`allOf`) joins one to many: the listed record is shown once beside each
// record of the lookup file whose key leads with the listed fields, in that key's order, and once with
// the lookup's columns blank when there is none (an article once per warehouse it has a balance in).
// The list still reads only its page: its records and their lookup records come as (record, lookup
// record) rows of the list's own read, when both files are in one folder.
struct BrowseLookup {
    FileHandle* handle = nullptr;
    int key = -1;
    std::function<void()> link {};
    std::vector<std::string> listedFields {}; // without a link: the listed fields the key takes, in key order
    bool every = false;

    template <class Record>
    static BrowseLookup of(File<Record>& file, std::string_view keyLabel, std::function<void()> link)
    {
        return { &file, keyOf(file, keyLabel), std::move(link) };
    }

    template <class Record>
    static BrowseLookup byFields(File<Record>& file, std::string_view keyLabel, std::vector<std::string> listedFields)
    {
        return { &file, keyOf(file, keyLabel), {}, std::move(listedFields) };
    }

    // The listed fields give the key's leading fields; the key need not be unique.
    template <class Record>
    static BrowseLookup allOf(File<Record>& file, std::string_view keyLabel, std::vector<std::string> listedFields)
    {
        return { &file, keyOf(file, keyLabel), {}, std::move(listedFields), true };
    }

private:
    static int keyOf(const FileHandle& file, std::string_view keyLabel)
    {
        const int key = file.decl().keyIndex(keyLabel);
        if (key < 0)
            throw std::invalid_argument(
                "El archivo " + std::string(file.decl().label) + " no tiene la clave " + std::string(keyLabel));
        return key;
    }
};

} // namespace vlm
