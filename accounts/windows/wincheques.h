#pragma once

#include "accounts/windows/account_report_window.h"
#include "dictionary/records/banco.h"
#include "dictionary/records/concepto.h"
#include "dictionary/records/moneda.h"

namespace vlm::accounts {

// The issued cheques still to be paid whose deferred date lies in a range, of one type or all.
class WINCHEQUES final : public AccountReportWindow {
    Q_OBJECT
public:
    enum Control { Type = FirstControlName, FromCalendar, From, ToCalendar, To, Print, Leave };

    WINCHEQUES();

    String<10> LD_TIPO;
    Long LD_DESDE = 0;
    Long LD_HASTA = 0;

protected:
    void setUp() override;

private:
    static WindowLayout layout();
    void print();
};

// The cheques issued in a range, whatever their state, of one bank, currency, type and concept or all.
class WINCHEQUES_BANCO final : public AccountReportWindow {
    Q_OBJECT
public:
    enum Control {
        BankEntry = FirstControlName,
        PickBank,
        BankName,
        CurrencyEntry,
        PickCurrency,
        CurrencyName,
        Type,
        PickConcept,
        ConceptEntry,
        ConceptName,
        FromCalendar,
        From,
        ToCalendar,
        To,
        Print,
        Leave
    };

    WINCHEQUES_BANCO();

    File<Banco> banks;
    File<Moneda> currencies;
    File<Concepto> concepts;

    Long LD_BANCOD = 0;
    String<40> LD_BANNOM;
    String<2> LD_MONCOD;
    String<40> LD_MONNOM;
    String<10> LD_CHEQUE;
    Long LD_CODCON = 0;
    String<40> LD_CONNOM;
    Long LD_DESDE = 0;
    Long LD_HASTA = 0;

protected:
    void setUp() override;

private:
    static WindowLayout layout();
    CodeEntry<Banco, Long> bank();
    CodeEntry<Moneda, String<2>> currency();
    CodeEntry<Concepto, Long> chequeConcept();
    void print();
};

} // namespace vlm::accounts
