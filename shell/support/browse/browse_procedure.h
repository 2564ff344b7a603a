#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
#include <QWidget>

#include "shell/support/browse/browse_list.h"
#include "shell/support/procedure.h"

#include <memory>
#include <vector>

namespace vlm {

// A window of lists: a browse over a file with its update buttons, a pick list when it is called to
// select, a header list with its lines. The concrete window gives its layout, rights and files and
// declares its lists in its constructor; this kind runs them:
//
//   refresh     each list in the order declared follows its tab and range, so a lines list follows
//               the header highlighted in the list before it; when the window comes to the front
//               again every list is read anew and keeps its highlighted record;
//   buttons     the lists' records are re-read before any button acts on them;
//   select      with a select request the Select buttons are shown and made the default; Select
//               answers completed with the highlighted record, Close answers cancelled.
class BrowseProcedure : public Procedure {
    Q_OBJECT
public:
    BrowseProcedure(std::string name, WindowLayout layout, QWidget* parent = nullptr);
    ~BrowseProcedure() override;

    int listCount() const { return static_cast<int>(lists_.size()); }
    // The lists in the order they were declared, from 0.
    BrowseList& browseList(int index) const { return *lists_.at(static_cast<std::size_t>(index)); }
    // Every list's files, once each: what the window's refresh reads together.
    const std::vector<FileHandle*>& filesRead() const { return filesRead_; }
    bool selectMode() const { return originalRequest() == Request::Select; }

protected:
    BrowseList& addList(BrowseListDecl decl);
    // The button that closes the window without choosing anything.
    void setCloseButton(int number);
    // Calls the pick list of the record a tab is ranged on (a line, a zone) and lists again: the record
    // chosen becomes the tab's range; a cancelled pick keeps the one the tab had, unless the window takes
    // the record the pick list last highlighted whatever it answers.
    enum class RangePick { Completed, EvenCancelled };
    template <class R> void pickRange(std::string_view pickList, File<R>& file, RangePick take = RangePick::Completed)
    {
        const CallAnswer answer = call(pickList, { Request::Select, file.rec });
        if (const R* chosen = answer.recordAs<R>(); chosen && (answer.completed() || take == RangePick::EvenCancelled))
            file.rec = *chosen;
        setForceRefresh(true);
        refresh();
    }

    // Windows that have records of their own to prepare call this first.
    bool prepareRecords() override;
    void refreshWindow() override;
    void syncWindow() override;
    bool keepsOpeningSizeAsMinimum() const override { return true; }
    int firstFocus() const override;

private:
    std::vector<std::unique_ptr<BrowseList>> lists_;
    std::vector<FileHandle*> filesRead_; // every list's, once each
    bool refreshing_ = false;
};

} // namespace vlm
