#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/nrolegal.h"

#include <optional>

namespace vlm {

// The legal number a movement took, kept in a file of its own: the header's fields are open to the
// record editor and to the document tools, and none of them may decide whether a document is numbered
// again at a reprint.

// The row of the number `header` took for its own type and series, when it took one. A row left by
// another type or series (the header retyped after it was reopened) is none: that paper takes its own.
std::optional<NroLegal> takenNumberOf(File<NroLegal>& taken, const CabMov& header, Status& status);

// Whether the document ever took its legal number: printed, or its number kept from a print.
bool tookItsNumber(File<NroLegal>& taken, const CabMov& header);
bool tookItsNumber(const CabMov& header);

// Whether `header` carries a number its type and series gave out before (below the next one) that no
// other document took: paper an older version printed, whose printed mark was taken off by hand. Such a
// document keeps its number at its next print instead of taking another. A fresh document shows the next
// number itself, and a draft showing a number another document took since shows a taken one: both take.
bool carriesIssuedNumber(File<NroLegal>& taken, const CabMov& header, Status& status);

// Keeps the number `header` carries as the one it took (a first print, or a document printed before the
// file kept numbers, when it is reopened).
Status keepTakenNumber(File<NroLegal>& taken, const CabMov& header, StdDate day);

// Reads into `cab` the document that carries the legal number in its buffer (type, series and number,
// and with `byTransaction` the transaction too): of the headers showing it, the one that took it, else
// the first (a draft showing the number it peeked). KeyNotFound when none shows it.
Status readIssued(File<CabMov>& cab, bool byTransaction);

} // namespace vlm
