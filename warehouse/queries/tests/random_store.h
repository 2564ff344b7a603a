#pragma once

#include "dictionary/records/cctacte.h"
#include "warehouse/documents/tests/support/random_stock_writer.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <gtest/gtest.h>

namespace vlm::test {

// A store of the three test warehouses written by the random stock writer, its files open for it.
struct RandomStore {
    RandomStore(std::uint64_t seed, StdDate firstDay, int days)
        : writer(seed, firstDay, days)
    {
        store.addWarehouses();
        files.codes = testCodes();
        EXPECT_TRUE(files.open());
        EXPECT_TRUE(ccc.open());
    }

    StockStep step(bool withRebuilds = true) { return writer.step(files, ccc, withRebuilds); }

    StockTestStore store;
    warehouse::StockFiles files;
    File<CCtaCte> ccc;
    RandomStockWriter writer;
};

} // namespace vlm::test
