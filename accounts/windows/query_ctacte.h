#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "accounts/account_selection.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/document.h"
#include "dictionary/records/grupecon.h"
#include "dictionary/records/moneda.h"
#include "dictionary/records/vendedor.h"
#include "shell/support/procedure.h"

#include <functional>
#include <span>
#include <string>

namespace vlm::accounts {

// What tells the account report windows apart; the selection and the printing are the same.
struct AccountQueryVariant {
    enum class Prints {
        ByChosenOrder, // REPCTACTE or REPCTACTE_FECHA, as "ORDENADO :" says
        ByChosenOrderThenControl, // the same, then the collector's control sheet (receivables)
        Collector, // REPCTACTE_NORMAL
    };
    const char* procedure;
    const char* menuEntry; // the menu's routine that opens it
    const char* mode; // what the menu hands it: "PAGAR" or "COBRAR"
    const char* receivablesTitle;
    const char* rights;
    bool ordered; // with the "ORDENADO :" list
    const char* fromTip;
    const char* toTip;
    DateWalk walk;
    bool collection; // salesman, weekday and group filters, the client list and collection days
    Prints prints;
};

std::span<const AccountQueryVariant> accountQueryVariants();

// The filter window of the payables and receivables reports. IMPRIMIR fills the station's work files
// for one run and prints them; the window stays open for the next run. A work file another report is
// using is named and nothing is printed.
class QUERY_CTACTE final : public Procedure {
    Q_OBJECT
public:
    enum Control {
        PickContact = FirstControlName,
        ContactName,
        ContactEntry,
        ContactLabel,
        PickDocument,
        DocumentEntry,
        DocumentName,
        PickCurrency,
        CurrencyEntry,
        CurrencyName,
        BalanceEntry,
        FromCalendar,
        FromEntry,
        ToCalendar,
        ToEntry,
        OrderPrompt,
        OrderList,
        SalesmanPrompt,
        SalesmanEntry,
        PickSalesman,
        SalesmanName,
        WeekdayPrompt,
        WeekdayList,
        GroupPrompt,
        PickGroup,
        GroupEntry,
        GroupName,
        Print,
        Leave,
    };

    QUERY_CTACTE(const AccountQueryVariant& variant, std::string mode);

    bool receivables() const;
    // The choices of the next IMPRIMIR, as the window holds them now.
    AccountSelection selection() const;

    Long Gd_Contacto = 0; // copied from the process-wide value, written back at IMPRIMIR
    String<2> Gd_Documento;
    Long LD_DESDE = 0;
    Long LD_HASTA = 0;
    String<2> LD_MONEDA;
    Real LD_SALDO = 0;
    String<10> LD_FORMA { "CONTACTO" };
    Long LD_VENCOD = 0;
    String<10> LD_DIA;
    Long LD_GRUCOD = 0;
    String<12> LD_CONTACTO;
    String<60> LD_CONNOM;
    String<40> LD_DOCNOM;
    String<40> LD_MONNOM;
    String<60> LD_VENNOM;
    String<40> LD_GRUNOM;

protected:
    void setUp() override;
    void initializeWindow() override;

private:
    // A code entry with its pick list and the name shown beside it. A code of 0 (or blank) means every
    // one and is not looked up.
    struct CodeChoice {
        int entry;
        int pick;
        int name;
        const char* procedure;
        std::function<bool()> all;
        std::function<bool()> read; // true when the code is on file; the name is then set
        std::function<void()> clearName;
        std::function<CallRequest()> request;
        std::function<bool(const CallAnswer&)> take; // true when a record was chosen; the code is then set
    };
    static WindowLayout layout(const AccountQueryVariant& variant, bool payables);
    template <class R, class C, std::size_t N, class NameField>
    static CodeChoice codeChoice(Control entry, Control pick, Control name, const char* procedure, File<R>& file,
        const char* key, C& code, C R::*codeField, String<N>& shown, NameField R::*nameField);
    const std::vector<CodeChoice>& codeChoices();
    void codeAccepted(const CodeChoice& choice);
    bool pick(const CodeChoice& choice);
    void showName(const CodeChoice& choice);
    void print();
    void printReports(const std::string& vendor);

    const AccountQueryVariant& variant_;
    std::string mode_;
    File<Contacto> CON;
    File<Document> DOC;
    File<Moneda> MON;
    File<Vendedor> VEN;
    File<GrupEcon> GRU;
    std::vector<CodeChoice> choices_;
};

} // namespace vlm::accounts
