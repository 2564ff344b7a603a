#pragma once

#include "dictionary/records/articulo.h"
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

// The random writer's articles 1 to 4, which the cards and daily runs list only when they exist.
inline void addWriterArticles()
{
    File<Articulo> art;
    ASSERT_TRUE(art.open());
    for (Long code = 1; code <= 4; ++code) {
        art.clear();
        art.rec.ARTCOD = code;
        art.rec.ARTNOM = "AZÚCAR RUBIA DE CAÑA EN BOLSA DE UN KILO " + std::to_string(code);
        ASSERT_TRUE(art.add());
    }
}

} // namespace vlm::test
