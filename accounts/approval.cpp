/*
 * Stamps a client's creation date with a given day inside one transaction.
 */
#include "accounts/approval.h"

#include "dictionary/engine/file.h"
#include "dictionary/engine/transaction.h"
#include "dictionary/records/contacto.h"

namespace vlm::accounts {

Status approveForDay(Long client, StdDate day)
{
    File<Contacto> contacts;
    if (Status s = contacts.open(); !s)
        return s;
    Transaction tx({ &contacts });
    if (!tx.started())
        return tx.status();
    contacts.rec.CONCOD = client;
    // The hold comes after the transaction starts and before the write, so the put works on the
    // contact's current record.
    const Status read = contacts.hold("Contac01");
    if (read.code == ErrorCode::KeyNotFound)
        return {};
    if (!read)
        return read;
    contacts.rec.FECHA_CREACION = day;
    if (Status s = contacts.put(); !s)
        return s;
    return tx.commit();
}

} // namespace vlm::accounts
