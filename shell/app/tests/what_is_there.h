#pragma once

#include "dictionary/engine/server_admin.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace vlm::test {

// What a folder holds, every file and folder under it with its size: a refusal that leaves it as it
// found it leaves this the same.
inline std::vector<std::string> folderContents(const std::filesystem::path& folder)
{
    std::vector<std::string> found;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().lexically_relative(folder).string();
        found.push_back(it->is_directory() ? name + "/" : name + " (" + std::to_string(it->file_size()) + ")");
    }
    std::sort(found.begin(), found.end());
    return found;
}

// What a database of the server holds: its schemas, their tables and how many rows each has.
inline std::vector<std::string> serverContents(const std::string& database)
{
    std::vector<std::string> tables;
    if (const Status listed = tablesIn(database, tables); !listed)
        return { "<" + listed.message + ">" };
    return tables;
}

} // namespace vlm::test
