/*
 * Keeps the derived fields of a cheque record in step with what is entered: weekday names, the
 * deferred date, the state and the detail. A new record is primed once, then each rule works alone
 * as its entry is accepted, and all of them run together at the end.
 */
#include "accounts/cheque_rules.h"

#include "dictionary/weekday.h"

namespace vlm::accounts {

String<10> chequeDayName(StdDate date)
{
    return date == 0 ? String<10> {} : NOMBREDIA(date);
}

void primeNewCheque(Cheque& cheque, StdDate today)
{
    cheque.TIPO = ChequeCommercial;
    cheque.EMITIDO = today;
    cheque.DIAEMITIDO = chequeDayName(today);
    cheque.CODBAN = FirstChequeBank;
    cheque.MONCOD = "MN";
    cheque.DIFERIDO = today;
    cheque.DIADIFERIDO = chequeDayName(today);
    cheque.ESTADO = ChequeIssued;
}

void issueDateAccepted(Cheque& cheque)
{
    cheque.DIAEMITIDO = chequeDayName(cheque.EMITIDO);
    if (cheque.DIFERIDO == 0) {
        cheque.DIFERIDO = cheque.EMITIDO;
        cheque.DIADIFERIDO = cheque.DIAEMITIDO;
    }
}

void deferredDateAccepted(Cheque& cheque)
{
    cheque.DIADIFERIDO = chequeDayName(cheque.DIFERIDO);
}

void cashedDateAccepted(Cheque& cheque)
{
    cheque.DIACOBRADO = chequeDayName(cheque.COBRADO);
    if (cheque.COBRADO > 0)
        cheque.ESTADO = ChequeCashed;
}

void providerAccepted(Cheque& cheque, std::string_view providerName)
{
    // A detail already filled is kept, so running the rule again changes nothing.
    if (cheque.CONCOD >= 1 && cheque.CONCEPTO.blank())
        cheque.CONCEPTO = providerName;
}

void chequeAccepted(Cheque& cheque, std::string_view providerName)
{
    // The issue date goes first because it may fill an empty deferred date, whose weekday the next
    // rule then works out.
    issueDateAccepted(cheque);
    deferredDateAccepted(cheque);
    cashedDateAccepted(cheque);
    providerAccepted(cheque, providerName);
}

} // namespace vlm::accounts
