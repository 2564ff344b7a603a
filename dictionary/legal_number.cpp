#include "dictionary/legal_number.h"

namespace vlm {

namespace {

bool showsNumber(const CabMov& header, const CabMov& wanted, bool byTransaction)
{
    return (!byTransaction || header.TRACOD == wanted.TRACOD) && header.DOCCOD == wanted.DOCCOD.view()
        && header.SERIE == wanted.SERIE && header.NUMERO == wanted.NUMERO;
}

} // namespace

std::optional<NroLegal> takenNumberOf(File<NroLegal>& taken, const CabMov& header, Status& status)
{
    status = Status::ok();
    if (!taken.isOpen())
        if (status = taken.open(); !status)
            return std::nullopt;
    taken.clear();
    taken.rec.NROMOV = header.NROMOV;
    const Status read = taken.get("KeyNroMov");
    if (read.code == ErrorCode::KeyNotFound)
        return std::nullopt;
    if (!read) {
        status = read;
        return std::nullopt;
    }
    if (!(taken.rec.DOCCOD == header.DOCCOD.view()) || taken.rec.SERIE != header.SERIE)
        return std::nullopt;
    return taken.rec;
}

bool tookItsNumber(File<NroLegal>& taken, const CabMov& header)
{
    Status status;
    return header.IMPRESO == "SI" || takenNumberOf(taken, header, status).has_value();
}

bool tookItsNumber(const CabMov& header)
{
    File<NroLegal> taken;
    return tookItsNumber(taken, header);
}

Status keepTakenNumber(File<NroLegal>& taken, const CabMov& header, StdDate day)
{
    if (!taken.isOpen())
        if (Status s = taken.open(); !s)
            return s;
    taken.clear();
    taken.rec.NROMOV = header.NROMOV;
    const Status read = taken.get("KeyNroMov");
    if (!read && read.code != ErrorCode::KeyNotFound)
        return read;
    const bool stored = read.isOk();
    taken.rec.NROMOV = header.NROMOV;
    taken.rec.DOCCOD = header.DOCCOD.view();
    taken.rec.SERIE = header.SERIE;
    taken.rec.NUMERO = header.NUMERO;
    taken.rec.FECHA = day;
    return stored ? taken.put() : taken.add();
}

Status readIssued(File<CabMov>& cab, bool byTransaction)
{
    const CabMov wanted = cab.rec;
    cab.setAtPrefix(
        byTransaction ? "KeyTransaccion_Documento" : "KeyDocumento", byTransaction ? 4 : 3, PrefixEdge::BeforeFirst);
    File<NroLegal> taken;
    Long draft = 0;
    for (;;) {
        const Status read = cab.next();
        if (read.code == ErrorCode::NoMoreRecords || (read && !showsNumber(cab.rec, wanted, byTransaction)))
            break;
        if (!read)
            return read;
        if (tookItsNumber(taken, cab.rec))
            return read;
        if (draft == 0)
            draft = cab.rec.NROMOV;
    }
    if (draft == 0)
        return Status::error(ErrorCode::KeyNotFound, "Ningún documento lleva ese número");
    cab.clear();
    cab.rec.NROMOV = draft;
    return cab.get("CabMov01");
}

} // namespace vlm
