#pragma once

#include "dictionary/records/document.h"
#include "masters/windows/name_code_browse.h"

namespace vlm::masters {

// The document types and series with their next numbers: kept from the menu, and the pick list of a
// document type for the forms and query windows of the other libraries (every type and series).
class BROWSEDOCUMENT final : public NameCodeBrowse {
public:
    BROWSEDOCUMENT();

    File<Document> documents;
};

} // namespace vlm::masters
