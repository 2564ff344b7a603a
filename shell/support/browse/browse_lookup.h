#pragma once

#include "dictionary/engine/file.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vlm {

// A file whose fields a list shows beside each record of its own file (the name of an article beside
// the article code of a line). For each record listed, `link` puts the record's code into the lookup
// file's key fields and the lookup record is read by that key. A record whose lookup record is missing
// is still listed, with its lookup columns blank, so that it can be found and mended.
struct BrowseLookup {
    FileHandle* handle = nullptr;
    int key = -1;
    std::function<void()> link{};

    template <class Record>
    static BrowseLookup of(File<Record>& file, std::string_view keyLabel, std::function<void()> link)
    {
        const int key = file.decl().keyIndex(keyLabel);
        if (key < 0)
            throw std::invalid_argument("El archivo " + std::string(file.decl().label) + " no tiene la clave "
                + std::string(keyLabel));
        return {&file, key, std::move(link)};
    }
};

} // namespace vlm
