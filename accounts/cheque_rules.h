#pragma once

#include "dictionary/records/cheque.h"
#include "dictionary/std_date.h"

#include <string_view>

namespace vlm::accounts {

inline constexpr std::string_view ChequeIssued = "EMITIDO";
inline constexpr std::string_view ChequeCashed = "COBRADO";
inline constexpr std::string_view ChequeAnnulled = "ANULADO";
inline constexpr std::string_view ChequeCommercial = "COMERCIAL";
inline constexpr std::string_view ChequeDeferred = "DIFERIDO";
// The bank every new cheque starts on, whatever bank the list it was added from showed.
inline constexpr Long FirstChequeBank = 1;

// The weekday name shown beside a cheque's date; blank for no date, which would otherwise read as Sunday.
String<10> chequeDayName(StdDate date);

// What happens to a cheque as its form accepts each of its entries. Each works on the record alone;
// the form shows the result.

// A new cheque: issued and deferred today, in soles on the first bank, commercial and issued.
void primeNewCheque(Cheque& cheque, StdDate today);
// The issue date's weekday; an empty deferred date takes the issue date, a set one stays.
void issueDateAccepted(Cheque& cheque);
void deferredDateAccepted(Cheque& cheque);
// A cashed date marks the cheque cashed; clearing it blanks its weekday and leaves the state.
void cashedDateAccepted(Cheque& cheque);
// A payee with an empty detail gives the detail its business name (`providerName`, empty when unknown).
void providerAccepted(Cheque& cheque, std::string_view providerName);
// OK runs every rule again, in the order of the form's entries.
void chequeAccepted(Cheque& cheque, std::string_view providerName);

} // namespace vlm::accounts
