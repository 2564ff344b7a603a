#pragma once

#include "bench/firm_generator.h"
#include "bench/firm_shape.h"

#include <filesystem>
#include <iosfwd>
#include <optional>

namespace vlm::bench {

// Keeps the generated firm between runs: generating ten years takes far longer than measuring.
// A firm made from another shape or by an older generator, or left half made, is made again.
class FirmCache {
public:
    explicit FirmCache(const FirmShape& shape);

    // VELMOR_BENCH_DATA, or velmor-bench under the temporary folder.
    static std::filesystem::path root();
    std::filesystem::path folder() const;
    // Generates the firm when the cache does not hold it; returns what the firm holds.
    FirmSummary ready(std::ostream& log);

private:
    std::optional<FirmSummary> cached() const;
    std::filesystem::path markerFile() const;

    FirmShape shape_;
};

} // namespace vlm::bench
