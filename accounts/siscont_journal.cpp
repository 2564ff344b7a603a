#include "accounts/siscont_journal.h"

#include "dictionary/code_list.h"
#include "dictionary/ledger/amortization.h"
#include "dictionary/picture.h"
#include "dictionary/siscont/rate_copy.h"

namespace vlm::accounts {

namespace {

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
    rate = found ? rates.rec.VENTA : 1.0;
    return found.code == ErrorCode::KeyNotFound ? Status::ok() : found;
}

// Whether a keyed read found its record; a read that failed otherwise than "not there" is `failure`.
bool found(const Status& read, Status& failure)
{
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

    siscont::JournalEntry counter = cash;
    counter.account = journal.counterAccount;
    counter.side = journal.cashSide == siscont::Side::Debit ? siscont::Side::Credit : siscont::Side::Debit;
    return { cash, counter };
}

JournalBuild buildMoneyJournal(const MoneyJournal& journal, MoneyJournalFiles files, StdDate from, StdDate to)
{
    JournalBuild build;
    files.payments.clear();
    files.payments.rec.FECHA = from;
    files.payments.setAtPrefix("KeyFecha", 1, PrefixEdge::BeforeFirst);
    for (;;) {
        const Status read = files.payments.next();
        if (read.code == ErrorCode::NoMoreRecords)
            return build;
        if (!read) {
            build.status = read;
            return build;
        }
        const DCtaCte& payment = files.payments.rec;
        if (payment.FECHA > to)
            return build;
        files.accounts.clear();
        files.accounts.rec.NROMOV = payment.NROMOV;
        const bool hasAccount = found(files.accounts.get("KeyNroMov"), build.status);
        if (!build.status)
            return build;
        if (!hasAccount || files.accounts.rec.TIPO != journal.accountKind
            || !codeInList(payment.DOCCOD.view(), ExportedCodes))
            continue;
        files.contacts.clear();
        files.contacts.rec.CONCOD = files.accounts.rec.CONCOD;
        const bool known = found(files.contacts.get("Contac01"), build.status);
        double rate = 1.0;
        if (build.status)
            build.status = dayRate(files.rates, payment.FECHA, rate);
        if (!build.status)
            return build;
        const auto entries
            = paymentEntries(journal, payment, files.accounts.rec, known ? &files.contacts.rec : nullptr, rate);
        if (!build.run.addVoucher(entries, paymentName(payment)))
            return build;
    }
}

std::string exportMoneyJournal(const MoneyJournal& journal, MoneyJournalFiles files,
    std::span<const MDH_TC> siscontRates, StdDate from, StdDate to, const std::filesystem::path& path,
    std::string* note)
{
    const siscont::RateCopy copy = siscont::copyRates(siscontRates, files.rates);
    if (!copy.status)
        return "NO SE COPIARON LOS TIPOS DE CAMBIO DEL SISCONT: " + copy.status.message;
    const JournalBuild build = buildMoneyJournal(journal, files, from, to);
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
