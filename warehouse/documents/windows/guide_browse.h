#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "warehouse/documents/windows/stock_document_browse.h"

namespace vlm::warehouse {

// The remission guides from a date on, newest first, with the factura that billed each and the
// annulled ones' legal identity in red; the lines of the one highlighted with their number and total.
// A guide is printed on the pre-printed form, which gives it its legal number, and annulled, printed
// and billed or not, giving its stock back.
class BROWSEGUIAS final : public StockDocumentBrowse {
    Q_OBJECT
public:
    BROWSEGUIAS();
    static WindowLayout layout();

protected:
    bool listed() const override;

private:
    void annul();
};

} // namespace vlm::warehouse
