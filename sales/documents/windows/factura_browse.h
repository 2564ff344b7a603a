#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "warehouse/documents/windows/stock_document_browse.h"

namespace vlm::sales {

// Facturas move no stock (their guides did); their lines are changed through the sales line form.
inline constexpr warehouse::StockDocumentKind Facturas { .direction = "SALIDA",
    .contactKind = "CLIENTE",
    .browse = "BROWSEFACTURAS",
    .headerForm = "UPDATECABECERA_FACTURAS",
    .lineForm = "UPDATEDETALLE_VENTAS",
    .browseRight = "BrowseFacturas",
    .outflow = true };

// The facturas from a date on, newest first, the annulled ones with their legal identity in red, and
// the lines of the one highlighted with their total. Its buttons call the header form, the line form
// (which changes a line's price with the header's totals) and the print, and annul a factura, freeing
// the guides it invoiced.
class BROWSEFACTURAS final : public warehouse::StockDocumentBrowse {
    Q_OBJECT
public:
    BROWSEFACTURAS();
    static WindowLayout layout();

protected:
    bool listed() const override;

private:
    void annul();
};

} // namespace vlm::sales
