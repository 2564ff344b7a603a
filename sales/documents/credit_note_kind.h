#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/detmov.h"
#include "warehouse/documents/document_print.h"

#include <optional>
#include <span>
#include <string>

namespace vlm::sales {

// A credit note is kept in one of two windows: by items, whose amounts follow its lines, or by text,
// whose amounts the user types and which has no lines. A window that recomputed a note of the other
// kind from its lines would clear the typed amounts, or mix typed amounts with lines, so each window
// works only on its own kind and names the other one when it refuses.
enum class NoteKind {
    Empty, // no lines and no amounts yet: either window may take it
    ByItems,
    ByText,
};

inline constexpr const char* NotesByItemsWindow = "NOTAS DE CREDITO - ITEMS";
inline constexpr const char* NotesByTextWindow = "NOTAS DE CREDITO - TEXTO";
inline constexpr const char* NoteKindTitle = "¡ E R R O R !";

// A note with lines is by items; one without lines whose amounts are not zero to the cent is by text.
NoteKind noteKind(const CabMov& note, bool hasLines);
// The kind of a stored note, its lines read through `det`.
NoteKind noteKind(File<DetMov>& det, const CabMov& note);

// The refusal of a window that works on notes of kind `window` for a note of kind `found`: a message
// naming the window the note belongs in, or nothing when the window may work on it.
std::optional<std::string> otherKindRefusal(NoteKind window, NoteKind found);

// The print of each kind refuses a note of the other kind, before anything is written.
std::optional<warehouse::PrintRefusal> refuseUnlessByItems(const CabMov& note, std::span<const DetMov> lines);
std::optional<warehouse::PrintRefusal> refuseUnlessByText(const CabMov& note, std::span<const DetMov> lines);

} // namespace vlm::sales
