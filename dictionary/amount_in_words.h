#pragma once

#include "dictionary/fixed_string.h"

namespace vlm {

// An amount of money in Spanish words, upper case, as legal documents state their total:
// 1234.50 gives "MIL DOSCIENTOS TREINTA Y CUATRO CON 50/100 NUEVOS SOLES". The currency words are
// always "NUEVOS SOLES", and the thousands and millions take the same words as the units
// ("VEINTIUNO MIL"), as the printed documents of the firm have always read.
//
// The text is cut to 120 characters. Up to 999 999 999.99 the words and the two cent digits never take
// more than 118 characters, so only the tail "/100 NUEVOS SOLES" of the longest amounts is lost, never
// the amount.
//
// The amount is taken to the cent, half away from zero, so that an unrounded total never yields
// "100/100". Beyond the usual 0 to 999 999 999.99: a negative amount is written as its absolute
// value after "MENOS", a count of millions from 1000 up is written in words itself ("MIL MILLONES"),
// and an infinite or NaN amount is written as 0.
String<120> NUMALET(double amount);

} // namespace vlm
