#pragma once

#include "bench/firm_cache.h"
#include "bench/firm_shape.h"
#include "dictionary/engine/server_admin.h"
#include "dictionary/settings.h"
#include "dictionary/tests/support/source_folder.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace vlm::test {

// The firm the window tests stop long passes on: the benchmarks' ten-year firm at a tenth of its size,
// generated once into the build folder beside the programs that use it and kept there, keyed by its
// shape, so that a second run of the tests finds it made. On the server store it is kept in a database
// of its own on the test server, made again for every server started, and at a hundredth of the size
// (4,000 movements over the same ten years): there every row written and read goes through the
// server, and the tenth took over a minute to make and another to stop every pass on.
inline constexpr double TestFirmScale = 0.1;
inline constexpr double ServerTestFirmScale = 0.01;
inline constexpr const char* TestFirmDatabase = "velmor_test_firm";

inline bool onTestServer()
{
    const char* store = std::getenv("VELMOR_TEST_STORE");
    return store && std::string_view(store) == "server";
}

inline bench::FirmShape testFirmShape()
{
    return bench::FirmShape::scaled(onTestServer() ? ServerTestFirmScale : TestFirmScale);
}

// Points the firm cache of this process at the test firm: its folder in the build, and on the server
// store the test server's database for it. Answers what is wrong, empty when all is set.
inline std::string useTestFirmStore()
{
    ::setenv("VELMOR_BENCH_DATA", (testing::programFolder() / "generated-firm").c_str(), 1);
    if (!onTestServer())
        return {};
    const char* server = std::getenv("VELMOR_TEST_SERVER");
    if (!server || !*server)
        return "VELMOR_TEST_SERVER does not name a server for the server store's tests";
    ::setenv("VELMOR_SERVER", onDatabase(server, TestFirmDatabase).c_str(), 1);
    reloadSettings();
    return {};
}

} // namespace vlm::test
