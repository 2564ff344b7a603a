#pragma once

#include "bench/firm_catalog.h"
#include "bench/firm_shape.h"
#include "dictionary/records/detmov.h"

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <vector>

namespace vlm::bench {

struct FirmSummary {
    std::int64_t articles = 0;
    std::int64_t contacts = 0;
    std::int64_t headers = 0;
    std::int64_t lines = 0;
};

// Writes ten years of the firm through the storage engine, as the windows would have: articles,
// contacts and the articles' balances in each warehouse first, then every movement, header and lines
// together, in the order they happened. The same shape always gives the same firm.
class FirmGenerator {
public:
    explicit FirmGenerator(const FirmShape& shape);

    // Fills the folder, which must hold no firm yet.
    FirmSummary generate(const std::filesystem::path& folder, std::ostream& progress);
    // Lines of the movements that would come after the last one generated, for timing additions.
    std::vector<DetMov> linesAfterTheLast(std::size_t count) const;
    // The day of a movement: the days run forward with the movement numbers over the ten years.
    StdDate dayOf(Long nromov) const;

private:
    void addCatalog();
    void addBalances();
    void addMovements(std::ostream& progress, FirmSummary& summary);

    FirmShape shape_;
    FirmCatalog catalog_;
};

// Names the firm's files so that they land in the folder, which stands as the installation folder.
void useFirmFolder(const std::filesystem::path& folder);

} // namespace vlm::bench
