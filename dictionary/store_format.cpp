#include "dictionary/store_format.h"

#include "dictionary/engine/transaction.h"
#include "dictionary/records/estado.h"
#include "dictionary/store_marks.h"

#include <string>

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

} // namespace

Status takeStoreFormat()
{
    File<Estado> est;
    if (Status s = est.open(); !s)
        return s;
    Transaction tx({ &est });
    if (!tx.started())
        return tx.status();
    bool stored = false;
    if (Status s = findStoreMark(est, StoreFormatMark, stored); !s)
        return s;
    if (stored && est.rec.VALOR > StoreFormatOfThisVersion)
        return Status::error(ErrorCode::LayoutMismatch, newerFormat(est.rec.VALOR));
    if (stored && est.rec.VALOR == StoreFormatOfThisVersion)
        return Status::ok();
    est.rec.MARCA = StoreFormatMark;
    est.rec.VALOR = StoreFormatOfThisVersion;
    if (Status s = stored ? est.put() : est.add(); !s)
        return s;
    return tx.commit();
}

} // namespace vlm
