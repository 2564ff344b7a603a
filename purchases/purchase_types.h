#pragma once

#include "dictionary/records/tipocomp.h"
#include "dictionary/std_date.h"

namespace vlm::purchases {

// A new purchase condition generates no payable until told otherwise.
void primeNewPurchaseType(TipoComp& type);

// The day a purchase dated `documentDate` falls due under `type`: its days of credit later. A
// negative term is read as none, so nothing falls due before the purchase was made.
StdDate purchaseDueDate(const TipoComp& type, StdDate documentDate);

// Whether purchases under `type` generate a payable current account.
bool generatesPayable(const TipoComp& type);

} // namespace vlm::purchases
