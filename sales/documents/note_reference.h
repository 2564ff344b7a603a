#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/venclien.h"

namespace vlm::sales {

// What the document a note refers to gives it: read through `refs`, a handle of its own, so the note
// being edited stays as it is; the first header of the referenced type, series and number. A note
// without client takes that document's client, then the client's condition and salesman fill the
// note's empty ones; codes already given stay, whoever the document belongs to, and a reference that
// names nothing changes nothing else. The note's document date follows its date in any case. Answers
// whether the referenced document was found.
bool takeReferenceDefaults(File<CabMov>& refs, File<Contacto>& con, File<VenClien>& links, CabMov& note);

// Why a credit note may not refer to the document its reference names: only a draft shows that number,
// and its first print takes the next of its series, which may be another. Refused rather than followed:
// two drafts can show the same peeked number, and the note's paper would cite a number no paper carries.
// Empty when paper carries it (a printed document, or one whose number is typed from paper) or nothing
// shows it (the reference stays as typed). Read through `refs`, so the note being edited stays as it is.
std::string draftReferenceRefusal(File<CabMov>& refs, const CabMov& note);

inline constexpr const char* DraftReferenceTitle = "¡ A D V E R T E N C I A !";

} // namespace vlm::sales
