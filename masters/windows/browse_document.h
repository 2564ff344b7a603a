#pragma once

#include "dictionary/records/document.h"
#include "shell/support/browse/browse_procedure.h"

namespace vlm::masters {

// The document types and series with their next numbers: kept from the menu, and the pick list of a
// document type for the forms and query windows of the other libraries (every type and series).
class BROWSEDOCUMENT final : public BrowseProcedure {
public:
    enum Control { List = 1, Insert, Change, Delete, Select, Sheet, NameTab, CodeTab, Close, Help };

    BROWSEDOCUMENT();
    static WindowLayout layout();

    File<Document> documents;
};

} // namespace vlm::masters
