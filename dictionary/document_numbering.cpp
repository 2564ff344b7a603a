/*
 * Hands out document numbers from the counter in the record of a type and series. The entry point
 * sets one deadline that covers both opening the file and, for a take, the tries at the
 * transaction. A peek only reads the counter; a take holds the record, raises the counter and
 * commits, and starts over when the write or commit finds the file held by another station.
 */
#include "dictionary/document_numbering.h"

#include "dictionary/engine/file.h"
#include "dictionary/engine/transaction.h"
#include "dictionary/records/document.h"

#include <thread>

namespace vlm {

namespace {

using Clock = std::chrono::steady_clock;

bool othersHoldTheFile(const Status& s)
{
    return s.code == ErrorCode::AccessDenied || s.code == ErrorCode::FileLocked;
}

// Opens the document types for shared use, trying again while another station holds them.
Status openShared(File<Document>& doc, Clock::time_point deadline)
{
    for (;;) {
        Status s = doc.open();
        // The deadline is looked at after the try, so the file is tried once even with no patience
        // left.
        if (s || !othersHoldTheFile(s) || Clock::now() >= deadline)
            return s;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void aim(File<Document>& doc, std::string_view type, Long serie)
{
    doc.clear();
    doc.rec.DOCCOD = type; // a longer type is looked up by its first two characters
    doc.rec.SERIE = serie;
}

DocumentNumber peek(File<Document>& doc, std::string_view type, Long serie)
{
    aim(doc, type, serie);
    const Status s = doc.get("KeyDocumento");
    // A missing record is an answer, not a failure: number 0 with an ok status.
    if (s.code == ErrorCode::KeyNotFound)
        return { 0, Status::ok() };
    return { s ? doc.rec.NUMERO : 0, s };
}

DocumentNumber take(File<Document>& doc, std::string_view type, Long serie, Clock::time_point deadline)
{
    for (;;) {
        // Made anew on each pass, so a retry reads the counter again instead of reusing the number
        // of the failed try.
        Transaction tx({ &doc });
        if (!tx.started()) {
            if (othersHoldTheFile(tx.status()) && Clock::now() < deadline)
                continue;
            return { 0, tx.status() };
        }
        aim(doc, type, serie);
        Status s = doc.hold("KeyDocumento");
        if (s.code == ErrorCode::KeyNotFound)
            return { 0, Status::ok() };
        if (!s)
            return { 0, s };
        const Long number = doc.rec.NUMERO;
        doc.rec.NUMERO = number + 1;
        s = doc.put();
        if (s)
            s = tx.commit();
        // The number is given out only once the commit has succeeded: a counter at 41 gives 41 and
        // is left at 42.
        if (s)
            return { number, s };
        if (!othersHoldTheFile(s) || Clock::now() >= deadline)
            return { 0, Status::error(s.code, "No se pudo tomar el número del documento: " + s.message) };
    }
}

} // namespace

std::chrono::milliseconds& numberingPatience()
{
    static std::chrono::milliseconds patience { 10'000 };
    return patience;
}

DocumentNumber CORRELATIVO_DOCUMENTO(std::string_view doc, Long serie, Long mode)
{
    // An unknown mode gets the same answer as a missing record, before the file is opened.
    if (mode != PeekNumber && mode != TakeNumber)
        return { 0, Status::ok() };
    const auto deadline = Clock::now() + numberingPatience();
    File<Document> documents;
    if (Status s = openShared(documents, deadline); !s)
        return { 0, s };
    return mode == PeekNumber ? peek(documents, doc, serie) : take(documents, doc, serie, deadline);
}

} // namespace vlm
