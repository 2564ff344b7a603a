/*
 * Turns the payments of a period into two-line vouchers for the accounting system and writes them
 * as one journal. exportMoneyJournal drives the run: it selects the payments, copies the
 * accounting system's rates into Dolar, builds the vouchers and only then writes the file,
 * returning a message at the first step that fails. A MoneyJournal value carries what differs
 * between collections and payments, so both take the same path. The keyed reads share the record
 * buffers of the files passed in, so each read overwrites the record before it.
 */
#include "accounts/siscont_journal.h"

#include "dictionary/code_list.h"
#include "dictionary/ledger/amortization.h"
#include "dictionary/picture.h"
#include "dictionary/siscont/rate_copy.h"

namespace vlm::accounts {

namespace {

// Keep in step with siscontCode: a code added here but not there would be exported with an empty
// document type and, not being "CH", on the cash account.
constexpr std::string_view ExportedCodes = " NO CH EF ";

// The accounting system's own code of the payment: notes and cheques are both bank documents to it.
std::string siscontCode(const MoneyJournal& journal, std::string_view code)
{
    if (code == "NO" || code == "CH")
        return "CH";
    if (code == "EF")
        return std::string(journal.cashCode);
    return {};
}

// The day's selling rate, 1 on a day without one.
Status dayRate(File<Dolar>& rates, StdDate day, double& rate)
{
    rates.clear();
    rates.rec.FECHA = day;
    const Status found = rates.get("KeyFecha");
    // A read that fails for another reason also sets 1.0, but its status goes back to the caller,
    // which stops before using the rate.
    rate = found ? rates.rec.VENTA : 1.0;
    return found.code == ErrorCode::KeyNotFound ? Status::ok() : found;
}

// Whether a keyed read found its record; a read that failed otherwise than "not there" is `failure`.
bool found(const Status& read, Status& failure)
{
    // `failure` is written only on a real error, so a missing record leaves the caller's status as
    // it was.
    if (!read && read.code != ErrorCode::KeyNotFound)
        failure = read;
    return read.isOk();
}

// What a refusal names: the payment the user can look up in the account's lines.
std::string paymentName(const DCtaCte& payment)
{
    static const Picture date = *Picture::parse("@d06");
    return "EL PAGO " + payment.DOCCOD.str() + " " + payment.NUMERO.str() + " DEL " + date.format(payment.FECHA)
        + " DE LA CUENTA " + std::to_string(payment.NROMOV);
}

} // namespace

std::array<siscont::JournalEntry, 2> paymentEntries(
    const MoneyJournal& journal, const DCtaCte& payment, const CCtaCte& account, const Contacto* contact, double rate)
{
    const std::string code = siscontCode(journal, payment.DOCCOD.view());
    const bool soles = ledger::isSoles(payment.MONCOD.view());

    siscont::JournalEntry cash;
    cash.origin = journal.origin;
    cash.voucherDate = payment.FECHA;
    cash.amount = payment.PAGO;
    cash.side = journal.cashSide;
    cash.currency = soles ? "S" : "D";
    cash.rate = rate;
    cash.docType = code;
    // Cheques and notes go to the bank account under their own number; cash goes to the cash
    // account under its receipt, so receipt 123 becomes "000-0000123".
    if (code == "CH") {
        cash.account = soles ? "10421" : "10422";
        cash.docNumber = payment.NUMERO.str();
    } else {
        cash.account = soles ? "1011" : "1012";
        cash.docNumber = "000-" + siscont::zeroFilled(payment.NROCJA, 7);
    }
    cash.dueDate = payment.FECHA;
    if (contact) {
        cash.partyCode = cash.partyRuc = siscont::partyCode(*contact);
        cash.partyName = contact->CONRAZ.str();
    }
    cash.registerDate = payment.FECHA;
    cash.registerAmounts.fill(0.0);
    cash.indicator = "2";
    // The journal line cuts it to its slot, by characters.
    cash.gloss
        = account.DOCCOD.padded() + " " + siscont::seriesNumber(account.SERIE, account.NUMERO) + " " + cash.partyName;

    // Copied once the cash line is complete: a field set on `cash` after this would be missing
    // here. Both lines carry the same amount on opposite sides, so the voucher balances; a
    // collection debits 1011 and credits 1211.
    siscont::JournalEntry counter = cash;
    counter.account = journal.counterAccount;
    counter.side = journal.cashSide == siscont::Side::Debit ? siscont::Side::Credit : siscont::Side::Debit;
    return { cash, counter };
}

LineSelection journalPayments(const MoneyJournal& journal, StdDate from, StdDate to, PassProgress* progress)
{
    return linesOfKind(
        from, to, journal.accountKind,
        [](const AccountLine& paid) { return codeInList(paid.line.DOCCOD.view(), ExportedCodes); }, progress);
}

JournalBuild buildMoneyJournal(
    const MoneyJournal& journal, MoneyJournalFiles files, const std::vector<AccountLine>& payments)
{
    JournalBuild build;
    for (const AccountLine& paid : payments) {
        files.contacts.clear();
        files.contacts.rec.CONCOD = paid.account.CONCOD;
        const bool known = found(files.contacts.get("Contac01"), build.status);
        double rate = 1.0;
        // The rate is read only while the status is good, since this assignment would otherwise
        // replace a failed contact read with the result of the rate read.
        if (build.status)
            build.status = dayRate(files.rates, paid.line.FECHA, rate);
        if (!build.status)
            return build;
        // The pointer is to the file's own record buffer, which the next turn of the loop clears;
        // the entries keep copies of its texts.
        const auto entries
            = paymentEntries(journal, paid.line, paid.account, known ? &files.contacts.rec : nullptr, rate);
        // Stopping here leaves `status` good, which is why JournalBuild::ok() asks the run as
        // well.
        if (!build.run.addVoucher(entries, paymentName(paid.line)))
            return build;
    }
    return build;
}

std::string exportMoneyJournal(const MoneyJournal& journal, MoneyJournalFiles files,
    std::span<const MDH_TC> siscontRates, StdDate from, StdDate to, const std::filesystem::path& path,
    std::string* note, PassProgress* progress)
{
    // The payments are walked before the rates are copied: a walk stopped midway leaves the rates too.
    const LineSelection payments = journalPayments(journal, from, to, progress);
    if (payments.stopped)
        return MoneyJournalStopped;
    if (!payments.status)
        return "NO SE PUDO LEER LOS PAGOS: " + payments.status.message;
    // Must come before the build, which looks up each payment's day in Dolar; the other way round,
    // the vouchers would carry the rates from before the copy.
    const siscont::RateCopy copy = siscont::copyRates(siscontRates, files.rates);
    if (!copy.status)
        return "NO SE COPIARON LOS TIPOS DE CAMBIO DEL SISCONT: " + copy.status.message;
    const JournalBuild build = buildMoneyJournal(journal, files, payments.lines);
    if (!build.status)
        return "NO SE PUDO LEER LOS PAGOS: " + build.status.message;
    const DbfStatus written = siscont::writeJournal(path, build.run);
    if (!written)
        return written.message();
    if (note)
        *note = written.note();
    return {};
}

} // namespace vlm::accounts
