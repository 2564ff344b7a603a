/*
 * Turns the choices of an analysis window into the selection its pass reads and the headings its
 * report prints, so both describe the same request.
 */
#include "analysis/document_choice.h"

#include "dictionary/numbered_codes.h"
#include "dictionary/picture.h"
#include "dictionary/records/almacen.h"

namespace vlm::analysis {

namespace {

std::string inPicture(const char* picture, Long value)
{
    // The picture must be one that parses, since the result is used straight away.
    return Picture::parse(picture)->format(static_cast<double>(value));
}

} // namespace

sales::SalesSelection documentSelection(const DocumentChoice& choice)
{
    sales::SalesSelection selection;
    selection.from = choice.from;
    selection.to = choice.to;
    selection.movementKind = choice.movementKind;
    selection.transaction = choice.transaction;
    // DocumentChoice takes transaction 0 as every transaction; this makes the selection read it
    // that way too.
    selection.zeroTransactionIsAll = true;
    selection.warehouse = choice.warehouse;
    selection.document = choice.document;
    selection.contact = choice.client;
    selection.codes = AnalysedDocuments;
    selection.progress = choice.progress;
    return selection;
}

std::string rangeHeading(const DocumentChoice& choice)
{
    return "DESDE EL : " + inPicture("@D06B", choice.from) + "  HASTA EL : " + inPicture("@D06B", choice.to);
}

std::string warehouseHeading(const std::string& title, const DocumentChoice& choice)
{
    return title + codeInHeading(Almacen_file, choice.warehouse);
}

} // namespace vlm::analysis
