#include "dictionary/legal_number.h"

#include "dictionary/document_numbering.h"
#include "dictionary/fixed_string.h"
#include "dictionary/std_date.h"

namespace vlm {

namespace {

template <class R> bool showsNumberOf(const R& record, const CabMov& header)
{
    return record.DOCCOD == header.DOCCOD.view() && record.SERIE == header.SERIE && record.NUMERO == header.NUMERO;
}

bool showsNumber(const CabMov& header, const CabMov& wanted, bool byTransaction)
{
    return (!byTransaction || header.TRACOD == wanted.TRACOD) && showsNumberOf(header, wanted);
}

// Walks the records of `file` that show the legal number of `header` until `found` answers true for one
// of another movement: whether one did. A failed read stops the walk with its status.
template <class R, class Found> bool anotherShows(File<R>& file, const CabMov& header, Found found, Status& status)
{
    file.clear();
    file.rec.DOCCOD = header.DOCCOD.view();
    file.rec.SERIE = header.SERIE;
    file.rec.NUMERO = header.NUMERO;
    file.setAtPrefix("KeyDocumento", 3, PrefixEdge::BeforeFirst);
    for (;;) {
        const Status read = file.next();
        if (read.code == ErrorCode::NoMoreRecords || (read && !showsNumberOf(file.rec, header)))
            return false;
        if (!read) {
            status = read;
            return false;
        }
        if (file.rec.NROMOV != header.NROMOV && found(file.rec))
            return true;
    }
}

// Whether a document other than `header` took the number it shows: one that kept it at a print, whatever
// its header shows now, or one an older version printed without keeping it apart.
bool takenByAnother(File<NroLegal>& taken, const CabMov& header, Status& status)
{
    const auto anyRow = [](const NroLegal&) { return true; };
    if (anotherShows(taken, header, anyRow, status) || !status)
        return true;
    File<CabMov> shown;
    if (status = shown.open(); !status)
        return true;
    const auto printedWithoutRow = [&](const CabMov& other) {
        if (other.IMPRESO != "SI")
            return false;
        // Neither a number taken here nor a draft closed by "Cerrar Documentos": an older version's print.
        Status read;
        bool keptApart = takenNumberOf(taken, other, read).has_value();
        if (read && !keptApart)
            keptApart = closedUnprinted(taken, other, read);
        if (!read)
            status = read;
        return !keptApart;
    };
    return anotherShows(shown, header, printedWithoutRow, status);
}

// Whether `header` carries a number its type and series gave out before (below the next one) that no
// other document took: printed paper whose number was never recorded as taken by it (an older version
// printed it). A fresh document shows the next number itself, and a draft showing a number another
// document took since shows a taken one: neither carries an issued number.
bool carriesIssuedNumber(File<NroLegal>& taken, const CabMov& header, Status& status)
{
    status = Status::ok();
    if (header.NUMERO <= 0)
        return false;
    // The counter holds the next number: every number below it was given out.
    const DocumentNumber next = CORRELATIVO_DOCUMENTO(header.DOCCOD.view(), header.SERIE, PeekNumber);
    if (status = next.status; !status || header.NUMERO >= next.number)
        return false;
    if (!taken.isOpen())
        if (status = taken.open(); !status)
            return false;
    const bool another = takenByAnother(taken, header, status);
    return status && !another;
}

} // namespace

namespace {

// The row kept for the movement of `header`, whatever it records.
std::optional<NroLegal> rowOf(File<NroLegal>& taken, const CabMov& header, Status& status)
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
    return taken.rec;
}

} // namespace

std::optional<NroLegal> takenNumberOf(File<NroLegal>& taken, const CabMov& header, Status& status)
{
    const std::optional<NroLegal> row = rowOf(taken, header, status);
    if (!row || row->NUMERO <= 0 || !(row->DOCCOD == header.DOCCOD.view()) || row->SERIE != header.SERIE)
        return std::nullopt;
    return row;
}

bool closedUnprinted(File<NroLegal>& taken, const CabMov& header, Status& status)
{
    const std::optional<NroLegal> row = rowOf(taken, header, status);
    return row && row->NUMERO <= 0;
}

bool tookItsNumber(File<NroLegal>& taken, const CabMov& header, Status& status)
{
    if (takenNumberOf(taken, header, status))
        return true;
    if (!status || header.IMPRESO != "SI")
        return false;
    return !closedUnprinted(taken, header, status) && status;
}

