#pragma once

#include "dictionary/records/tipovtas.h"
#include "dictionary/records/vendedor.h"
#include "dictionary/std_date.h"

namespace vlm::sales {

// A salesman entered on `day` starts that day, as a man until told otherwise.
void primeNewSalesman(Vendedor& salesman, StdDate day);

// A new sales condition opens no receivable until told otherwise.
void primeNewCondition(TipoVtas& condition);

// The day a document dated `documentDate` falls due under `condition`: its days of credit later, the
// same day for none. A negative term is read as none, so nothing falls due before it was issued.
StdDate dueDate(const TipoVtas& condition, StdDate documentDate);

// Whether sales under `condition` open a receivable.
bool opensReceivable(const TipoVtas& condition);

} // namespace vlm::sales
