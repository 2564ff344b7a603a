#pragma once

#include "purchases/purchase_register.h"
#include "shell/support/query/date_range_window.h"

#include <span>

namespace vlm::purchases {

// What tells the two purchase exports apart: the table is the same.
struct PurchaseExport {
    const char* procedure;
    const char* title;
    const char* rights;
    const RegisterTableOptions& options;
};

// The two exports, by procedure name.
std::span<const PurchaseExport> purchaseExports();

// Writes the purchases of a range to the spreadsheet table and closes once the table is written; a
// table that could not be written is told and the window stays for another try.
class WINEXPORTAR_COMPRAS final : public DateRangeWindow {
public:
    explicit WINEXPORTAR_COMPRAS(const PurchaseExport& variant);

protected:
    void runOver(StdDate from, StdDate to) override;

private:
    const PurchaseExport& variant_;
};

} // namespace vlm::purchases
