#include "purchases/purchase_journal.h"

#include "dictionary/code_list.h"
#include "dictionary/globals.h"
#include "purchases/catalogue.h"
#include "purchases/purchase_types.h"
#include "purchases/read_or_blank.h"

#include <initializer_list>

namespace vlm::purchases {

namespace {

bool booked(const CabMov& header)
{
    return header.TRACOD == Gd_CFG_Compra && codeInList(header.DOCCOD, JournalDocuments);
}

Status lookUp(PurchaseJournalFiles& f, JournalPurchase& purchase)
{
    const CabMov& h = purchase.header;
    bool found = false;
    if (Status s = readOrBlank(
            f.dol, "KeyFecha", [&](Dolar& r) { r.FECHA = h.FCHDOC; }, &found);
        !s)
        return s;
    purchase.rate = found ? f.dol.rec.VENTA : 1.0;
    if (Status s = readOrBlank(f.doc, "Docume01", [&](Document& r) { r.DOCCOD = h.DOCCOD; }); !s)
        return s;
    purchase.docType = f.doc.rec.CODSUN.str();
    if (Status s = readOrBlank(
            f.tco, "KeyCodCom", [&](TipoComp& r) { r.CODCOM = h.CODCOM; }, &found);
        !s)
        return s;
    purchase.dueDate = found ? purchaseDueDate(f.tco.rec, h.FCHDOC) : h.FCHDOC;
    if (Status s = readOrBlank(
            f.con, "Contac01", [&](Contacto& r) { r.CONCOD = supplierCode(h); }, &found);
        !s)
        return s;
    if (found)
        purchase.supplier = f.con.rec;
    return Status::ok();
}

} // namespace

Status PurchaseJournalFiles::open()
{
    for (FileHandle* f : std::initializer_list<FileHandle*> { &cab, &con, &doc, &dol, &tco })
        if (Status s = f->open(); !s)
            return s;
    return Status::ok();
}

JournalPurchases purchasesToJournal(PurchaseJournalFiles& files, StdDate from, StdDate to)
{
    JournalPurchases out;
    files.cab.clear();
    files.cab.rec.FCHDOC = from;
    files.cab.setAtPrefix("KeyFchDoc", 1, PrefixEdge::BeforeFirst);
    for (;;) {
        const Status read = files.cab.next();
        if (read.code == ErrorCode::NoMoreRecords)
            break;
        if (!read) {
            out.status = read;
            return out;
        }
        if (files.cab.rec.FCHDOC > to)
            break;
        if (!booked(files.cab.rec))
            continue;
        JournalPurchase purchase;
        purchase.header = files.cab.rec;
        if (Status s = lookUp(files, purchase); !s) {
            out.status = s;
            return out;
        }
        out.purchases.push_back(std::move(purchase));
    }
    return out;
}

} // namespace vlm::purchases
