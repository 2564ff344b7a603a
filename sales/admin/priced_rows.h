#pragma once

#include "dictionary/engine/status.h"
#include "dictionary/pass_progress.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/moneda.h"
#include "dictionary/records/precios.h"
#include "dictionary/records/unidades.h"

#include <string>
#include <string_view>
#include <vector>

namespace vlm::sales {

// A price row with the records it names: its line, article, unit and currency, each blank when the
// file no longer holds it, so that the row is still exported and printed with blank names.
struct PricedRow {
    Precios price;
    Linea line;
    Articulo article;
    Unidades unit;
    Moneda currency;
};

// Whether a price row goes on the printed list and into its spreadsheet table ("SI").
bool printsOnList(const Precios& price);
// The mark of a price subject to change: "*" for "SI" only, blank for anything else.
std::string priceMark(const Precios& price);

// The mark the price list writes beside a price in soles.
inline constexpr const char* PriceListSolesMark = "S/";
// The currency mark written beside a price, which goes out unconverted: `solesMark` for soles, the
// currency's own symbol for any other (its code when the currency is gone), never soles for a price in
// dollars. Each table keeps the soles mark its readers know.
std::string currencyMark(const PricedRow& row, std::string_view solesMark = PriceListSolesMark);

// Every price row marked for the list, in the order of the price key `key` from its first row, each
// with the records it names; rows not marked are passed over without reading anything for them. A
// read that fails stops and is answered; `rows` then holds what came before it, as it does when the
// reading was stopped through `progress`.
Status readPrintedPrices(std::string_view key, std::vector<PricedRow>& rows, PassProgress* progress = nullptr);

} // namespace vlm::sales
