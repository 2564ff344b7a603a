#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/almacen.h"
#include "dictionary/records/kardex.h"
#include "dictionary/records/krdexres.h"
#include "shell/support/query/query_window.h"
#include "warehouse/queries/query_marks.h"

#include <functional>
#include <string>
#include <vector>

namespace vlm::warehouse {

// The kind of the quantity card and count sheet windows: a warehouse with its name, and a run that
// reads the movements and balances while holding the balances (no rebuild meanwhile), gathers its rows
// and its shared marks under the progress window, and only then takes the work file, writes the marks
// and the rows and prints: a run stopped while it gathers writes and prints nothing.
class StockRunWindow : public QueryWindow {
    Q_OBJECT
public:
    File<Almacen> warehouses;
    Long warehouse = 0;
    String<40> LD_ALMNOM;

protected:
    StockRunWindow(std::string name, WindowLayout layout);

    // Wires the warehouse's "..." button, entry and name.
    void lookUpWarehouse(int pickButton, int entry, int name);

    // What a run gathers: `kre` holds the balances for it.
    using Gather = std::function<Status(File<KrdexRes>& kre, std::vector<Kardex>& rows, RunMarks& marks)>;
    // Runs `gather` and prints its rows through `report`; refused, with a message under `caption`, while
    // the balances are being rebuilt or the work file is in use, and then nothing is written. Rows of
    // none empty the work file and print nothing. The window stays open.
    void printRun(const std::string& caption, const Gather& gather, std::string_view report, CallRequest request);
};

} // namespace vlm::warehouse
