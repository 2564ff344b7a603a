/*
 * Builds report rows from the cheques in a date range, for two lists. Both go through walkCheques,
 * which reads along one date key and hands each cheque to two callbacks: one decides whether it is
 * listed, the other turns it into a row. chequeRow fills the columns the lists share, and each
 * caller adds its own on top.
 */
#include "accounts/cheque_lists.h"

#include "accounts/account_lines.h"
#include "accounts/cheque_rules.h"
#include "dictionary/engine/file.h"
#include "dictionary/fixed_string.h"
#include "dictionary/picture.h"

#include <functional>

namespace vlm::accounts {

namespace {

std::string chequeProgress(const Cheque& cheque, StdDate date)
{
    static const Picture shown = *Picture::parse("@d06b");
    return "CHEQUE " + std::to_string(cheque.CHEQUE) + " DEL " + shown.format(date);
}

// The cheques of `key` whose date (read by `dateOf`) lies in the range, in the key's order. Each one
// read is told to `progress`; stopped there, the rows are not whole and `stopped` says so.
WorkRows walkCheques(const char* key, Long Cheque::*date, StdDate from, StdDate to,
    const std::function<bool(const Cheque&)>& keep, const std::function<RepCxC01(const Cheque&)>& rowOf,
    PassProgress* progress)
{
    WorkRows out;
    File<Cheque> cheques;
    if (const Status opened = cheques.open(); !opened) {
        out.status = opened;
        return out;
    }
    // `date` must be the field `key` is ordered by: it sets the starting point here and ends the
    // walk below at the first cheque past `to`.
    cheques.rec.*date = from;
    cheques.setAtPrefix(key, 1, PrefixEdge::BeforeFirst);
    for (;;) {
        const Status read = cheques.next();
        if (read.code == ErrorCode::NoMoreRecords)
            break;
        if (!read) {
            // Rows gathered before the failure stay in `out`, so a caller has to look at the
            // status before taking them as the whole list.
            out.status = read;
            break;
        }
        if (cheques.rec.*date > to)
            break;
        if (progress
            && !progress->goOn(chequeProgress(cheques.rec, cheques.rec.*date),
                static_cast<int>(cheques.rec.*date - from), static_cast<int>(to - from)))
            break;
        if (keep(cheques.rec))
            out.rows.push_back(rowOf(cheques.rec));
    }
    return out;
}

// The deferred date is left to the callers, because one list shows it in FCHVEN and the other in
// FCHDEP.
RepCxC01 chequeRow(const Cheque& cheque)
{
    RepCxC01 row;
    row.FECHA = cheque.EMITIDO;
    row.CODBAN = cheque.CODBAN;
    row.NUMERO = cheque.CHEQUE;
    row.CONCOD = cheque.CONCOD;
    row.OBSERVACION = cheque.CONCEPTO;
    row.MONCOD = cheque.MONCOD;
    row.TOTAL = cheque.MONTO;
    return row;
}

bool ofType(std::string_view chosen, const Cheque& cheque)
{
    // Both sides are clipped so that padding cannot make equal types differ.
    return clip(chosen) == EveryChequeType || clip(cheque.TIPO.view()) == clip(chosen);
}

} // namespace

WorkRows chequesToPay(StdDate from, StdDate to, std::string_view type, PassProgress* progress)
{
    return walkCheques(
        "KeyDiferido", &Cheque::DIFERIDO, from, to,
        [type](const Cheque& cheque) {
            const std::string_view state = clip(cheque.ESTADO.view());
            // Annulled and cashed cheques have nothing left to pay; a cheque in another state is
            // listed if its type fits.
            return state != ChequeAnnulled && state != ChequeCashed && ofType(type, cheque);
        },
        [](const Cheque& cheque) {
            RepCxC01 row = chequeRow(cheque);
            row.FCHVEN = cheque.DIFERIDO;
            return row;
        },
        progress);
}

WorkRows chequesByBank(const ChequeBankChoice& choice)
{
    // The callbacks run before this call returns, so `choice` can be captured by reference.
    return walkCheques(
        "KeyEmitido", &Cheque::EMITIDO, choice.from, choice.to,
        [&choice](const Cheque& cheque) {
            // Zero or blank choices take everything: bank 0 passes all banks, bank 3 only its own
            // cheques.
            return (choice.bank <= 0 || cheque.CODBAN == choice.bank)
                && (clip(choice.currency).empty() || cheque.MONCOD == choice.currency) && ofType(choice.type, cheque)
                && (choice.conceptCode <= 0 || cheque.CODCON == choice.conceptCode);
        },
        [](const Cheque& cheque) {
            RepCxC01 row = chequeRow(cheque);
            row.FCHDEP = cheque.DIFERIDO;
            row.FCHDIS = cheque.COBRADO;
            // The cheque's state travels in NUMERO2, next to its deferred and cashed dates.
            row.NUMERO2 = cheque.ESTADO;
            return row;
        },
        choice.progress);
}

} // namespace vlm::accounts
