#include "shell/app/windows/browse_tc_siscont.h"

namespace vlm {

BROWSETC_SISCONT::BROWSETC_SISCONT()
    : SisContBrowse<MDH_TC>("BROWSETC_SISCONT", layout(), "UPDATEMDH_TC",
        { .list = List, .select = Select, .insert = Insert, .change = Change, .remove = Delete, .close = Close })
{
    setRights("BrowseTC_SisCont", "Access" + std::string(31, '|'));
}

WindowLayout BROWSETC_SISCONT::layout()
{
    return { .kind = WindowKind::Child,
        .title = "Browse the MDH_TC File",
        .controls = {
            list("MDH:FECHA",
                { { "FECHA", "MDH:FECHA", "@d06b", 10 }, { "TC", "MDH:TC", "@n10.3", 10 }, { "TV", "MDH:TV", "@n10.3", 10 } }),
            sheet({ tab("FECHA", {}) }),
            button("&Select"),
            button("&Insert"),
            button("&Change"),
            button("&Delete"),
            button("Close").asCancel(),
            button("Help"),
        } };
}

} // namespace vlm
