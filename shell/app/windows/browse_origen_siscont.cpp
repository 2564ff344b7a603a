/*
 * Sets up the list window over the MDH_TO table: its columns, its buttons and the form
 * UPDATEMDH_TO that edits a row. The browsing itself is left to the SisContBrowse base, which is
 * told which control plays which part.
 */
#include "shell/app/windows/browse_origen_siscont.h"

#include <cstdio>

namespace vlm {

BROWSEORIGEN_SISCONT::BROWSEORIGEN_SISCONT()
    : SisContBrowse<MDH_TO>("BROWSEORIGEN_SISCONT", layout(), "UPDATEMDH_TO",
        { .list = List, .select = Select, .insert = Insert, .change = Change, .remove = Delete, .close = Close })
{
    // The first place names the right Access; the 31 bars after it leave 31 further places empty.
    setRights("BrowseOrigen_SisCont", "Access" + std::string(31, '|'));
}

WindowLayout BROWSEORIGEN_SISCONT::layout()
{
    std::vector<ListColumn> columns { { "TOV", "MD1:TOV", "@s2", 3 }, { "ORIGEN", "MD1:ORIGEN", "@s15", 15 } };
    for (int n = 1; n <= 12; ++n) {
        // Both buffers fit with room for the closing null: for n = 3 they hold "03" and
        // "MD1:NUMERO03", 2 and 12 characters.
        char heading[4];
        char field[16];
        std::snprintf(heading, sizeof heading, "%02d", n);
        std::snprintf(field, sizeof field, "MD1:NUMERO%02d", n);
        // The table keeps four whole digits a month (N(4.0)): twelve columns that wide fit the window.
        columns.push_back({ heading, field, "@n-5", 7 });
    }
    return { .kind = WindowKind::Child,
        .title = "Browse the MDH_TO File",
        .controls = {
            list("MD1:TOV", std::move(columns)).named(List),
            sheet({ tab("TOV", {}) }).named(Sheet),
            button("&Select").named(Select),
            button("&Insert").named(Insert),
            button("&Change").named(Change),
            button("&Delete").named(Delete),
            button("Close").named(Close).asCancel(),
            button("Help").named(Help),
        } };
}

} // namespace vlm
