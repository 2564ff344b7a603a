#pragma once

#include "dictionary/records/cabmov.h"

namespace vlm::sales {

// A note by text carries no lines: its amounts come from the bases the user typed. BI holds the taxed
// base alone and is taken as net of IGV whatever INCLUYE says; the discount plays no part. Only the IGV
// is rounded, to the cent.
void noteAmounts(CabMov& note);

} // namespace vlm::sales
