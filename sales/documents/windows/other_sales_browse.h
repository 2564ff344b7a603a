#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "sales/documents/windows/typed_sale_browse.h"

namespace vlm::sales {

// The sales headers that move no stock from a date on, newest first: the other sales, entered by their
// type, series, number and amounts, are added, changed, deleted and annulled here (the mark alone). The
// credit and debit notes listed beside them are refused here: their own windows keep their print lock and
// their receivables.
class BROWSEOTRAS_VENTAS final : public TypedSaleBrowse {
    Q_OBJECT
public:
    BROWSEOTRAS_VENTAS();
    static const TypedSaleList& list();

protected:
    bool listed() const override;
    TypedRefusal annulGuard() const override;
};

} // namespace vlm::sales
