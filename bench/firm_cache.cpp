#include "bench/firm_cache.h"

#include "bench/raw_server.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/engine/server_connection.h"
#include "dictionary/file_names.h"
#include "dictionary/records/detmov.h"
#include "dictionary/settings.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace vlm::bench {

namespace fs = std::filesystem;

namespace {

// Raise it whenever the generator makes different data, so old caches are thrown away.
constexpr const char* GeneratorVersion = "velmor-bench-firm 6";

// The store the firm was made in: a firm made on one server is not in another, nor in the local store.
std::string storeLine()
{
    const std::string server = setting("server");
    return server.empty() ? "local" : "server " + server;
}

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
    name << "firm-scale-" << shape_.scale << (setting("server").empty() ? "" : "-server");
    return root() / name.str();
}

fs::path FirmCache::markerFile() const
{
    return folder() / "firm-complete.txt";
}

std::optional<FirmSummary> FirmCache::cached() const
{
    std::ifstream in(markerFile());
    std::string version, fingerprint, store;
    FirmSummary s;
    if (!std::getline(in, version) || !std::getline(in, fingerprint) || !std::getline(in, store)
        || version != GeneratorVersion || fingerprint != shape_.fingerprint() || store != storeLine())
        return std::nullopt;
    if (!(in >> s.articles >> s.contacts >> s.headers >> s.lines))
        return std::nullopt;
    // A store removed or damaged behind the marker's back is made again too.
    useFirmFolder(folder());
    // A store another run holds is busy, not damaged: making the firm again would throw that run's away.
    File<DetMov> det;
    if (const Status opened = det.open(OpenMode::Shared, false); !opened) {
        if (opened.code == ErrorCode::FileLocked)
            throw std::runtime_error("the firm in " + folder().string() + " is in use: " + opened.message);
        return std::nullopt;
    }
    return s;
}

FirmSummary FirmCache::ready(std::ostream& log)
{
    if (auto s = cached())
        return *s;
    // Made aside and moved in place once complete, so that an interrupted run leaves no half firm. A
    // schema on the server cannot be moved: it is emptied first and the marker written last instead.
    const fs::path target = folder();
    const bool onServer = !setting("server").empty();
    const fs::path making = onServer ? target : fs::path(target.string() + ".partial");
    fs::remove_all(making);
    fs::create_directories(making);
    if (onServer) {
        useFirmFolder(target);
        dropSchema({ {}, setting("server"), schemaOf(dataLocation(Gd_File_Red_DetMov.str()).firmFolder) });
    }
    log << "Generating the firm (" << shape_.fingerprint() << ") in " << target << (onServer ? " on the server" : "")
        << "\n";
    const auto start = std::chrono::steady_clock::now();
    const FirmSummary s = FirmGenerator(shape_).generate(making, log);
    {
        std::ofstream out(making / "firm-complete.txt");
        out << GeneratorVersion << "\n"
            << shape_.fingerprint() << "\n"
            << storeLine() << "\n"
            << s.articles << " " << s.contacts << " " << s.headers << " " << s.lines << "\n";
        if (!out)
            throw std::runtime_error("cannot write " + (making / "firm-complete.txt").string());
    }
    if (making != target) {
        fs::remove_all(target);
        fs::rename(making, target);
    }
    useFirmFolder(target);
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    log << "Generated " << s.headers << " headers and " << s.lines << " lines in " << seconds << " s\n";
    return s;
}

} // namespace vlm::bench
