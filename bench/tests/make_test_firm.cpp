// Makes the generated firm the stop tests run on, unless the build folder (or, on the server store, the
// test server) holds it already; the tests that use it wait for this one. Says how long it took.

#include "bench/tests/test_firm.h"

#include <chrono>
#include <ctime>
#include <exception>
#include <iostream>

int main()
{
    using namespace vlm;
    if (const std::string wrong = test::useTestFirmStore(); !wrong.empty()) {
        std::cerr << wrong << "\n";
        return 1;
    }
    if (test::onTestServer())
        // Made by an earlier run on this server is as good: the cache below tells whether it holds the firm.
        (void)makeDatabase(std::getenv("VELMOR_TEST_SERVER"), test::TestFirmDatabase);
    const auto wall = std::chrono::steady_clock::now();
    const std::clock_t cpu = std::clock();
    try {
        bench::FirmCache cache(test::testFirmShape());
        const bench::FirmSummary firm = cache.ready(std::cout);
        std::cout << "The firm in " << cache.folder().string() << " (" << firm.headers << " movements, " << firm.lines
                  << " lines) ready in "
                  << std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count() << " s, "
                  << static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC << " s of processor\n";
    } catch (const std::exception& e) {
        std::cerr << "The firm could not be made: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
