/*
 * Sets a dialog form over one record of a table that belongs to another program. The constructor
 * ties the record to the table's declaration, and the table must open before the base class
 * prepares the form.
 */
#include "shell/app/windows/update_mdh_tc.h"

#include "shell/support/siscont_table.h"

namespace vlm {

UPDATEMDH_TC::UPDATEMDH_TC()
    : UpdateForm("UPDATEMDH_TC", layout(),
        { .insertTitle = "Adding a MDH_TC Record", .changeTitle = "Changing a MDH_TC Record" })
{
    formOverTable(rate, sisContDecl<MDH_TC>());
}

WindowLayout UPDATEMDH_TC::layout()
{
    std::vector<ControlDecl> controls { sheet(
        { tab("General",
            { prompt("&FECHA:"), entry("MDH:FECHA", "@d06b").named(Day), prompt("&TC:"),
                entry("MDH:TC", "@n10.3").named(Buy), prompt("T&V:"), entry("MDH:TV", "@n10.3").named(Sell) })
                .named(General) })
                                            .named(Sheet) };
    return { .kind = WindowKind::Dialog,
        .title = "Update the MDH_TC File",
        .controls = withFormButtons(std::move(controls), "OK", "Cancel", "Help") };
}

// The table is the outside program's: a missing one ends the program rather than being made here.
bool UPDATEMDH_TC::prepareRecords()
{
    // The && keeps that order: when the table does not open, the base class is not called and the
    // answer is false.
    return openSisContTable<MDH_TC>() && UpdateForm::prepareRecords();
}

} // namespace vlm
