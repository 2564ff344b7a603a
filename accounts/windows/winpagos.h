#pragma once

#include "accounts/windows/paid_lines_window.h"
#include "dictionary/records/contacto.h"

#include <filesystem>

namespace vlm::accounts {

// The payments made on payables in a date range, of one supplier or all: exported to the spreadsheet
// table or printed by date or by supplier.
class WINPAGOS final : public PaidLinesWindow {
    Q_OBJECT
public:
    enum Control { PickSupplier = PickParty, SupplierEntry = PartyEntry, SupplierName = PartyName };

    WINPAGOS();

    File<Contacto> contacts;

    Long LD_CONCOD = 0; // 0: every supplier
    String<60> LD_CONNOM;

    static std::filesystem::path tablePath();

protected:
    void setUp() override;
    LineSelection selectLines() override;
    std::string writeTable(std::string* note) override;

private:
    static Variant variant();
};

} // namespace vlm::accounts
