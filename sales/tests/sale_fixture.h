/*
 * Gives sale tests a stocked store and short calls to add, change and remove lines, edit headers
 * and read back the results. The helpers share the record buffers in files, so a read by one
 * replaces what another left there. Movement numbers come from last_, which the opening stock uses
 * first, so tests take theirs from newBoleta().
 */
#pragma once

#include "sales/documents/sale_line_actions.h"
#include "sales/tests/support/boleta_test_data.h"

#include <gtest/gtest.h>
#include <memory>

namespace vlm::test {

// A store with the boleta warehouse stocked with 100 of each test article at 2.00, the articles'
// units, and the sales files open.
class SaleFixture : public ::testing::Test {
public:
    static constexpr StdDate Day1 = toStdDate(2024, 3, 1);
    static constexpr Long Article = sale::Articles[0];
    static constexpr Real Stocked = 100;

protected:
    void SetUp() override
    {
        store_ = std::make_unique<StockTestStore>();
        store_->addWarehouses();
        files.stock.codes = testCodes();
        ASSERT_TRUE(files.open());
        addSaleUnits(files.equ);
        for (Long article : sale::Articles)
            stockIn(files.stock, ++last_, Day1, article, Stocked, 2);
    }
    void TearDown() override
    {
        // The files live in the store, so they are closed before it goes.
        files.close();
        store_.reset();
    }

public:
    Long newBoleta(int day = 2)
    {
        const Long nromov = ++last_;
        // Day 1 is Day1 itself, so the default of 2 dates the boleta 2 March 2024.
        addHeader(files.stock, boleta(nromov, Day1 + day - 1));
        return nromov;
    }
    CabMov headerOf(Long nromov)
    {
        files.stock.cab.clear();
        files.stock.cab.rec.NROMOV = nromov;
        EXPECT_TRUE(files.stock.cab.get("CabMov01"));
        return files.stock.cab.rec;
    }
    void editHeader(Long nromov, const std::function<void(CabMov&)>& edit)
    {
        // headerOf() leaves the file on the record it found, and the put() below rewrites that
        // one. The edit works on a copy, so it should keep NROMOV.
        CabMov h = headerOf(nromov);
        edit(h);
        files.stock.cab.rec = h;
        ASSERT_TRUE(files.stock.cab.put());
    }
    warehouse::ActionResult add(
        Long nromov, Real quantity, Long unit, Real price, Long article = Article, const char* exonerado = "NO")
    {
        return sales::addSaleLine(files, saleLine(headerOf(nromov), article, quantity, unit, price, exonerado));
    }
    warehouse::ActionResult change(std::int64_t record, Real quantity, Long unit, Real price, Long article = Article)
    {
        // The line is built again from the header its own NROMOV names, so a change keeps it in
        // the same document.
        return onLineAt(
            record, [&](DetMov& d) { d = saleLine(headerOf(d.NROMOV), article, quantity, unit, price); },
            [&](File<DetMov>& target) { return sales::changeSaleLine(files, target); });
    }
    warehouse::ActionResult remove(std::int64_t record)
    {
        return onLineAt(
            record, [](DetMov&) {}, [&](File<DetMov>& target) { return sales::deleteSaleLine(files, target); });
    }
    template <class Edit> warehouse::ActionResult changeHeader(Long nromov, Edit edit)
    {
        return onHeaderOf(nromov, edit, [&](File<CabMov>& target, const LinkSnapshot& snapshot) {
            return sales::changeSaleHeader(files, target, snapshot);
        });
    }
    KrdexRes balance(Long article = Article) { return balanceOf(files.stock, sale::Warehouse, article); }
    // Expects a record for the article and unit; a missing one fails the test.
    Equivale lastSale(Long article, Long unit)
    {
        files.equ.clear();
        files.equ.rec.ARTCOD = article;
        files.equ.rec.UNDCOD = unit;
        EXPECT_TRUE(files.equ.get("KeyControl"));
        return files.equ.rec;
    }

    sales::SaleFiles files;

private:
    std::unique_ptr<StockTestStore> store_;
    Long last_ = 0;
};

} // namespace vlm::test
