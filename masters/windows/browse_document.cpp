/*
 * Lists document types and series with their numbers on the shared name-and-code browse, giving it
 * the columns, the two keys and the form to open.
 */
#include "masters/windows/browse_document.h"

namespace vlm::masters {

BROWSEDOCUMENT::BROWSEDOCUMENT()
    : NameCodeBrowse("BROWSEDOCUMENT", "BrowseDocument", "DOCUMENTOS",
        vlm::list("DOC:DOCCOD",
            { { "Cod", "DOC:DOCCOD", "@s2", 3 }, { "Documento", "DOC:DOCNOM", "@s40", 40 },
                { "Abreviatura", "DOC:DOCABR", "@s10", 10 }, { "Ser", "DOC:SERIE", "@n03", 3 },
                { "Numero", "DOC:NUMERO", "@n07", 7 } }))
{
    listOver(documents, { .byName = "Docume02", .byCode = "Docume01", .form = "UPDATEDOCUMENT" });
}

} // namespace vlm::masters
