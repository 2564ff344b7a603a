#pragma once

#include "sales/documents/sale_line_actions.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <array>

namespace vlm::test {

// The articles and units boleta tests sell: every article has the three units, each with its factor
// (a box of 12, the unit itself and a half), and a fourth unit that no article has.
namespace sale {
inline constexpr std::array<Long, 3> Articles { 7, 8, 9 };
struct Unit {
    Long code;
    Real factor;
};
inline constexpr std::array<Unit, 3> Units { { { 1, 1 }, { 2, 12 }, { 3, 0.5 } } };
inline constexpr Long UnknownUnit = 4;
inline constexpr Long Warehouse = warehouses::Costing;
} // namespace sale

// Adds the articles' units (once).
void addSaleUnits(File<Equivale>& equ);
// A stock-in of `quantity` base units of `article` at `cost` each, dated `day`, into the boleta
// warehouse, through the stock actions.
void stockIn(warehouse::StockFiles& files, Long nromov, StdDate day, Long article, Real quantity, Real cost);
// The number a header form shows on a new document of (`doccod`, `serie`): the next one of that series,
// peeked (0 while the series has no numbering).
Long peekedNumber(std::string_view doccod, Long serie);
// A boleta of series 1 open for lines in the boleta warehouse, showing the number its form peeks.
CabMov boleta(Long nromov, StdDate day);
// A boleta line: `quantity` in `unit` (its factor from the table, 0 for an unknown unit) at `price`.
DetMov saleLine(const CabMov& header, Long article, Real quantity, Long unit, Real price, const char* exonerado = "NO");
// The highest movement number in the store.
Long lastMovement(warehouse::StockFiles& files);

} // namespace vlm::test
