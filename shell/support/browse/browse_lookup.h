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
struct BrowseLookup {
    FileHandle* handle = nullptr;
    int key = -1;
    std::function<void()> link{};
    std::vector<std::string> listedFields{}; // without a link: the listed fields the key takes, in key order

    template <class Record>
    static BrowseLookup of(File<Record>& file, std::string_view keyLabel, std::function<void()> link)
    {
        return {&file, keyOf(file, keyLabel), std::move(link)};
    }

    template <class Record>
    static BrowseLookup byFields(File<Record>& file, std::string_view keyLabel, std::vector<std::string> listedFields)
    {
        return {&file, keyOf(file, keyLabel), {}, std::move(listedFields)};
    }

private:
    static int keyOf(const FileHandle& file, std::string_view keyLabel)
    {
        const int key = file.decl().keyIndex(keyLabel);
        if (key < 0)
            throw std::invalid_argument("El archivo " + std::string(file.decl().label) + " no tiene la clave "
                + std::string(keyLabel));
        return key;
    }
};

} // namespace vlm
