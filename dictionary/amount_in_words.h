#pragma once

#include <cstddef>
#include <string>

namespace vlm {

// An amount of money in Spanish words, upper case, as legal documents state their total:
// 1234.50 gives "MIL DOSCIENTOS TREINTA Y CUATRO CON 50/100 NUEVOS SOLES". The currency words are
// always "NUEVOS SOLES", and the thousands and millions take the same words as the units
// ("VEINTIUNO MIL"), as the printed documents of the firm have always read.
//
// The text is whole: a legal document states its total in full, cents and currency included. Up to
// ±999 999 999.99 it takes at most 141 characters (NumaletLongest), the sign's word among them.
//
// The amount is taken to the cent, half away from zero, so that an unrounded total never yields
// "100/100". Beyond the usual 0 to 999 999 999.99: a negative amount is written as its absolute
// value after "MENOS", a count of millions from 1000 up is written in words itself ("MIL MILLONES"),
// and an infinite or NaN amount is written as 0.
std::string NUMALET(double amount);

// The most characters the words of an amount up to ±999 999 999.99 take: "MENOS", three groups of
// "CUATROCIENTOS CINCUENTA Y CUATRO" and their joins, the cents and the currency.
inline constexpr std::size_t NumaletLongest = 141;

} // namespace vlm
