#include "accounts/account_generation.h"

#include "dictionary/engine/file.h"
#include "dictionary/engine/transaction.h"
#include "dictionary/globals.h"
#include "dictionary/integrity.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/cctacte.h"
#include "dictionary/records/tipocomp.h"
#include "dictionary/records/tipovtas.h"
#include "dictionary/rounding.h"

#include <cmath>
#include <limits>
#include <optional>

namespace vlm::accounts {

namespace {

const std::string NothingGenerated = "NO SE GENERO NINGUNA CUENTA";

struct GenerationFiles {
    File<CabMov> cab;
    File<CabMov> held; // the movement the scan is at, read again and held against other stations
    File<TipoComp> tco;
    File<TipoVtas> tvt;
    File<CCtaCte> ccc;

    Status open()
    {
        for (FileHandle* f : std::initializer_list<FileHandle*> { &cab, &held, &tco, &tvt, &ccc })
            if (Status s = f->open(); !s)
                return s;
        return {};
    }
};

// The kind and days of credit of a movement on credit.
struct Credit {
    const char* kind;
    Long days;
};

// The credit condition of a movement, or nothing when it becomes no account. When the configured sales
// and purchase codes are the same, the movement is taken for a sale.
std::optional<Credit> creditOf(GenerationFiles& files, const CabMov& movement)
{
    if (movement.TRACOD == Gd_CFG_Venta) {
        if (movement.DOCCOD == "NC")
            return std::nullopt; // a sales credit note is applied to its document's account, not owed
        files.tvt.clear();
        files.tvt.rec.CODVTA = movement.CODVTA;
        if (!files.tvt.get("KeyCodVta") || files.tvt.rec.CTACTE != "SI")
            return std::nullopt;
        return Credit { "VENTAS", files.tvt.rec.MAXDIA };
    }
    if (movement.TRACOD == Gd_CFG_Compra) {
        files.tco.clear();
        files.tco.rec.CODCOM = movement.CODCOM;
        if (!files.tco.get("KeyCodCom") || files.tco.rec.CTACTE != "SI")
            return std::nullopt;
        return Credit { "COMPRAS", files.tco.rec.MAXDIA };
    }
    return std::nullopt;
}

std::string accountName(const CabMov& movement)
{
    return "CUENTA " + std::to_string(movement.NROMOV) + " (" + movement.DOCCOD.str() + " "
        + std::to_string(movement.SERIE) + "-" + std::to_string(movement.NUMERO) + ")";
}

// The contact of a movement as an account holds it: its code cut to a whole number.
std::optional<Long> contactOf(const CabMov& movement)
{
    const double code = std::trunc(movement.CONCOD);
    if (!std::isfinite(code) || code < std::numeric_limits<Long>::min() || code > std::numeric_limits<Long>::max())
        return std::nullopt;
    return static_cast<Long>(code);
}

// The account fields a movement decides, written over `account`; the rest of it stays.
void fillFromMovement(CCtaCte& account, const CabMov& movement, const Credit& credit, Long contact, PayableDueBase base)
{
    account.TIPO = credit.kind;
    account.NROMOV = movement.NROMOV;
    account.CONCOD = contact;
    account.FECHA = movement.FECHA;
    account.DOCCOD = movement.DOCCOD;
    account.SERIE = movement.SERIE;
    account.NUMERO = movement.NUMERO;
    account.MONCOD = movement.MONCOD;
    account.DEUDA = movement.TOTAL;
    account.SALDO = movement.TOTAL - account.PAGOS;
    const bool fromDocumentDate = base == PayableDueBase::DocumentDate && std::string_view(credit.kind) == "COMPRAS";
    account.FCHVEN = (fromDocumentDate ? movement.FCHDOC : movement.FECHA) + credit.days;
}

bool sameAccount(const CCtaCte& a, const CCtaCte& b)
{
    return a.TIPO == b.TIPO && a.CONCOD == b.CONCOD && a.FECHA == b.FECHA && a.DOCCOD == b.DOCCOD && a.SERIE == b.SERIE
        && a.NUMERO == b.NUMERO && a.MONCOD == b.MONCOD && a.DEUDA == b.DEUDA && a.SALDO == b.SALDO
        && a.FCHVEN == b.FCHVEN;
}

// Whether the movement the scan is at still stands as it was read: read again and held until the range
// commits, so that its account follows the movement as it stands (D57). A movement another station
// changed or deleted since the scan read it (on a server, where the store is not held whole) is left
// with its account as it was, and named.
bool standsAsRead(GenerationFiles& files, std::vector<std::string>& notDone)
{
    const CabMov& scanned = files.cab.rec;
    files.held.clear();
    files.held.rec.NROMOV = scanned.NROMOV;
    const Status read = files.held.hold("CabMov01");
    if (read && files.held.rec == scanned)
        return true;
    if (read || read.code == ErrorCode::KeyNotFound)
        notDone.push_back(
            accountName(scanned) + ": otra estación cambió el movimiento durante el proceso; no se generó");
    else
        notDone.push_back(accountName(scanned) + ": no se pudo leer el movimiento: " + read.message);
    return false;
}

// One movement on credit: its account added, brought up to date or deleted.
void generateOne(GenerationFiles& files, const Credit& credit, PayableDueBase base, std::vector<std::string>& notDone)
{
    const CabMov& movement = files.cab.rec;
    const std::optional<Long> contact = contactOf(movement);
    if (!contact) {
        notDone.push_back(accountName(movement) + ": el código de contacto no es válido; no se generó");
        return;
    }
    files.ccc.clear();
    files.ccc.rec.NROMOV = movement.NROMOV;
    const Status read = files.ccc.hold("KeyNroMov");
    if (read.code == ErrorCode::KeyNotFound) {
        if (movement.FLGANU != "NO")
            return;
        fillFromMovement(files.ccc.rec, movement, credit, *contact, base);
        if (Status s = files.ccc.add(); !s)
            notDone.push_back(accountName(movement) + ": no se agregó: " + s.message);
        return;
    }
    if (!read) {
        notDone.push_back(accountName(movement) + ": no se pudo leer: " + read.message);
        return;
    }
    if (sameAmount(files.ccc.rec.PAGOS, 0)) {
        const CCtaCte before = files.ccc.rec;
        fillFromMovement(files.ccc.rec, movement, credit, *contact, base);
        if (!sameAccount(before, files.ccc.rec))
            if (Status s = files.ccc.put(); !s) {
                notDone.push_back(accountName(movement) + ": no se grabó: " + s.message);
                return;
            }
    }
    if (movement.FLGANU != "SI")
        return;
    const IntegrityResult deleted = RIDELETE(files.ccc);
    if (deleted.warning == 13)
        notDone.push_back(
            accountName(movement) + ": el documento está anulado pero la cuenta tiene pagos; no se borró");
    else if (!deleted.done())
        notDone.push_back(accountName(movement) + ": no se borró: " + deleted.status.message);
}

} // namespace

std::vector<std::string> generateAccounts(StdDate from, StdDate to, PayableDueBase payablesFrom, PassProgress* progress)
{
    std::vector<std::string> notDone;
    GenerationFiles files;
    if (Status s = files.open(); !s)
        return { "No se pudo abrir un archivo: " + s.message };
    // The range is generated in one transaction, so that a stop takes back every account it wrote.
    Transaction batch({ &files.cab, &files.ccc });
    if (!batch.started())
        return { NothingGenerated + (": " + batch.status().message) };
    files.cab.clear();
    files.cab.rec.FECHA = from;
    files.cab.setAtPrefix("CabMov02", 1, PrefixEdge::BeforeFirst);
    for (;;) {
        const Status read = files.cab.next();
        if (read.code == ErrorCode::NoMoreRecords)
            break;
        if (!read) {
            notDone.push_back(
                "La lectura de los movimientos se interrumpió; los siguientes no se procesaron: " + read.message);
            break;
        }
        if (files.cab.rec.FECHA > to)
            break;
        if (progress && !progress->goOn(accountName(files.cab.rec))) {
            batch.rollback();
            return { std::string("PROCESO DETENIDO: ") + NothingGenerated };
        }
        if (const std::optional<Credit> credit = creditOf(files, files.cab.rec))
            if (standsAsRead(files, notDone))
                generateOne(files, *credit, payablesFrom, notDone);
    }
    if (Status committed = batch.commit(); !committed)
        return { NothingGenerated + (": " + committed.message) };
    return notDone;
}

} // namespace vlm::accounts
