/*
 * Sets up the list window over the MDH_TC table, with the date and the two rates TC and TV as
 * columns. SisContBrowse does the browsing and gets the control numbers and the name of the form,
 * UPDATEMDH_TC, from the constructor.
 */
#include "shell/app/windows/browse_tc_siscont.h"

namespace vlm {

BROWSETC_SISCONT::BROWSETC_SISCONT()
    : SisContBrowse<MDH_TC>("BROWSETC_SISCONT", layout(), "UPDATEMDH_TC",
        { .list = List, .select = Select, .insert = Insert, .change = Change, .remove = Delete, .close = Close })
{
    // Access is the only right named; the 31 bars add empty places.
    setRights("BrowseTC_SisCont", "Access" + std::string(31, '|'));
}

WindowLayout BROWSETC_SISCONT::layout()
{
    return { .kind = WindowKind::Child,
        .title = "Browse the MDH_TC File",
        .controls = {
            list("MDH:FECHA",
                { { "FECHA", "MDH:FECHA", "@d06b", 10 }, { "TC", "MDH:TC", "@n10.3", 10 },
                    { "TV", "MDH:TV", "@n10.3", 10 } })
                .named(List),
            sheet({ tab("FECHA", {}) }).named(Sheet),
            button("&Select").named(Select),
            button("&Insert").named(Insert),
            button("&Change").named(Change),
            button("&Delete").named(Delete),
            button("Close").named(Close).asCancel(),
            button("Help").named(Help),
        } };
}

} // namespace vlm
