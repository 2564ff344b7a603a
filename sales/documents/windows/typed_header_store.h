#pragma once

#include "sales/documents/typed_header_actions.h"
#include "warehouse/documents/windows/stock_document_stores.h"

namespace vlm::sales {

// The header of a sales document entered by its amounts, as its form writes it: numbered in the one number
// space of movements, its change and deletion written as typed, refused as `refuse` says of the header as
// stored at that moment (another station may have printed it since the form opened).
class TypedHeaderStore final : public warehouse::StockHeaderStore {
public:
    // `followDate`: the document date follows the date at every write; otherwise it keeps what was primed.
    TypedHeaderStore(File<CabMov>& header, TypedRefusal refuse, bool followDate);

    IntegrityResult erase() override;

protected:
    warehouse::ActionResult writeChange(File<CabMov>& header, const LinkSnapshot& codes) override;
    void beforeWrite(CabMov& header) override;

private:
    File<CabMov>& header_;
    TypedRefusal refuse_;
    bool followDate_;
};

} // namespace vlm::sales
