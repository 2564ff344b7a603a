#pragma once

#include "cash/cash_selection.h"
#include "dictionary/field_types.h"
#include "dictionary/fixed_string.h"
#include "shell/support/window_layout.h"

#include <vector>

namespace vlm {
class FieldBindings;
}

namespace vlm::cash {

// What a cash window asks and keeps as its own (D1): the box with its name, the currency and the
// dates; bound under the names the windows' entries use.
struct CashParameters {
    Long GD_CAJA = 1;
    String<20> GD_NOMBRE;
    String<10> Gd_Moneda;
    Long Gd_Fecha_Desde = 0;
    Long Gd_Fecha_Hasta = 0;

    void bindTo(FieldBindings& bindings);
    // Every opening starts on the first box, in soles.
    void startOnFirstBox();
    CashSelection selection() const;

    // The controls that ask for them, in this order: the box's prompt, "...", entry and name, the
    // currency, the two dates. The box takes four digits, not the two of its picture in the export's
    // file names: a box above 99 can be chosen, and its export is then refused by name, never "##".
    static std::vector<ControlDecl> askingControls(
        int pickBox, int boxEntry, int boxName, int currency, int from, int to);
};

} // namespace vlm::cash
