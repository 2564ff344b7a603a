#pragma once

#include "bench/store_address.h"
#include "dictionary/records/detmov.h"
#include "dictionary/std_date.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vlm::bench {

// What a read met: how many rows, and a sum over their keys to tell that both sides read the same.
struct ReadTally {
    std::int64_t rows = 0;
    std::int64_t checksum = 0;
    bool operator==(const ReadTally&) const = default;
};

// The yardstick: the same work written straight against the store, as small as a program can do it,
// over the very tables the engine made (same keys, same settings).
class RawStore {
public:
    // On the server when the address names one, else on the local store's file.
    static std::unique_ptr<RawStore> open(const StoreAddress& store);
    virtual ~RawStore() = default;

    // Adds the lines in one transaction; how many were added.
    virtual std::int64_t addLines(const std::vector<DetMov>& lines) = 0;
    // The headers dated from..to, in date and number order.
    virtual ReadTally scanHeaders(StdDate from, StdDate to) = 0;
    // `rows` lines from the first of movement `nromov` on, in the lines' main order.
    virtual ReadTally readLinePage(Long nromov, int rows) = 0;
    // Upkeep, never timed: takes out the lines of the movements after `nromov`.
    virtual void removeLinesAfter(Long nromov) = 0;
    // Upkeep, never timed: how many lines the store holds, to check what an addition left.
    virtual std::int64_t countLines() = 0;
};

std::unique_ptr<RawStore> rawSqliteStore(const std::filesystem::path& databaseFile);
std::unique_ptr<RawStore> rawServerStore(const StoreAddress& store);

} // namespace vlm::bench
