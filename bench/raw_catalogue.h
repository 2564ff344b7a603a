#pragma once

#include "warehouse/documents/movement_rules.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace vlm::bench {

// The catalogue rebuild written straight against SQLite over the store the engine made: the same walk
// in movement-number order, the same arithmetic (the domain's own, so that only the storage differs) and
// the same writes, in one transaction.
class RawCatalogue {
public:
    explicit RawCatalogue(const std::filesystem::path& databaseFile);
    ~RawCatalogue();
    RawCatalogue(const RawCatalogue&) = delete;
    RawCatalogue& operator=(const RawCatalogue&) = delete;

    void rebuild(const warehouse::StockCodes& codes);
    // Every catalogue row as text, in key order, to tell that both sides wrote the same.
    std::string catalogueImage();

private:
    sqlite3_stmt* prepare(const std::string& sql);
    void exec(const std::string& sql);
    void check(int rc, const char* what) const;
    std::string articleName(Long article);
    void upsert(const CabMov& header, const DetMov& line);

    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*> statements_;
    std::map<Long, std::string> names_;
};

} // namespace vlm::bench
