#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/cabped.h"
#include "dictionary/records/equivale.h"
#include "dictionary/std_date.h"

#include <string_view>

namespace vlm::concession {

// Who typed an order, as it is kept: the login in capitals, cut to the field's 10 characters.
String<10> orderPerson(std::string_view login);

// What a new order records of its making: the day, the clock time and who typed it, taken once when
// its form opens; a change of the order never takes them again.
void stampNewOrder(CabPed& order, std::string_view login, StdDate day, StdTime time);

// The factor of an order line's unit to its article's base unit, as the article's equivalences hold it;
// 0 when the article has no such unit (a line may name any unit). `equivalences` is open.
Real lineFactor(File<Equivale>& equivalences, Long article, Long unit);

} // namespace vlm::concession
