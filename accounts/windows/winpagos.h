#pragma once

#include "accounts/windows/account_report_window.h"
#include "dictionary/records/contacto.h"

#include <filesystem>

namespace vlm::accounts {

// The payments made on payables in a date range, of one supplier or all: exported to the spreadsheet
// table (the window then closes) or printed by date or by supplier (the window stays open).
class WINPAGOS final : public AccountReportWindow {
    Q_OBJECT
public:
    enum Control {
        PickSupplier = FirstControlName,
        SupplierEntry,
        SupplierName,
        FromCalendar,
        From,
        ToCalendar,
        To,
        Order,
        Leave,
        Export,
        Print
    };

    WINPAGOS();

    File<Contacto> contacts;

    Long LD_CONCOD = 0; // 0: every supplier
    String<60> LD_CONNOM;
    Long LD_DESDE = 0;
    Long LD_HASTA = 0;
    String<10> LD_ORDEN;

    static std::filesystem::path tablePath();

protected:
    void setUp() override;

private:
    static WindowLayout layout();
    CodeEntry<Contacto, Long> supplier();
    void exportTable();
    void print();
};

} // namespace vlm::accounts
