#pragma once

#include "dictionary/records/cctacte.h"
#include "shell/support/form/indexed_form_store.h"
#include "warehouse/documents/header_writes.h"

namespace vlm::warehouse {

// What an action that was not done means to a form: a locked document or a failed write refused,
// another station's change shown, with the standard warning the action named.
IntegrityResult asIntegrity(const ActionResult& result);

// A stock document's header as its form writes it: numbered in the one number space of movements and
// hand-entered accounts; a change written by the header action (header_writes.h), so that what it
// changes of the header moves the stock its lines posted. Its document date follows its date at every
// write.
class StockHeaderStore : public IndexedFormStore {
public:
    explicit StockHeaderStore(File<CabMov>& header, HeaderChange change = &changeStockHeader);

    Status open() override;
    Status nextNumber(int key, std::int64_t& number) override;
    void snapshot() override;
    IntegrityResult update() override;
    IntegrityResult writeNumbered() override;

protected:
    // The action that writes a changed header.
    virtual ActionResult writeChange(File<CabMov>& header, const LinkSnapshot& codes)
    {
        return change_(files_, header, codes);
    }
    // What every write sets on the header first: a stock document's date of document is its date.
    virtual void beforeWrite(CabMov& header) { stampDocumentDate(header); }
    StockFiles& files() { return files_; }

private:
    File<CabMov>& header_;
    HeaderChange change_;
    StockFiles files_;
    File<CCtaCte> accounts_;
    LinkSnapshot codes_;
};

// Takes the line an add action stored as the handle's current record, as a plain add leaves it; a
// refusal or failure of the action as the add's error.
Status takeAddedLine(File<DetMov>& line, const ActionResult& added);

// A document's line as its form writes it: each new line, change and deletion is one action (over the
// document kind's files) that keeps the header's totals and the stock in step.
template <class Files, ActionResult (*Add)(Files&, const DetMov&), ActionResult (*Change)(Files&, File<DetMov>&),
    ActionResult (*Delete)(Files&, File<DetMov>&)>
class DocumentLineStore final : public IndexedFormStore {
public:
    explicit DocumentLineStore(File<DetMov>& line)
        : IndexedFormStore(line)
        , line_(line)
    {
    }

    Status open() override { return files_.open(); }
    // The line stored becomes the window's current record, as a plain add leaves it.
    Status add() override { return takeAddedLine(line_, Add(files_, line_.rec)); }
    IntegrityResult update() override { return asIntegrity(Change(files_, line_)); }
    IntegrityResult erase() override { return asIntegrity(Delete(files_, line_)); }

private:
    File<DetMov>& line_;
    Files files_;
};

using StockLineStore = DocumentLineStore<StockFiles, &addLine, &changeLine, &deleteLine>;

} // namespace vlm::warehouse
