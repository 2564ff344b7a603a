/*
 * Sets a two-tab dialog form over one record of another program's table. The numbered entries come
 * from one helper called once for each tab, and the table must open before the base class prepares
 * the form.
 */
#include "shell/app/windows/update_mdh_to.h"

#include "shell/support/siscont_table.h"

#include <cstdio>

namespace vlm {

namespace {

// Both bounds are included: 8 to 13 gives six rows, twelve controls in all.
std::vector<ControlDecl> numberRows(int from, int to)
{
    std::vector<ControlDecl> rows;
    for (int n = from; n <= to; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "NUMERO%02d", n);
        rows.push_back(prompt(QString(name) + ":"));
        // For n = 8 the name is NUMERO08, the field MD1:NUMERO08 and the control FirstNumber + 8;
        // the two zero-padded digits are part of the field's name.
        rows.push_back(entry(std::string("MD1:") + name, "@n10.2").named(UPDATEMDH_TO::numberEntry(n)));
    }
    return rows;
}

} // namespace

UPDATEMDH_TO::UPDATEMDH_TO()
    : UpdateForm("UPDATEMDH_TO", layout(),
        { .insertTitle = "Adding a MDH_TO Record", .changeTitle = "Changing a MDH_TO Record" })
{
    formOverTable(origin, sisContDecl<MDH_TO>());
}

WindowLayout UPDATEMDH_TO::layout()
{
    std::vector<ControlDecl> general { prompt("&TOV:"), entry("MD1:TOV", "@s2").named(Code), prompt("&ORIGEN:"),
        entry("MD1:ORIGEN", "@s15").named(Name) };
    for (ControlDecl& row : numberRows(0, 7))
        general.push_back(std::move(row));
    std::vector<ControlDecl> more = numberRows(8, 13);
    more.push_back(prompt("&SN:"));
    more.push_back(entry("MD1:SN", "@s1").named(Flag1));
    more.push_back(prompt("&CS:"));
    more.push_back(entry("MD1:CS", "@s1").named(Flag2));
    return { .kind = WindowKind::Dialog,
        .title = "Update the MDH_TO File",
        .controls
        = withFormButtons({ sheet({ tab("General", std::move(general)), tab("General (cont.)", std::move(more)) }) },
            "OK", "Cancel", "Help") };
}

// The table is the outside program's: a missing one ends the program rather than being made here.
bool UPDATEMDH_TO::prepareRecords()
{
    // The base class prepares only once the table has opened.
    return openSisContTable<MDH_TO>() && UpdateForm::prepareRecords();
}

} // namespace vlm
