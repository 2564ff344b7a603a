#include "bench/firm_cache.h"

#include "dictionary/engine/file.h"
#include "dictionary/records/detmov.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

namespace vlm::bench {

namespace fs = std::filesystem;

namespace {

// Raise it whenever the generator makes different data, so old caches are thrown away.
constexpr const char* GeneratorVersion = "velmor-bench-firm 3";

} // namespace

FirmCache::FirmCache(const FirmShape& shape)
    : shape_(shape)
{
}

fs::path FirmCache::root()
{
    if (const char* dir = std::getenv("VELMOR_BENCH_DATA"); dir && *dir)
        return dir;
    return fs::temp_directory_path() / "velmor-bench";
}

fs::path FirmCache::folder() const
{
    std::ostringstream name;
    name << "firm-scale-" << shape_.scale;
    return root() / name.str();
}

fs::path FirmCache::markerFile() const
{
    return folder() / "firm-complete.txt";
}

std::optional<FirmSummary> FirmCache::cached() const
{
    std::ifstream in(markerFile());
    std::string version, fingerprint;
    FirmSummary s;
    if (!std::getline(in, version) || !std::getline(in, fingerprint) || version != GeneratorVersion
        || fingerprint != shape_.fingerprint())
        return std::nullopt;
    if (!(in >> s.articles >> s.contacts >> s.headers >> s.lines))
        return std::nullopt;
    // A store removed or damaged behind the marker's back is made again too.
    useFirmFolder(folder());
    File<DetMov> det;
    if (!det.open(OpenMode::Shared, false))
        return std::nullopt;
    return s;
}

FirmSummary FirmCache::ready(std::ostream& log)
{
    if (auto s = cached())
        return *s;
    // Made aside and moved in place once complete, so that an interrupted run leaves no half firm.
    const fs::path target = folder();
    const fs::path partial = target.string() + ".partial";
    fs::remove_all(partial);
    fs::create_directories(partial);
    log << "Generating the firm (" << shape_.fingerprint() << ") in " << target << "\n";
    const auto start = std::chrono::steady_clock::now();
    const FirmSummary s = FirmGenerator(shape_).generate(partial, log);
    {
        std::ofstream out(partial / "firm-complete.txt");
        out << GeneratorVersion << "\n" << shape_.fingerprint() << "\n"
            << s.articles << " " << s.contacts << " " << s.headers << " " << s.lines << "\n";
        if (!out)
            throw std::runtime_error("cannot write " + (partial / "firm-complete.txt").string());
    }
    fs::remove_all(target);
    fs::rename(partial, target);
    useFirmFolder(target);
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    log << "Generated " << s.headers << " headers and " << s.lines << " lines in " << seconds << " s\n";
    return s;
}

} // namespace vlm::bench
