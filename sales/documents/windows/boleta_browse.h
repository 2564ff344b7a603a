#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "warehouse/documents/windows/stock_document_browse.h"

namespace vlm::sales {

// Boletas leave stock; their lines are entered through the sales line form.
inline constexpr warehouse::StockDocumentKind Boletas { .direction = "SALIDA",
    .contactKind = "CLIENTE",
    .browse = "BROWSEBOLETAS",
    .headerForm = "UPDATECABECERA_BOLETAS",
    .lineForm = "UPDATEDETALLE_VENTAS",
    .browseRight = "BrowseBoletas",
    .outflow = true };

// The boletas from a date on, newest first, the annulled ones with their legal identity in red, and
// the lines of the one highlighted with their total. Its buttons call the header and line forms, which
// write each step with its totals, stock and last sale, and annul a boleta, giving its stock back.
class BROWSEBOLETAS final : public warehouse::StockDocumentBrowse {
    Q_OBJECT
public:
    BROWSEBOLETAS();
    static WindowLayout layout();

protected:
    bool listed() const override;

private:
    void annul();
};

} // namespace vlm::sales
