/*
 * Builds one accounting entry into a fixed-width text record, or into the message that says why it
 * cannot be one, and cuts such a record back into slots. Position alone tells one slot from the
 * next, so formatLine appends them to a Slots buffer in the order of SlotWidths, each filled to
 * its width. A failed check leaves its reason in that buffer and the building goes on; the choice
 * between line and message comes at the end.
 */
#include "dictionary/siscont/journal_line.h"

#include "dictionary/dbase/text_record_file.h"
#include "dictionary/fixed_string.h"
#include "dictionary/picture.h"
#include "dictionary/rounding.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace vlm::siscont {

// Ties the width table to the record: a slot widened or added without changing MSISCONT stops the
// build instead of shifting the slots after it.
static_assert(std::accumulate(SlotWidths.begin(), SlotWidths.end(), 0) == recordSize<MSISCONT>());

namespace {

constexpr double AmountLimit = 1e9; // twelve characters hold 999999999.99
constexpr double RateLimit = 100; // ten characters with seven decimals hold 99.9999999
constexpr Long VoucherLimit = 9999;

// Text cut at the slot's width and padded with blanks.
std::string text(std::string_view value, std::size_t width)
{
    std::string cut = clipToWidth(value, width);
    // Padding counts characters, as the cut does; counting bytes would leave a text with a
    // multi-byte letter short and pull the later slots left.
    return cut + std::string(width - characterCount(cut), ' ');
}

// Zeros on the left of a decimal figure up to the slot's width; a negative figure keeps its sign in front.
std::string zeroFilledDecimal(double value, int places, std::size_t width)
{
    std::string figure = decimalText(value, places);
    const bool negative = figure.front() == '-';
    if (negative)
        figure.erase(0, 1);
    // The sign takes one place of the width: (-2.5, 2, 12) gives "-00000002.50". A figure already
    // too long is returned whole, so the caller has to check or cut it.
    const std::size_t digits = width - (negative ? 1 : 0);
    if (figure.size() < digits)
        figure.insert(0, digits - figure.size(), '0');
    return (negative ? "-" : "") + figure;
}

// dd/mm/yy; a date that is not there gives blanks rather than a day of 1800.
std::string dayMonthYear(StdDate date)
{
    static const Picture picture = *Picture::parse("@d05b");
    const std::string text = picture.format(date);
    return text + std::string(8 - text.size(), ' ');
}

std::string refusalOf(std::string_view document, const std::string& what)
{
    return "NO SE GRABO EL ARCHIVO PARA EL SISCONT: " + std::string(document) + " TIENE " + what;
}

struct Slots {
    std::string line;
    std::string refusal;

    void add(std::string value) { line += value; }
    void refuse(std::string reason)
    {
        // The first reason stands, so the order of the checks decides which one the user reads.
        if (refusal.empty())
            refusal = std::move(reason);
    }
};

void addAmount(Slots& slots, std::string_view name, double amount)
{
    const std::string figure = zeroFilledDecimal(amount, 2, 12);
    // The limit is tested on the rounded amount: 999999999.996 is below it as given but would be
    // written as 1000000000.00, thirteen characters.
    if (figure.size() > 12 || std::abs(roundCents(amount)) >= AmountLimit)
        slots.refuse(std::string(name) + " " + decimalText(amount, 2) + ", QUE NO CABE EN 12 CARACTERES");
    slots.add(figure);
}

// The register's amounts have no side to turn a negative one to, and the accounting system reads no sign
// there: a negative one cannot be written.
void addRegisterAmount(Slots& slots, std::size_t number, const std::optional<double>& amount)
{
    if (!amount) {
        slots.add(std::string(12, ' '));
        return;
    }
    const std::string name = "EL IMPORTE DE REGISTRO " + std::to_string(number);
    if (roundCents(*amount) < 0)
        slots.refuse(name + " " + decimalText(*amount, 2) + ", QUE NO PUEDE SER NEGATIVO");
    addAmount(slots, name, roundCents(*amount) == 0 ? 0.0 : *amount); // a cent's dust writes no sign
}

} // namespace

