/*
 * Builds the form that adds or changes one RepAlm01 record holding a product line code. The
 * constructor ties the record, the lookup and the history to controls named in layout(), so a
 * control renamed there must be renamed here too.
 */
#include "sales/admin/windows/update_repalm01.h"

namespace vlm::sales {

UPDATEREPALM01::UPDATEREPALM01()
    : UpdateForm(
        "UPDATEREPALM01", layout(), { .insertTitle = "Agregando una Linea", .changeTitle = "Cambiando una Linea" })
{
    formOver(listed);
    // The lookup sets neither mustExist nor required, so a blank code passes at OK.
    lookup({ .entry = Code, .label = "Linea", .pickList = "BROWSELINEA", .button = PickLine }, lines, "Linea01");
    keepHistoryOn({ Code });
}

WindowLayout UPDATEREPALM01::layout()
{
    return { .kind = WindowKind::Dialog,
        .title = "Actualizar Configuracion",
        .controls = withFormButtons(
            {
                sheet({ tab("General",
                          {
                              prompt("&Linea:"),
                              entry("RA1:LINCOD", "@s3").named(Code),
                              button("...").named(PickLine),
                              entry("LIN:LINNOM", "@s40").named(LineName).asReadOnly(),
                          }) })
                    .named(Sheet),
            },
            "OK") };
}

} // namespace vlm::sales
