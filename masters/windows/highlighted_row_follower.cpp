/*
 * Reads the highlighted row's record into the buffers each time the highlight moves or the window
 * asks for it.
 */
#include "masters/windows/highlighted_row_follower.h"

#include <QItemSelectionModel>
#include <QTableView>

#include "shell/support/browse/browse_procedure.h"

namespace vlm::masters {

HighlightedRowFollower::HighlightedRowFollower(BrowseProcedure& window)
    : window_(window)
{
}

void HighlightedRowFollower::watch()
{
    // This object is the connection's context: once it is gone, nothing calls it.
    if (QItemSelectionModel* selection = window_.browseList(0).table()->selectionModel())
        connect(selection, &QItemSelectionModel::currentRowChanged, this, [this] { follow(); });
}

void HighlightedRowFollower::follow()
{
    // The flag turns away a nested call made while getRecord is still running.
    if (following_ || window_.hasReturned())
        return;
    QTableView* table = window_.browseList(0).table();
    // With no rows or no current row there is nothing to read, so the buffers are not touched
    // here.
    if (!table || !table->model() || table->model()->rowCount() == 0 || !table->currentIndex().isValid())
        return;
    following_ = true;
    window_.browseList(0).getRecord();
    following_ = false;
}

} // namespace vlm::masters
