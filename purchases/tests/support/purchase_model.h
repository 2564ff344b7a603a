#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/catalogo.h"
#include "dictionary/records/precios.h"
#include "warehouse/documents/tests/support/random_stock_writer.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace vlm::test {

// What the supplier catalogue and the price list should hold after purchase steps, worked out here
// from the rules alone: the catalogue row of a supplier, article and unit is the last purchase line
// processed for it, the price row the first one added. It follows every document's header and lines
// from every step, and prices only the steps made through the purchase actions.
class PurchaseModel {
public:
    struct Row {
        std::string lincod, artnom;
        StdDate fecha = 0;
        double presol = 0, dolar = 0, predol = 0;
    };
    struct Price {
        std::string lincod2, artnom, marca;
        double precio = 0;
    };

    // Takes in a step the store completed; `purchaseAction` when the purchase actions made it.
    void apply(const StockStep& step, bool purchaseAction);

    // One line per disagreement with the store's catalogue and price list.
    std::vector<std::string> differences(File<Catalogo>& cat, File<Precios>& pre) const;

private:
    struct Doc {
        CabMov header;
        std::map<std::int64_t, DetMov> lines; // by where they stand
    };
    void price(const CabMov& header, const DetMov& line, const std::string& exonerado, const char* mark);

    std::map<Long, Doc> docs_;
    std::map<std::tuple<Long, Long, Long>, Row> catalogue_;
    std::map<std::tuple<std::string, Long, Long>, Price> prices_;
};

} // namespace vlm::test
