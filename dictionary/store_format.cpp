#include "dictionary/store_format.h"

#include "dictionary/engine/transaction.h"
#include "dictionary/records/estado.h"
#include "dictionary/records/krdexmes.h"
#include "dictionary/store_marks.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vlm {

namespace {

constexpr const char* StoreFormatMark = "FORMATO DE LOS DATOS";

std::string newerFormat(Long stored)
{
    return "Los datos de la firma tienen el formato " + std::to_string(stored)
        + ", de una versión más nueva del programa; esta estación es de una versión anterior, que trabaja con el "
          "formato "
        + std::to_string(StoreFormatOfThisVersion)
        + ", y dejaría mal el kardex y las tarjetas.\nActualice el programa de esta estación antes de usarla.";
}

// Reads the format the data are kept in: `stored` whether they carry one, `take` whether this station
// has to write its own; data of a later format are refused.
Status readFormat(File<Estado>& est, bool& stored, bool& take)
{
    take = false;
    if (Status s = findStoreMark(est, StoreFormatMark, stored); !s)
        return s;
    if (stored && est.rec.VALOR > StoreFormatOfThisVersion)
        return Status::error(ErrorCode::LayoutMismatch, newerFormat(est.rec.VALOR));
    take = !stored || est.rec.VALOR < StoreFormatOfThisVersion;
    return Status::ok();
}

// Every month end an older version left: it may hold what no replay of the movements gives.
Status dropMonthEnds(File<KrdexMes>& krm)
{
    std::vector<std::int64_t> records;
    krm.set();
    Status read;
    while ((read = krm.next()))
        records.push_back(krm.currentRecord());
    if (read.code != ErrorCode::NoMoreRecords)
        return read;
    for (const std::int64_t record : records) {
        if (Status s = krm.get(Position { -1, record, {} }); !s)
            return s;
        if (Status s = krm.remove(); !s)
            return s;
    }
    return Status::ok();
}

} // namespace

Status takeStoreFormat()
{
    File<Estado> est;
    if (Status s = est.open(); !s)
        return s;
    bool stored = false;
    bool take = false;
    // Read first without the store's lock: nearly every start finds the data in this format, and a start
    // never waits behind another station's long batch for nothing.
    if (Status s = readFormat(est, stored, take); !s || !take)
        return s;
    File<KrdexMes> krm;
    if (Status s = krm.open(); !s)
        return s;
    Transaction tx({ &est, &krm });
    if (!tx.started())
        return tx.status();
    if (Status s = readFormat(est, stored, take); !s || !take)
        return s;
    if (Status s = dropMonthEnds(krm); !s)
        return s;
    if (Status s = findStoreMark(est, StoreFormatMark, stored); !s)
        return s;
    est.rec.MARCA = StoreFormatMark;
    est.rec.VALOR = StoreFormatOfThisVersion;
    if (Status s = stored ? est.put() : est.add(); !s)
        return s;
    return tx.commit();
}

} // namespace vlm
