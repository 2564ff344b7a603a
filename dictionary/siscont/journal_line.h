#pragma once

#include "dictionary/field_types.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/msiscont.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vlm::siscont {

// The side of a journal entry as the accounting system spells it.
enum class Side : char { Debit = 'D', Credit = 'H' };

// One entry of a voucher, slot by slot, before it becomes a 239-character line. The voucher number is
// not here: the run gives it (JournalRun), so that the lines of one voucher always share it.
struct JournalEntry {
    std::string origin; // the journal's origin code: "22" purchases, "23" collections, "24" payments
    StdDate voucherDate = 0;
    std::string account;
    // In the currency of `currency`. A negative amount is written as its absolute value on the other side,
    // so the voucher still balances.
    double amount = 0;
    Side side = Side::Debit;
    std::string currency; // "S" soles, "D" dollars
    double rate = 1.0;
    std::string docType;
    std::string docNumber; // eleven characters at most: seriesNumber() or the cheque number as typed
    StdDate dueDate = 0;
    std::string partyCode;
    std::string registerMark; // "C" purchase register line, "V" sales register line, else blank
    std::optional<StdDate> registerDate; // none: eight blanks
    std::array<std::optional<double>, 5> registerAmounts {}; // none: twelve blanks each; never below zero
    std::string partyRuc;
    std::string indicator; // "1" purchases, "2" sales, collections and payments
    std::string partyName;
    std::string gloss;
};

// Width of each of the 26 slots of a line, in line order; they add up to the 239 of MSISCONT.
inline constexpr std::array<int, 26> SlotWidths { 2, 4, 8, 10, 12, 1, 1, 10, 2, 11, 8, 11, 4, 4, 10, 1, 8, 12, 12, 12,
    12, 12, 11, 1, 30, 30 };

// The entry as a journal line of voucher `voucher`, or the reason it cannot be one: a voucher past 9999,
// an amount of 10^9 or more, a negative register amount, a rate of 100 or more (or below 0), a document
// number longer than its slot. Texts are cut to their slots by characters, never by bytes.
// The reason is the user's message and names `document`, the record the entry comes from.
struct FormattedLine {
    MSISCONT line;
    std::string refusal;
    bool ok() const { return refusal.empty(); }
};
FormattedLine formatLine(const JournalEntry& entry, Long voucher, std::string_view document);

// The line cut back into its 26 slots, each as written (blanks kept).
std::array<std::string, 26> lineSlots(const MSISCONT& line);

// A whole number in exactly `width` digits, zeros on the left: (345, 7) gives "0000345".
std::string zeroFilled(long long value, int width);

// The document number slot of a document with a series: "001-0000345".
std::string seriesNumber(Long series, Long number);

// How the accounting system knows a contact: its RUC, or its code in eleven digits when it has none.
std::string partyCode(const Contacto& contact);

} // namespace vlm::siscont
