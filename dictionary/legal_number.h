#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/nrolegal.h"

#include <optional>
#include <string>

namespace vlm {

// The legal number a movement took, kept in a file of its own: the header's fields are open to the
// record editor and to the document tools, and none of them may decide whether a document is numbered
// again at a reprint.

// The row of the number `header` took for its own type and series, when it took one. A row left by
// another type or series (the header retyped after it was reopened) is none: that paper takes its own.
std::optional<NroLegal> takenNumberOf(File<NroLegal>& taken, const CabMov& header, Status& status);

// Whether "Cerrar Documentos" marked the movement of `header` printed while it was a draft: it carries
// the number it peeked, which it never took, and takes one of its own at its first print after it is
// opened again.
bool closedUnprinted(File<NroLegal>& taken, const CabMov& header, Status& status);

// Records, before "Cerrar Documentos" marks `header` printed, that it was closed as a draft: nothing to
// do for a header marked printed already, one without a document type, or one that took its number.
Status keepClosedUnprinted(File<NroLegal>& taken, const CabMov& header);

// Takes away the record that `header` was closed as a draft, when it has one: it was printed now without
// taking a number (a kind its print does not number), so it is a draft no longer.
Status forgetClosedUnprinted(File<NroLegal>& taken, const CabMov& header);

// Whether the document ever took its legal number: printed (not closed as a draft), or its number kept
// from a print. A failed read of the kept numbers is `status` (and false).
bool tookItsNumber(File<NroLegal>& taken, const CabMov& header, Status& status);
bool tookItsNumber(File<NroLegal>& taken, const CabMov& header);
bool tookItsNumber(const CabMov& header);

// Keeps the number `header` carries as the one it took: at its first print, or its paper's when its
// printed mark is taken off.
Status keepTakenNumber(File<NroLegal>& taken, const CabMov& header, StdDate day);

// Called before a write takes the printed mark off `stored` (the header as it stands): keeps the number
// its paper carries as taken by it, when nothing records a number taken by it yet, so that its next
// print prints that number again and no draft takes it. Only a number its series gave out that no
// other document carries is kept, and never the one a draft closed by "Cerrar Documentos" shows.
// Nothing to do for a header not marked printed or without a document type.
Status keepNumberOfPaper(const CabMov& stored);

// The legal number the paper of `header` carries, as the register keeps it: the number it took at a print
// (with the type and series it took it for), or, on paper an older version printed without a row, the
// one it shows. None for a document without paper: a draft, a draft closed by "Cerrar Documentos", or
// paper reopened and given another type or series since, which takes a number of its own at its next
// print. Every reader that sends or shows a document's number takes it from here, whatever a header's
// fields were typed to. A failed read of the register is `status` (and none).
std::optional<NroLegal> paperOf(File<NroLegal>& taken, const CabMov& header, Status& status);

// "BV 001-150": the type, series and number of a row of the register, as a message names them.
std::string legalNumberText(const NroLegal& paper);

// What the register keeps when the record editor writes `typed` over `stored` (the header as it
// stands), in the write's own transaction; a non-empty `refusal` (nothing written) when the write would
// give the document a number its paper does not carry:
// - paper keeps its type, series and number: typing others is refused naming the register's (a
//   correction would leave outputs and reprints at odds with the firm's copies and with PROFIT);
// - "SI" typed on a draft closes it as "Cerrar Documentos" does: it took no number, and takes one at
//   its first print after it is opened again;
// - "NO" typed on paper keeps its number as taken (keepNumberOfPaper);
// - a movement number changed takes its row along, and one another movement's row holds is refused.
Status keepRegisterOfTypedHeader(const CabMov& stored, const CabMov& typed, std::string& refusal);

// Reads into `cab` the document that carries the legal number in its buffer (type, series and number,
// and with `byTransaction` the transaction too): of the headers showing it, the one that took it, else
// the first (a draft showing the number it peeked). KeyNotFound when none shows it.
Status readIssued(File<CabMov>& cab, bool byTransaction);

} // namespace vlm
