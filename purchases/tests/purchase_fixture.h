#pragma once

#include "purchases/purchase_lines.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace vlm::test {

// A store with the test warehouses, two product lines (margin 20 and 100) and a taxed and an exempt
// article on each, with the purchase files open and short ways to write purchases through the
// purchase actions.
class PurchaseFixture : public ::testing::Test {
public:
    static constexpr StdDate Day1 = toStdDate(2024, 3, 1);
    static constexpr Long Supplier = 57;
    static constexpr Long Taxed = 10; // line "A20", margin 20
    static constexpr Long Exempt = 11; // line "A20", exempt
    static constexpr Long AtFullMargin = 12; // line "B99", margin 100
    static constexpr Long Other = 13; // line "A20"

protected:
    void SetUp() override;
    void TearDown() override;

public:
    // A purchase numbered next, open for lines: a factura in soles with IGV included unless edited.
    Long purchase(Long warehouse = warehouses::Costing, int day = 1, Long tracod = codes::Compra);
    CabMov headerOf(Long nromov);
    // A line of `quantity` units at `price` each, in the line's unit 1 of factor `factor`.
    DetMov lineOf(Long nromov, Long article, Real quantity, Real price, Real factor = 1);
    purchases::PurchaseLineResult add(Long nromov, Long article, Real quantity, Real price, Real factor = 1);
    purchases::PurchaseLineResult change(std::int64_t record, Long article, Real quantity, Real price);
    warehouse::ActionResult remove(std::int64_t record);
    template <class Edit> warehouse::ActionResult changeHeader(Long nromov, Edit edit)
    {
        return onHeaderOf(nromov, edit, [&](File<CabMov>& target, const LinkSnapshot& snapshot) {
            return purchases::changePurchaseHeader(files, target, snapshot);
        });
    }
    DetMov storedLine(std::int64_t record);
    KrdexRes balance(Long article = Taxed, Long warehouse = warehouses::Costing);
    std::optional<Catalogo> catalogue(Long article = Taxed, Long supplier = Supplier);
    std::optional<Precios> price(Long article = Taxed);
    // Puts a price row in the list directly.
    void setPrice(Long article, Real price);

    purchases::PurchaseFiles files;

private:
    std::unique_ptr<StockTestStore> store_;
    Long last_ = 0;
};

} // namespace vlm::test
