#pragma once

#include "dictionary/records/krdexres.h"
#include "shell/support/browse/browse_list_decl.h"

namespace vlm::warehouse {

// The stock lists draw an article red when its balance is below zero and grey when it is exactly zero,
// so a clerk sees at once what was sold without stock and what is gone.
inline ColumnColours stockColours(const KrdexRes& balance)
{
    return { { "ART:ARTNOM", ColourRule([&balance] { return balance.SALACT < 0; }, CellColour::Red) },
        { "ART:ARTNOM", ColourRule([&balance] { return balance.SALACT == 0; }, CellColour::Grey) } };
}

} // namespace vlm::warehouse
