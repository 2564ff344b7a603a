#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "warehouse/documents/windows/stock_document_browse.h"

namespace vlm::sales {

// Credit notes move no stock (no direction); their lines are entered through the sales line form.
inline constexpr warehouse::StockDocumentKind CreditNotesByItems { .direction = "",
    .contactKind = "CLIENTE",
    .browse = "BROWSENC_ITEMS",
    .headerForm = "UPDATECABNC_ITEMS",
    .lineForm = "UPDATEDETALLE_VENTAS",
    .browseRight = "BrowseNC_Items",
    .outflow = false };

// The credit notes from a date on, newest first, with the document each corrects, the annulled ones
// with their legal identity in red, and the lines of the one highlighted with their total and number.
// Notes by text are listed too, as nothing in a header sets them apart; the forms and the print refuse
// them. Anular marks a note annulled and gives back what its print took off the receivable.
class BROWSENC_ITEMS final : public warehouse::StockDocumentBrowse {
    Q_OBJECT
public:
    BROWSENC_ITEMS();
    static WindowLayout layout();

protected:
    bool listed() const override;

private:
    void annul();
};

} // namespace vlm::sales
