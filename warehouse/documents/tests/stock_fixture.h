#pragma once

#include "warehouse/documents/stock_actions.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <gtest/gtest.h>
#include <memory>

namespace vlm::test {

// A balance's figures: received, issued, in stock, average cost, stock value.
struct Expected {
    Real toting, totsal, salact, cospro, totval;
};

// A store with the three test warehouses and the stock files open, and short ways to write documents
// through the stock actions. Every document is dated from day 1 on, a day of 2024.
class StockFixture : public ::testing::Test {
public:
    static constexpr StdDate Day1 = toStdDate(2024, 3, 1);
    static constexpr Long Article = 7;

protected:
    void SetUp() override
    {
        store_ = std::make_unique<StockTestStore>();
        store_->addWarehouses();
        files.codes = testCodes();
        ASSERT_TRUE(files.open());
    }
    void TearDown() override
    {
        files.close();
        store_.reset();
    }

public:
    // A new document; its number is the next movement number, its legal number given or the same.
    Long document(
        const char* tipmov, Long tracod, Long warehouse, int day = 1, Long numero = 0, const char* doccod = "NI")
    {
        const Long nromov = ++last_;
        addHeader(files, header(nromov, Day1 + day - 1, tipmov, tracod, warehouse, doccod, numero));
        return nromov;
    }
    CabMov headerOf(Long nromov)
    {
        files.cab.clear();
        files.cab.rec.NROMOV = nromov;
        EXPECT_TRUE(files.cab.get("CabMov01"));
        return files.cab.rec;
    }
    // Adds a line of `quantity` units worth `value` soles in all (a price per unit follows).
    std::int64_t add(Long nromov, Real quantity, Real value, Real factor = 1, Long article = Article)
    {
        const DetMov d = line(headerOf(nromov), article, quantity, quantity ? value / quantity : 0, factor);
        const warehouse::ActionResult r = warehouse::addLine(files, d);
        EXPECT_TRUE(r.done()) << r.status.message << r.refusal;
        return r.lineRecord;
    }
    warehouse::ActionResult change(
        std::int64_t record, Real quantity, Real value, Long article = Article, Real factor = 1)
    {
        return onLineAt(
            record,
            [&](DetMov& d) {
                d = line(headerOf(d.NROMOV), article, quantity, quantity ? value / quantity : 0, factor);
            },
            [&](File<DetMov>& target) { return warehouse::changeLine(files, target); });
    }
    warehouse::ActionResult remove(std::int64_t record)
    {
        return onLineAt(
            record, [](DetMov&) {}, [&](File<DetMov>& target) { return warehouse::deleteLine(files, target); });
    }
    // Changes a header through its own handle, as a header form does.
    template <class Edit> warehouse::ActionResult changeHeader(Long nromov, Edit edit)
    {
        return onHeaderOf(nromov, edit, [&](File<CabMov>& target, const LinkSnapshot& snapshot) {
            return warehouse::changeHeader(files, target, snapshot);
        });
    }
    KrdexRes balance(Long warehouse = warehouses::Costing, Long article = Article)
    {
        return balanceOf(files, warehouse, article);
    }

    warehouse::StockFiles files;

private:
    std::unique_ptr<StockTestStore> store_;
    Long last_ = 0;
};

} // namespace vlm::test
