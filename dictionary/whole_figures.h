#pragma once

namespace vlm {

// The pictures lists and forms show amounts and quantities in: wide enough for the largest figure a
// ten-year firm's files hold, 999,999,999.99 and below zero too ("-999,999,999.99" on screen). What one
// entry lets a clerk type is no bound: a document's total is summed from its lines, a line's total is
// quantity by price, a price is written by the price update from a cost and a margin.
inline constexpr const char* WholeAmountPicture = "@n-13.2";
// Quantities and prices of three decimals over the same range ("-999,999,999.990").
inline constexpr const char* WholeQuantityPicture = "@n-14.3";

// The same ranges for an entry a clerk types a figure into without a sign (a payment, a cheque, a price,
// a line's quantity): a minus typed is refused, while a figure below zero the files hold still shows
// whole, its minus in the place a sign would take.
inline constexpr const char* WholePositiveAmountPicture = "@n13.2";
inline constexpr const char* WholePositiveQuantityPicture = "@n14.3";

} // namespace vlm
