#pragma once

#include "accounts/payment_line_reports.h"
#include "accounts/windows/account_report_window.h"
#include "dictionary/records/vendedor.h"

#include <filesystem>

namespace vlm::accounts {

// The collections received on receivables in a date range, of one kind: exported to the spreadsheet
// table (every salesman; the window then closes) or printed by date or by client, for one salesman or
// all (the window stays open for another run).
class WINCOBRANZAS final : public AccountReportWindow {
    Q_OBJECT
public:
    enum Control {
        SalesmanEntry = FirstControlName,
        PickSalesman,
        SalesmanName,
        FromCalendar,
        From,
        ToCalendar,
        To,
        Order,
        Kind,
        Leave,
        Export,
        Print
    };

    WINCOBRANZAS();

    File<Vendedor> salesmen;

    Long LD_VENCOD = 0; // 0: every salesman
    String<60> LD_VENNOM;
    Long LD_DESDE = 0;
    Long LD_HASTA = 0;
    String<10> LD_ORDEN;
    String<15> LD_TIPO;

    static std::filesystem::path tablePath();

protected:
    void setUp() override;

private:
    static WindowLayout layout();
    CodeEntry<Vendedor, Long> salesman();
    CollectionChoice choice();
    void exportTable();
    void print();
};

} // namespace vlm::accounts
