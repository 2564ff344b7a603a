/*
 * Runs the cheque rules on plain Cheque records, with no window and no data file. The main test is
 * a table: each case takes a starting cheque, applies one event by setting a field and calling its
 * rule, and compares eight visible fields, so a rule that touches a field it should leave alone
 * fails as well. The remaining tests cover the values a new cheque starts with, the pass over all
 * rules at OK, and the weekday of an empty date. Date 0 stands for no date throughout.
 */
#include "accounts/cheque_rules.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace vlm::accounts {
namespace {

constexpr StdDate Monday = toStdDate(2024, 3, 4);
constexpr StdDate Friday = toStdDate(2024, 3, 8);
// A real Sunday is needed beside date 0, to show that DOMINGO is given for the one and a blank for
// the other.
constexpr StdDate Sunday = toStdDate(2024, 3, 10);

// The fields the rules touch, as the form would show them after an event.
struct Shown {
    StdDate issued;
    std::string issuedDay;
    StdDate deferred;
    std::string deferredDay;
    StdDate cashed;
    std::string cashedDay;
    std::string state;
    std::string detail;
};

// The values are matched to Shown by position. Dates and texts alternate, so two dates swapped
// here would still compile and only mislead the comparisons.
Shown shown(const Cheque& c)
{
    return { c.EMITIDO, c.DIAEMITIDO.str(), c.DIFERIDO, c.DIADIFERIDO.str(), c.COBRADO, c.DIACOBRADO.str(),
        c.ESTADO.str(), c.CONCEPTO.str() };
}

// Uses EXPECT for each field, so one run reports every field that differs, labelled with the case.
void expectShown(const Cheque& c, const Shown& want, const std::string& what)
{
    const Shown got = shown(c);
    EXPECT_EQ(got.issued, want.issued) << what;
    EXPECT_EQ(got.issuedDay, want.issuedDay) << what;
    EXPECT_EQ(got.deferred, want.deferred) << what;
    EXPECT_EQ(got.deferredDay, want.deferredDay) << what;
    EXPECT_EQ(got.cashed, want.cashed) << what;
    EXPECT_EQ(got.cashedDay, want.cashedDay) << what;
    EXPECT_EQ(got.state, want.state) << what;
    EXPECT_EQ(got.detail, want.detail) << what;
}

// A cheque issued and deferred on Monday, not cashed, with the state and detail given.
Cheque mondayCheque(const char* state = "EMITIDO", const char* detail = "")
{
    Cheque c;
    c.EMITIDO = Monday;
    c.DIAEMITIDO = "LUNES";
    c.DIFERIDO = Monday;
    c.DIADIFERIDO = "LUNES";
    c.ESTADO = state;
    c.CONCEPTO = detail;
    return c;
}

// Each expected row lists all eight fields, including those the event must not change. For
// example, issuing on Friday with no deferred date gives Friday and VIERNES twice, while a
// deferred Monday already set stays Monday and LUNES.
TEST(ChequeRules, EachEventSetsTheFieldsItOwnsAndLeavesTheOthers)
{
    struct Case {
        const char* what;
        Cheque start;
        std::function<void(Cheque&)> event;
        Shown want;
    };
    // These small factories return the event to run later, with the day captured by value. The
    // event stores the field first and calls the rule second, because the rule reads the new value
    // from the record.
    const auto issuedOn = [](StdDate day) {
        return [day](Cheque& c) {
            c.EMITIDO = day;
            issueDateAccepted(c);
        };
    };
    const auto withDeferred = [](StdDate day) {
        Cheque c = mondayCheque();
        c.DIFERIDO = day;
        // Keeps the start consistent: no date goes with a blank weekday, so a weekday found
        // afterwards was written by the rule.
        c.DIADIFERIDO = day ? "LUNES" : "";
        return c;
    };
    const auto cashedOn = [](StdDate day) {
        return [day](Cheque& c) {
            c.COBRADO = day;
            cashedDateAccepted(c);
        };
    };
    const auto paidTo = [](Long provider, const char* name) {
        return [provider, name](Cheque& c) {
            c.CONCOD = provider;
            providerAccepted(c, name);
        };
    };
    // Starts as a fully cashed cheque. Clearing its date must blank the weekday but leave the
    // state at COBRADO.
    Cheque cashedFriday = mondayCheque("COBRADO");
    cashedFriday.COBRADO = Friday;
    cashedFriday.DIACOBRADO = "VIERNES";

    const Case cases[] = {
        { "issue date with no deferred date: the deferred date follows", withDeferred(0), issuedOn(Friday),
            { Friday, "VIERNES", Friday, "VIERNES", 0, "", "EMITIDO", "" } },
        { "issue date with a deferred date set: it stays", withDeferred(Monday), issuedOn(Friday),
            { Friday, "VIERNES", Monday, "LUNES", 0, "", "EMITIDO", "" } },
        { "issue date cleared: blank weekday, not Sunday", withDeferred(Monday), issuedOn(0),
            { 0, "", Monday, "LUNES", 0, "", "EMITIDO", "" } },
        { "deferred date cleared: blank weekday", mondayCheque(),
            [](Cheque& c) {
                c.DIFERIDO = 0;
                deferredDateAccepted(c);
            },
            { Monday, "LUNES", 0, "", 0, "", "EMITIDO", "" } },
        { "cashed date on an annulled cheque: cashed", mondayCheque("ANULADO"), cashedOn(Sunday),
            { Monday, "LUNES", Monday, "LUNES", Sunday, "DOMINGO", "COBRADO", "" } },
        { "cashed date cleared: blank weekday, state kept", cashedFriday, cashedOn(0),
            { Monday, "LUNES", Monday, "LUNES", 0, "", "COBRADO", "" } },
        { "provider 25 with an empty detail: its name", mondayCheque(), paidTo(25, "FERRETERIA LIMA SAC"),
            { Monday, "LUNES", Monday, "LUNES", 0, "", "EMITIDO", "FERRETERIA LIMA SAC" } },
        { "provider 25 with a detail: the detail stays", mondayCheque("EMITIDO", "ALQUILER MARZO"),
            paidTo(25, "FERRETERIA LIMA SAC"),
            { Monday, "LUNES", Monday, "LUNES", 0, "", "EMITIDO", "ALQUILER MARZO" } },
        { "a detail of blanks is empty", mondayCheque("EMITIDO", "   "), paidTo(25, "FERRETERIA LIMA SAC"),
            { Monday, "LUNES", Monday, "LUNES", 0, "", "EMITIDO", "FERRETERIA LIMA SAC" } },
        { "no provider: the detail stays empty", mondayCheque(), paidTo(0, "OTRO"),
            { Monday, "LUNES", Monday, "LUNES", 0, "", "EMITIDO", "" } },
    };
    for (const Case& c : cases) {
        // Works on a copy, as the table is const and the event changes the cheque.
        Cheque cheque = c.start;
        c.event(cheque);
        expectShown(cheque, c.want, c.what);
    }
}

TEST(ChequeRules, ANewChequeStartsTodayOnTheFirstBankWhateverBankTheListPrimed)
{
    Cheque cheque;
    cheque.CODBAN = 4; // added from the tab of bank 4
    cheque.CONCOD = 25; // and of provider 25
    primeNewCheque(cheque, Friday);
    expectShown(cheque, { Friday, "VIERNES", Friday, "VIERNES", 0, "", "EMITIDO", "" }, "new cheque");
    EXPECT_EQ(cheque.CODBAN, 1);
    EXPECT_EQ(cheque.MONCOD, "MN");
    EXPECT_EQ(cheque.TIPO, "COMERCIAL");
    // The bank was overwritten with 1, but the provider given by the list is kept. Its name is not
    // filled in at this point: the detail above is still blank.
    EXPECT_EQ(cheque.CONCOD, 25);
}

// OK runs every rule again over what the drop lists and entries hold.
TEST(ChequeRules, OkRecomputesWeekdaysAndMarksACashedChequeWhateverTheStateShown)
{
    Cheque cheque = mondayCheque("ANULADO");
    cheque.DIAEMITIDO = "MARTES"; // stale names
    // With no deferred date, OK takes the issue date first and then names its day, so the stale
    // JUEVES becomes LUNES and not a blank.
    cheque.DIFERIDO = 0;
    cheque.DIADIFERIDO = "JUEVES";
    // The cashed date outweighs the ANULADO set above, and the result is COBRADO.
    cheque.COBRADO = Friday;
    cheque.CONCOD = 25;
    chequeAccepted(cheque, "FERRETERIA LIMA SAC");
    expectShown(
        cheque, { Monday, "LUNES", Monday, "LUNES", Friday, "VIERNES", "COBRADO", "FERRETERIA LIMA SAC" }, "OK");
}

TEST(ChequeRules, TheWeekdayOfNoDateIsBlank)
{
    EXPECT_EQ(chequeDayName(0).str(), "");
    EXPECT_EQ(chequeDayName(Sunday).str(), "DOMINGO");
}

} // namespace
} // namespace vlm::accounts