bool tookItsNumber(File<NroLegal>& taken, const CabMov& header)
{
    Status status;
    // With the kept numbers out of reach the printed mark answers alone.
    return tookItsNumber(taken, header, status) || (!status && header.IMPRESO == "SI");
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

Status keepClosedUnprinted(File<NroLegal>& taken, const CabMov& header)
{
    if (header.IMPRESO == "SI" || header.DOCCOD.blank())
        return Status::ok();
    Status status;
    if (takenNumberOf(taken, header, status) || !status)
        return status;
    NroLegal closed;
    closed.NROMOV = header.NROMOV;
    closed.DOCCOD = header.DOCCOD.view();
    closed.SERIE = header.SERIE;
    closed.NUMERO = 0;
    closed.FECHA = today();
    const bool stored = rowOf(taken, header, status).has_value();
    if (!status)
        return status;
    taken.rec = closed;
    return stored ? taken.put() : taken.add();
}

Status forgetClosedUnprinted(File<NroLegal>& taken, const CabMov& header)
{
    Status status;
    if (!closedUnprinted(taken, header, status))
        return status;
    return taken.remove();
}

Status keepNumberOfPaper(const CabMov& stored)
{
    if (stored.IMPRESO != "SI" || stored.DOCCOD.blank())
        return Status::ok();
    File<NroLegal> taken;
    Status status;
    if (takenNumberOf(taken, stored, status) || !status)
        return status;
    // A draft closed by "Cerrar Documentos" carries the number it peeked, which it never took.
    if (closedUnprinted(taken, stored, status) || !status)
        return status;
    if (!carriesIssuedNumber(taken, stored, status))
        return status;
    return keepTakenNumber(taken, stored, today());
}

std::optional<NroLegal> paperOf(File<NroLegal>& taken, const CabMov& header, Status& status)
{
    const std::optional<NroLegal> row = rowOf(taken, header, status);
    if (!status)
        return std::nullopt;
    if (row && row->NUMERO > 0) {
        // Retyped while reopened, it takes a number of its own at its next print; still marked printed,
        // no print gave it another since, and its paper carries the one it took.
        const bool itsOwnSeries = row->DOCCOD == header.DOCCOD.view() && row->SERIE == header.SERIE;
        return itsOwnSeries || header.IMPRESO == "SI" ? row : std::nullopt;
    }
    // A row numbered 0 is a draft closed by "Cerrar Documentos"; without a row only the printed mark tells.
    if (row || header.IMPRESO != "SI")
        return std::nullopt;
    NroLegal shown;
    shown.NROMOV = header.NROMOV;
    shown.DOCCOD = header.DOCCOD.view();
    shown.SERIE = header.SERIE;
    shown.NUMERO = header.NUMERO;
    return shown;
}

std::string legalNumberText(const NroLegal& paper)
{
    std::string series = std::to_string(paper.SERIE);
    if (series.size() < 3)
        series.insert(0, 3 - series.size(), '0');
    return std::string(clip(paper.DOCCOD.view())) + " " + series + "-" + std::to_string(paper.NUMERO);
}

namespace {

bool numberTyped(const CabMov& stored, const CabMov& typed)
{
    return !(stored.DOCCOD == typed.DOCCOD.view()) || stored.SERIE != typed.SERIE || stored.NUMERO != typed.NUMERO;
}

bool carries(const CabMov& typed, const NroLegal& paper)
{
    return paper.DOCCOD == typed.DOCCOD.view() && paper.SERIE == typed.SERIE && paper.NUMERO == typed.NUMERO;
}

// Why a movement number is refused to a header: a movement deleted after its print or its closing left
// its row under that number, which the header would take for its own.
std::optional<std::string> movementNumberHeld(File<NroLegal>& taken, Long nromov, Status& status)
{
    CabMov at;
    at.NROMOV = nromov;
    if (!rowOf(taken, at, status))
        return std::nullopt;
    return "EL NUMERO DE MOVIMIENTO " + std::to_string(nromov)
        + " YA LO USO UN DOCUMENTO IMPRESO O CERRADO: ELIJA OTRO ||";
}

// The row of movement `from`, when it has one, now under movement `to`.
Status moveRow(File<NroLegal>& taken, Long from, Long to)
{
    CabMov at;
    at.NROMOV = from;
    Status status;
    if (!rowOf(taken, at, status))
        return status;
    taken.rec.NROMOV = to;
    return taken.put();
}

} // namespace

Status keepRegisterOfTypedHeader(const CabMov& stored, const CabMov& typed, std::string& refusal)
{
    refusal.clear();
    File<NroLegal> taken;
    Status status;
    const std::optional<NroLegal> paper = paperOf(taken, stored, status);
    if (!status)
        return status;
    // Refused, not taken as a correction: the firm's copies, the client's and what PROFIT and SISCONT
    // were sent carry the register's number, and a reprint prints it.
    if (paper && numberTyped(stored, typed) && !carries(typed, *paper)) {
        refusal = "EL DOCUMENTO SE IMPRIMIO CON EL NUMERO " + legalNumberText(*paper)
            + ": SU TIPO, SERIE Y NUMERO NO SE CAMBIAN ||";
        return Status::ok();
    }
    if (typed.NROMOV != stored.NROMOV) {
        if (std::optional<std::string> held = movementNumberHeld(taken, typed.NROMOV, status); held || !status) {
            refusal = held.value_or("");
            return status;
        }
    }
    if (stored.IMPRESO == "SI" && typed.IMPRESO != "SI")
        status = keepNumberOfPaper(stored);
    else if (stored.IMPRESO != "SI" && typed.IMPRESO == "SI")
        status = keepClosedUnprinted(taken, stored);
    if (!status || typed.NROMOV == stored.NROMOV)
        return status;
    return moveRow(taken, stored.NROMOV, typed.NROMOV);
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
