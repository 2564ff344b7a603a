#pragma once

#include "accounts/windows/paid_lines_window.h"
#include "dictionary/records/vendedor.h"

#include <filesystem>

namespace vlm::accounts {

// The collections received on receivables in a date range, of one kind: exported to the spreadsheet
// table (every salesman) or printed by date or by client, for one salesman or all.
class WINCOBRANZAS final : public PaidLinesWindow {
    Q_OBJECT
public:
    enum Control { SalesmanEntry = PartyEntry, PickSalesman = PickParty, SalesmanName = PartyName };

    WINCOBRANZAS();

    File<Vendedor> salesmen;

    Long LD_VENCOD = 0; // 0: every salesman
    String<60> LD_VENNOM;
    String<15> LD_TIPO;

    static std::filesystem::path tablePath();

protected:
    void setUp() override;
    LineSelection selectLines() override;
    std::string writeTable(std::string* note) override;
    std::string partyHeading() const override { return LD_VENNOM.str(); }

private:
    static Variant variant();
    CollectionChoice choice();
};

} // namespace vlm::accounts
