#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/precios.h"
#include "sales/documents/sale_line_entry.h"
#include "sales/documents/sale_line_rules.h"
#include "warehouse/documents/windows/stock_line_form.h"

namespace vlm::sales {

// A line of a sales document (boleta, factura, credit note by items), as its type allows: a boleta's
// line must find its quantity above the article's minimum, takes its price from the price list when it
// has none, and moves stock and its unit's last sale when stored; a factura's lines change only their
// price. Each line stored, changed or deleted is one action on the document. An insert stays open for
// the next line.
class UPDATEDETALLE_VENTAS final : public warehouse::StockLineForm {
    Q_OBJECT
public:
    UPDATEDETALLE_VENTAS();

    File<Precios> pre;

protected:
    bool admitsRequest() override;
    void windowOpened() override;
    bool checkRecord() override;
    bool roomForAnotherLine() override;

private:
    bool takeUnit() override;
    bool accepted(const SaleLineCheck& check);
    bool full(Long nromov, int limit);
    bool otherNoteKind(const CabMov& header);
    LineRequest lineRequest() const;
    SaleLineRules rules() const { return lineRulesFor(cab.rec.DOCCOD.str()); }
};

} // namespace vlm::sales
