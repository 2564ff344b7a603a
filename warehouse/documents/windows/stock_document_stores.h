#pragma once

#include "dictionary/records/cctacte.h"
#include "shell/support/form/indexed_form_store.h"
#include "warehouse/documents/stock_actions.h"

namespace vlm::warehouse {

// What an action that was not done means to a form: a locked document or a failed write refused,
// another station's change shown, with the standard warning the action named.
IntegrityResult asIntegrity(const ActionResult& result);

// Takes the line an add action stored as the handle's current record, as a plain add leaves it; a
// refusal or failure of the action as the add's error.
Status takeAddedLine(File<DetMov>& line, const ActionResult& added);

// A stock document's header as its form writes it: numbered in the one number space of movements and
// hand-entered accounts; a change written by the header action, so that what it changes of the header
// moves the stock its lines posted. Its document date follows its date at every write.
class StockHeaderStore : public IndexedFormStore {
public:
    explicit StockHeaderStore(File<CabMov>& header);

    Status open() override;
    Status nextNumber(int key, std::int64_t& number) override;
    void snapshot() override;
    IntegrityResult update() override;
    IntegrityResult writeNumbered() override;

protected:
    // The action that writes a changed header.
    virtual ActionResult writeChange(File<CabMov>& header, const LinkSnapshot& codes);
    // What every write sets on the header first: a stock document's date of document is its date.
    virtual void beforeWrite(CabMov& header) { header.FCHDOC = header.FECHA; }

private:
    File<CabMov>& header_;
    StockFiles files_;
    File<CCtaCte> accounts_;
    LinkSnapshot codes_;
};

// A stock document's line as its form writes it: each new line, change and deletion is one action
// that keeps the header's totals and the stock in step.
class StockLineStore final : public IndexedFormStore {
public:
    explicit StockLineStore(File<DetMov>& line);

    Status open() override { return files_.open(); }
    Status add() override;
    IntegrityResult update() override { return asIntegrity(changeLine(files_, line_)); }
    IntegrityResult erase() override { return asIntegrity(deleteLine(files_, line_)); }

private:
    File<DetMov>& line_;
    StockFiles files_;
};

} // namespace vlm::warehouse
