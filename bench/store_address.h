#pragma once

#include <filesystem>
#include <string>

namespace vlm::bench {

// Where the generated firm's files live, as the raw side must reach them: the local store's file, or
// the server (the engine's own connection string) and the folder's schema on it.
struct StoreAddress {
    std::filesystem::path file;
    std::string server;
    std::string schema;

    bool onServer() const { return !server.empty(); }
};

} // namespace vlm::bench
