// Makes the valued kardex of one warehouse over the whole generated firm into the station's work file,
// as its window does, and tells how many rows it wrote and how long that took. Not a pair: run under
// GNU time (`/usr/bin/time -v`) to read the run's peak memory ("Maximum resident set size").
//
//   VELMOR_BENCH_SCALE=1 /usr/bin/time -v build-release/bench/bench_kardex_memory [warehouse]

#include "bench/bench_frame.h"
#include "bench/movement_maker.h"
#include "dictionary/records/kardex.h"
#include "dictionary/work_file_run.h"
#include "warehouse/queries/valued_kardex.h"

#include <chrono>
#include <cstdlib>
#include <exception>
#include <iostream>

int main(int argc, char** argv)
{
    using namespace vlm;
    using namespace vlm::bench;
    try {
        const GeneratedFirm firm = GeneratedFirm::ready();
        warehouse::KardexSelection selection;
        selection.warehouse = argc > 1 ? std::atoi(argv[1]) : 1;
        selection.from = firm.shape.firstDay;
        selection.to = firm.shape.lastDay;
        selection.codes = { SaleTransaction, PurchaseTransaction, AdjustmentTransaction };
        const auto start = std::chrono::steady_clock::now();
        File<Kardex> work;
        {
            WorkFileRun run({ &work });
            require(warehouse::fillValuedKardex(run, work, selection), "the valued kardex");
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        require(work.open(), "opening the work file");
        std::cout << "warehouse " << selection.warehouse << ": " << work.records() << " rows in the work file in "
                  << took.count() << " s\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "bench_kardex_memory: " << e.what() << "\n";
        return 1;
    }
}
