#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/tipocomp.h"
#include "warehouse/documents/windows/stock_document_browse.h"

namespace vlm::purchases {

// The purchases from a date on, newest first, with the lines of the one highlighted and their total;
// its forms keep totals, stock, the supplier catalogue and the price list, and it prints a purchase.
class BROWSECOMPRAS final : public warehouse::StockDocumentBrowse {
    Q_OBJECT
public:
    BROWSECOMPRAS();
    static WindowLayout layout();

protected:
    bool listed() const override;
};

} // namespace vlm::purchases
