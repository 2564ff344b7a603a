#pragma once

#include "purchases/purchase_lines.h"
#include "shell/support/form/indexed_form_store.h"
#include "warehouse/documents/windows/stock_document_stores.h"

namespace vlm::purchases {

// A purchase header as its form writes it: numbered as every movement; its own document date kept;
// a change rewrites its lines, catalogue and missing prices and then the header, in one action.
class PurchaseHeaderStore final : public warehouse::StockHeaderStore {
public:
    explicit PurchaseHeaderStore(File<CabMov>& header)
        : StockHeaderStore(header)
    {
    }

    Status open() override;

protected:
    warehouse::ActionResult writeChange(File<CabMov>& header, const LinkSnapshot& codes) override
    {
        return changePurchaseHeader(files_, header, codes);
    }
    void beforeWrite(CabMov&) override { }

private:
    PurchaseFiles files_;
};

// An other purchase as its form writes it: numbered as every movement, its document date its own, and
// its totals summed from the amounts typed at every write. It has no lines, so nothing else follows.
class OtherPurchaseStore final : public warehouse::StockHeaderStore {
public:
    explicit OtherPurchaseStore(File<CabMov>& header)
        : StockHeaderStore(header)
        , header_(header)
    {
    }

    IntegrityResult update() override;

protected:
    void beforeWrite(CabMov& header) override;

private:
    File<CabMov>& header_;
};

// A purchase line as its form writes it: each new line, change and deletion is one action that keeps
// the header's totals, the stock, the supplier catalogue and the price list in step.
class PurchaseLineStore final : public IndexedFormStore {
public:
    explicit PurchaseLineStore(File<DetMov>& line);

    Status open() override { return files_.open(); }
    Status add() override;
    IntegrityResult update() override;
    IntegrityResult erase() override;

    // How the line last added or changed was priced.
    const LinePricing& pricing() const { return pricing_; }

private:
    File<DetMov>& line_;
    PurchaseFiles files_;
    LinePricing pricing_;
};

} // namespace vlm::purchases
