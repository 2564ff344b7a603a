#pragma once

#include "accounts/payment_line_reports.h"
#include "accounts/windows/account_report_window.h"

#include <string>
#include <vector>

namespace vlm::accounts {

// The kind of the collections and payments windows: the lines paid in a date range on the accounts of
// one party or all, exported to the spreadsheet table (the window then closes) or printed by date or
// by party (the window stays open for another run). A variant says who the party is, where its
// code stands beside its "..." button, its order and its own choices; it wires its code entry with
// lookUp() and answers which lines a run takes and how its table is written.
class PaidLinesWindow : public AccountReportWindow {
    Q_OBJECT
public:
    enum Control {
        PartyEntry = FirstControlName,
        PickParty,
        PartyName,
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

    Long LD_DESDE = 0;
    Long LD_HASTA = 0;
    String<10> LD_ORDEN;

protected:
    struct Variant {
        const char* procedure;
        const char* rightName;
        const char* title;
        // The party's prompt, entry, "..." button and name, in the variant's order.
        std::vector<ControlDecl> party;
        // The order that groups by party ("CLIENTE", "PROVEEDOR").
        QString partyOrder;
        // Choices of the variant's own, after the order.
        std::vector<ControlDecl> choices;
        // The table as the export's message names it.
        const char* table;
        const char* byDateReport;
        const char* byPartyReport;
    };

    explicit PaidLinesWindow(const Variant& variant);

    void setUp() override;

    // The lines a printed run lists.
    virtual LineSelection selectLines() = 0;
    // Writes the spreadsheet table: empty when written, else why not.
    virtual std::string writeTable(std::string* note) = 0;
    // The party the printed list names in its heading; blank for none.
    virtual std::string partyHeading() const { return {}; }

private:
    static WindowLayout layout(const Variant& variant);
    void print();

    const char* table_;
    const char* byDateReport_;
    const char* byPartyReport_;
    const char* title_;
};

} // namespace vlm::accounts