FormattedLine formatLine(const JournalEntry& entry, Long voucher, std::string_view document)
{
    Slots slots;
    if (voucher < 1 || voucher > VoucherLimit)
        slots.refuse("EL COMPROBANTE " + std::to_string(voucher) + ", MAS DE LOS 9999 QUE CABEN EN UNA CORRIDA");
    // The sign is judged after rounding, so -0.004 stays on its side as a zero, while a debit of
    // -118.00 becomes a credit of 118.00.
    const bool turned = roundCents(entry.amount) < 0;
    const Side side = !turned ? entry.side : entry.side == Side::Debit ? Side::Credit : Side::Debit;
    // Rounded before the range test, so that 99.99999996, which would be written as 100.0000000,
    // is refused.
    const double rate = roundDecimal(entry.rate, 7);
    if (rate < 0 || rate >= RateLimit)
        slots.refuse("EL TIPO DE CAMBIO " + decimalText(entry.rate, 7) + ", QUE NO CABE EN 10 CARACTERES");
    // Other texts are cut to fit, but a shortened document number would point to a different
    // document.
    if (characterCount(clip(entry.docNumber)) > 11)
        slots.refuse("EL NUMERO DE DOCUMENTO " + entry.docNumber + ", QUE NO CABE EN 11 CARACTERES");

    slots.add(text(entry.origin, 2));
    // A voucher past 9999 has five digits; the cut only keeps the slot's width, since that line is
    // already refused.
    slots.add(zeroFilled(voucher, 4).substr(0, 4));
    slots.add(dayMonthYear(entry.voucherDate));
    slots.add(text(entry.account, 10));
    addAmount(slots, "EL IMPORTE", std::abs(entry.amount));
    slots.add(std::string(1, static_cast<char>(side)));
    slots.add(text(entry.currency, 1));
    slots.add(zeroFilledDecimal(rate, 7, 10).substr(0, 10));
    slots.add(text(entry.docType, 2));
    slots.add(text(entry.docNumber, 11));
    slots.add(dayMonthYear(entry.dueDate));
    slots.add(text(entry.partyCode, 11));
    // Three slots in a row, the thirteenth to the fifteenth, that an entry has no values for;
    // their blanks hold the later slots in place.
    slots.add(std::string(4 + 4 + 10, ' '));
    slots.add(text(entry.registerMark, 1));
    slots.add(entry.registerDate ? dayMonthYear(*entry.registerDate) : std::string(8, ' '));
    for (std::size_t i = 0; i < entry.registerAmounts.size(); ++i)
        addRegisterAmount(slots, i + 1, entry.registerAmounts[i]);
    slots.add(text(entry.partyRuc, 11));
    slots.add(text(entry.indicator, 1));
    slots.add(text(entry.partyName, 30));
    slots.add(text(entry.gloss, 30));

    FormattedLine formatted;
    if (!slots.refusal.empty()) {
        formatted.refusal = refusalOf(document, slots.refusal);
        return formatted;
    }
    formatted.line.TEXTO = slots.line;
    return formatted;
}

std::array<std::string, 26> lineSlots(const MSISCONT& line)
{
    std::array<std::string, 26> slots;
    // Works on the full padded width, so slots at the end that are blank still come out at their
    // own widths.
    const std::string padded = line.TEXTO.padded();
    std::string_view rest = padded;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        auto [slot, tail] = textdetail::splitCharacters(rest, static_cast<std::size_t>(SlotWidths[i]));
        slots[i] = slot;
        rest = tail;
    }
    return slots;
}

// The width is a minimum: (12345, 4) gives all five digits, and a minus sign uses up one place.
std::string zeroFilled(long long value, int width)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%0*lld", width, value);
    return buffer;
}

std::string seriesNumber(Long series, Long number)
{
    // Three digits, the dash and seven digits fill the eleven-character slot exactly; series 1000
    // makes twelve, which formatLine refuses.
    return zeroFilled(series, 3) + "-" + zeroFilled(number, 7);
}

std::string partyCode(const Contacto& contact)
{
    if (!contact.CONRUC.blank())
        return contact.CONRUC.str();
    return zeroFilled(contact.CONCOD, 11);
}

} // namespace vlm::siscont
