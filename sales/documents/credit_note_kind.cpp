/*
 * Tells a credit note by items from one by text by looking at its lines and amounts, and turns a
 * mismatch with the window into a message or a print refusal.
 */
#include "sales/documents/credit_note_kind.h"

#include "dictionary/rounding.h"
#include "warehouse/documents/stock_files.h"

namespace vlm::sales {

NoteKind noteKind(const CabMov& note, bool hasLines)
{
    // Lines decide before amounts, since a note by items carries amounts too.
    if (hasLines)
        return NoteKind::ByItems;
    // One amount is enough: no lines and a TOTAL of 118.00 make a note by text, even with the
    // other five at zero.
    for (const Real amount : { note.BI, note.BIOE, note.BIOG, note.SUBTOT, note.IGV, note.TOTAL })
        if (!sameAmount(amount, 0))
            return NoteKind::ByText;
    return NoteKind::Empty;
}

NoteKind noteKind(File<DetMov>& det, const CabMov& note)
{
    return noteKind(note, !warehouse::linesOf(det, note.NROMOV).empty());
}

std::optional<std::string> otherKindRefusal(NoteKind window, NoteKind found)
{
    // An empty note suits either window, so `home` below has only the two real kinds to choose
    // between.
    if (found == NoteKind::Empty || found == window)
        return std::nullopt;
    const char* home = found == NoteKind::ByText ? NotesByTextWindow : NotesByItemsWindow;
    return std::string(" ESTA NOTA SE TRABAJA EN ") + home + " ||";
}

} // namespace vlm::sales

namespace vlm::sales {

namespace {

std::optional<warehouse::PrintRefusal> printRefusal(NoteKind window, const CabMov& note, bool hasLines)
{
    if (auto refused = otherKindRefusal(window, noteKind(note, hasLines)))
        return warehouse::PrintRefusal { NoteKindTitle, *refused };
    return std::nullopt;
}

} // namespace

std::optional<warehouse::PrintRefusal> refuseUnlessByItems(const CabMov& note, std::span<const DetMov> lines)
{
    return printRefusal(NoteKind::ByItems, note, !lines.empty());
}

std::optional<warehouse::PrintRefusal> refuseUnlessByText(const CabMov& note, std::span<const DetMov> lines)
{
    return printRefusal(NoteKind::ByText, note, !lines.empty());
}

} // namespace vlm::sales
