#include "shell/support/browse/browse_procedure.h"

#include <QAbstractButton>
#include <QScopedValueRollback>

#include "dictionary/engine/reads_together.h"

#include <algorithm>

namespace vlm {

BrowseProcedure::BrowseProcedure(std::string name, WindowLayout layout, QWidget* parent)
    : Procedure(std::move(name), std::move(layout), parent)
{
}

BrowseProcedure::~BrowseProcedure() = default;

BrowseList& BrowseProcedure::addList(BrowseListDecl decl)
{
    lists_.push_back(std::make_unique<BrowseList>(*this, std::move(decl)));
    for (FileHandle* file : lists_.back()->filesRead())
        if (std::find(filesRead_.begin(), filesRead_.end(), file) == filesRead_.end())
            filesRead_.push_back(file);
    return *lists_.back();
}

void BrowseProcedure::setCloseButton(int number)
{
    auto* button = control<QAbstractButton>(number);
    if (!button)
        return;
    connect(button, &QAbstractButton::clicked, this, [this] {
        syncWindow();
        setLocalResponse(Response::Cancelled);
        procedureReturn();
    });
}

bool BrowseProcedure::prepareRecords()
{
    for (const auto& list : lists_)
        list->prepareRequest(selectMode());
    return true;
}

void BrowseProcedure::refreshWindow()
{
    // A list that is read again asks for the window to be brought up to date; the refresh under way
    // already does that.
    if (refreshing_)
        return;
    const QScopedValueRollback refreshing(refreshing_, true);
    // A lines list follows the header the list before it highlights: one state of the store for both.
    const ReadsTogether together(filesRead_);
    for (const auto& list : lists_)
        list->selectSort(forceRefresh());
    Procedure::refreshWindow();
}

void BrowseProcedure::syncWindow()
{
    for (const auto& list : lists_)
        list->getRecord();
}

int BrowseProcedure::firstFocus() const
{
    return lists_.empty() ? 0 : lists_.front()->decl().list;
}

} // namespace vlm
