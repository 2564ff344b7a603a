/*
 * Supplies the shared name-and-code browse with a file, two keys and a form; the columns come from
 * componentListControl().
 */
#include "concession/menus/windows/browse_componen.h"

#include "concession/menus/windows/concession_lists.h"

namespace vlm::concession {

BROWSECOMPONEN::BROWSECOMPONEN()
    : NameCodeBrowse("BROWSECOMPONEN", "BrowseComponen", "CONSULTAR COMPONENTES", componentListControl())
{
    listOver(components, { .byName = "KeyNombre", .byCode = "KeyComCod", .form = "UPDATECOMPONEN" });
}

} // namespace vlm::concession
