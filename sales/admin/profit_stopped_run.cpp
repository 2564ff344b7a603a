/*
 * Ties the sales a PROFIT run marked to a stored record of that run, and ends runs that stopped
 * before their file was in place. The link is the stamp: the day and time on the headers are also
 * the key of the record, so both must be written with the same values. A run is recorded inside
 * its caller's transaction, listed later with the place it ran in, and then either forgotten with
 * its marks kept or undone with its marks taken off. The remaining functions word these outcomes
 * for the clerk and change nothing.
 */
#include "sales/admin/profit_stopped_run.h"

#include "dictionary/engine/host_path.h"
#include "dictionary/engine/process_identity.h"
#include "dictionary/engine/transaction.h"
#include "dictionary/globals.h"
#include "dictionary/picture.h"
#include "dictionary/records/cabmov.h"

#include <system_error>

namespace vlm::sales {

namespace {

// What tells one station's PROFIT folder from another's: its machine, and the folder on it, since one
// machine may hold several installations.
std::string stationPlace(std::string_view fileName)
{
    // The canonical form makes two spellings of one folder compare equal, and the weak variant
    // accepts a folder that does not exist yet. If it fails, the folder is used as given instead
    // of raising an exception. The machine goes first, followed by one space, which is the form
    // placeIn() takes apart.
    std::error_code error;
    const std::filesystem::path folder = hostPath(fileName).parent_path();
    const std::filesystem::path whole = std::filesystem::weakly_canonical(folder, error);
    return thisProcess().machine + " " + (error ? folder : whole).string();
}

std::string stampInWords(StdDate day, StdTime time)
{
    static const Picture dayFirst = *Picture::parse("@d06");
    static const Picture clock = *Picture::parse("@t04");
    return dayFirst.format(static_cast<double>(day)) + " A LAS " + clock.format(static_cast<double>(time));
}

// The sales whose marks carry the stamp, read outside the transaction that changes them: a run's marks
// are found among the sales, whatever their dates.
Status salesStampedBy(File<CabMov>& cab, StdDate day, StdTime time, std::vector<Long>& marked)
{
    // The key is narrowed to the sale transaction code alone, so this walks through the sales and
    // picks out the stamped ones by looking at each header. Nothing is held here, so a header may
    // change before the caller comes back to it.
    cab.clear();
    cab.rec.TRACOD = Gd_CFG_Venta;
    cab.setAtPrefix("KeyTransaccion_Documento", 1, PrefixEdge::Within);
    Status read;
    while ((read = cab.next()))
        if (markedByProfitRun(cab.rec, day, time))
            marked.push_back(cab.rec.NROMOV);
    // Running out of records is the normal end of the loop. Another code means the list may be
    // incomplete, and it is returned so that the caller does not undo part of a run as if it were
    // the whole.
    return read.code == ErrorCode::NoMoreRecords ? Status::ok() : read;
}

// A place as stationPlace() words it, read back: the machine, and the PROFIT folder on it.
struct StationPlace {
    // Both views point into the text given to placeIn(), so that text must outlive them.
    std::string_view machine;
    std::string_view folder;
};

StationPlace placeIn(std::string_view place)
{
    // The first space is the separator, so the folder may contain spaces but the machine id may
    // not: "M1 C:\MIS DATOS\PROFIT" gives "M1" and "C:\MIS DATOS\PROFIT".
    const auto space = place.find(' ');
    // Without a space the whole text counts as the machine and the folder stays empty, which
    // installationOf() answers with an empty string.
    if (space == std::string_view::npos)
        return { place, {} };
    return { place.substr(0, space), place.substr(space + 1) };
}

// Whether a run recorded at `recorded` ran in the PROFIT folder `here` names: the same folder on the same
// machine, known by its machine id, so that a host renamed since still finds its own runs.
bool samePlace(std::string_view recorded, std::string_view here)
{
    const StationPlace was = placeIn(recorded);
    const StationPlace is = placeIn(here);
    // Folders are compared character by character, so both sides have to come from stationPlace();
    // the machine ids are left to sameMachine().
    return was.folder == is.folder && sameMachine(was.machine, is.machine);
}

// The installation folder a run's record names: the parent of its PROFIT folder, after the machine.
std::string installationOf(std::string_view place)
{
    // For "M1 C:\VELMOR\PROFIT" the folder is "C:\VELMOR\PROFIT" and the answer "C:\VELMOR".
    const std::string_view folder = placeIn(place).folder;
    return folder.empty() ? std::string {} : std::filesystem::path(folder).parent_path().string();
}

// A station that lost the server as the clerk is told it: by its host, when the store still names it.
std::string holderInWords(std::string_view station)
{
    return station.empty() ? std::string("OTRA ESTACION") : "LA ESTACION " + std::string(station);
}

// The station as the clerk finds it: its host and, when known, its installation folder.
std::string stationInWords(const StoppedProfitRun& stopped)
{
    return stopped.installation.empty() ? stopped.station : stopped.station + " (CARPETA " + stopped.installation + ")";
}

// Removes the record of one run inside the caller's transaction, which must include `stored`. A
// record already gone counts as success, so ending a run twice does no harm; another failure to
// hold it is returned and nothing is removed.
Status removeRunRecord(File<ProfitPendiente>& stored, StdDate day, StdTime time)
{
    stored.clear();
    stored.rec.DIA = day;
    stored.rec.HORA = time;
    const Status found = stored.hold("ProfitPendiente01");
    if (found.code == ErrorCode::KeyNotFound)
        return Status::ok();
    return found ? stored.remove() : found;
}

} // namespace

// The three fields must agree. The "SI" alone would take in the sales of every other run, and the
// stamp is what tells one run from another.
bool markedByProfitRun(const CabMov& header, StdDate day, StdTime time)
{
    return header.SISCONT_TRANSFERIDO.view() == "SI" && header.SISCONT_FECHA == day && header.SISCONT_HORA == time;
}

// The record is added but not committed here: the caller's transaction must carry both this and
// the marks, and a failure must keep it from committing. Otherwise there could be marked sales
// with no record that explains them.
Status recordProfitRun(
    File<ProfitPendiente>& runs, std::string_view fileName, StdDate day, StdTime time, std::size_t rows)
{
    runs.clear();
    runs.rec.DIA = day;
    runs.rec.HORA = time;
    runs.rec.ESTACION = thisProcess().station;
    runs.rec.LUGAR = stationPlace(fileName);
    runs.rec.ARCHIVO = std::string(fileName);
    runs.rec.FILAS = static_cast<Long>(rows);
    return runs.add();
}

// Reads the records in the order of their key. The list is emptied first, and after a failed read
// it holds just the runs read until then, so it is to be used only when the status is good.
Status stoppedProfitRuns(std::string_view fileName, std::vector<StoppedProfitRun>& runs)
{
    runs.clear();
    File<ProfitPendiente> stored;
    if (Status opened = stored.open(); !opened)
        return opened;
    // This place goes through a fixed-length String because the other side of the comparison is
    // read back from a record field, and samePlace() needs the folders to match exactly.
    const std::string here = String<250>(stationPlace(fileName)).str();
    stored.set("ProfitPendiente01");
    Status read;
    while ((read = stored.next()))
        runs.push_back(
            { stored.rec.DIA, stored.rec.HORA, stored.rec.ESTACION.str(), installationOf(stored.rec.LUGAR.view()),
                stored.rec.ARCHIVO.str(), stored.rec.FILAS, samePlace(stored.rec.LUGAR.str(), here) });
    return read.code == ErrorCode::NoMoreRecords ? Status::ok() : read;
}

// Drops the record and leaves the marks on the sales, since their file is now in place. It opens
// its own file and transaction, so it is not meant to be called as a step of another one.
Status forgetProfitRun(StdDate day, StdTime time)
{
    File<ProfitPendiente> stored;
    if (Status opened = stored.open(); !opened)
        return opened;
    Transaction tx({ &stored });
    if (!tx.started())
        return tx.status();
    if (Status removed = removeRunRecord(stored, day, time); !removed)
        return removed;
    return tx.commit();
}

// Works in two passes: the marked sales are gathered by number before the transaction starts, so
// the long read stays out of it, and then each is held, checked again and cleared. `unmarked`
// grows before the commit, so it is a true count only when the status returned is good.
Status sendProfitRunAgain(StdDate day, StdTime time, std::size_t& unmarked)
{
    unmarked = 0;
    File<CabMov> cab;
    File<ProfitPendiente> stored;
    for (FileHandle* file : std::initializer_list<FileHandle*> { &cab, &stored })
        if (Status opened = file->open(); !opened)
            return opened;
    std::vector<Long> marked;
    if (Status read = salesStampedBy(cab, day, time, marked); !read)
        return read;
    // The headers and the run's record change together. If the record went first, the marks would
    // have nothing pointing to them; if the marks went alone, the run would still be reported as
    // stopped.
    Transaction tx({ &cab, &stored });
    if (!tx.started())
        return tx.status();
    for (Long nromov : marked) {
        cab.clear();
        cab.rec.NROMOV = nromov;
        const Status found = cab.hold("CabMov01");
        // A sale deleted since the first pass, or no longer carrying this stamp, is passed over
        // without being counted: of 3 gathered sales with one deleted, `unmarked` ends at 2. Other
        // failures to hold a sale fall to the next test and end the work before the commit.
        if (found.code == ErrorCode::KeyNotFound || (found && !markedByProfitRun(cab.rec, day, time)))
            continue;
        if (!found)
            return found;
        // Clearing the flag and both halves of the stamp returns the header to the unsent state,
        // and markedByProfitRun() no longer matches it to this run.
        cab.rec.SISCONT_TRANSFERIDO = "";
        cab.rec.SISCONT_FECHA = 0;
        cab.rec.SISCONT_HORA = 0;
        if (Status put = cab.put(); !put)
            return put;
        ++unmarked;
    }
    // The record goes even when no sale was left to clear, so a run without documents does not
    // stay listed as stopped.
    if (Status removed = removeRunRecord(stored, day, time); !removed)
        return removed;
    return tx.commit();
}

// The text speaks of the unmarking as done, so it belongs after sendProfitRunAgain() has
// succeeded, with the count that call gave.
std::string sentAgainNotice(const StoppedProfitRun& stopped, std::size_t unmarked)
{
    return "LA EXPORTACION AL PROFIT DEL " + stampInWords(stopped.day, stopped.time)
        + " EN ESTA ESTACION SE INTERRUMPIO Y SU ARCHIVO YA NO ESTA EN LA CARPETA PROFIT: SUS "
        + std::to_string(unmarked)
        + " DOCUMENTOS QUEDARON COMO NO ENVIADOS Y SE ENVIAN EN LA EXPORTACION QUE CUBRA SUS FECHAS. SI EL ARCHIVO "
          "DE ESA EXPORTACION YA SE INCORPORO AL PROFIT, NO INCORPORE EL NUEVO: LLEVARIA ESOS DOCUMENTOS DOS VECES";
}

std::string refusalOverStoppedRun(const StoppedProfitRun& stopped)
{
    return "LA EXPORTACION AL PROFIT DEL " + stampInWords(stopped.day, stopped.time) + " EN LA ESTACION "
        + stationInWords(stopped)
        + " SE INTERRUMPIO DESPUES DE MARCAR SUS VENTAS COMO ENVIADAS, Y SU ARCHIVO SOLO ESTA EN ESA ESTACION. "
          "ABRA VELMOR EN LA ESTACION "
        + stationInWords(stopped)
        + " Y VUELVA A EXPORTAR AL PROFIT ALLI PARA TERMINARLA; HASTA ENTONCES NO SE EXPORTA NI SE MARCA NADA EN "
          "OTRA ESTACION";
}

std::string releasedNotice(const StoppedProfitRun& stopped, std::size_t unmarked)
{
    return "SE LIBERO LA EXPORTACION AL PROFIT DEL " + stampInWords(stopped.day, stopped.time) + " DE LA ESTACION "
        + stationInWords(stopped) + ": SUS " + std::to_string(unmarked)
        + " DOCUMENTOS QUEDARON COMO NO ENVIADOS Y SE ENVIARAN EN LA PROXIMA EXPORTACION QUE CUBRA SUS FECHAS. SI "
          "EL ARCHIVO DE ESA ESTACION REAPARECE ("
        + stopped.monthFile
        + " O UN ARCHIVO PENDIENTE EN SU CARPETA PROFIT), NO LO INCORPORE AL PROFIT: ESOS DOCUMENTOS IRAN EN EL "
          "NUEVO";
}

std::string noStoppedRunOf(std::string_view station, StdDate day, StdTime time)
{
    return "NO HAY UNA EXPORTACION AL PROFIT INTERRUMPIDA DE LA ESTACION " + std::string(station) + " DEL "
        + stampInWords(day, time);
}

// With an empty holder the sentence still reads whole, since holderInWords() puts "OTRA ESTACION"
// in both places.
std::string refusalOverLostHolder(std::string_view holder)
{
    return "UNA EXPORTACION AL PROFIT DE " + holderInWords(holder)
        + " NO TERMINO: ESA ESTACION PERDIO LA CONEXION CON EL SERVIDOR Y NO HA VUELTO A ABRIR VELMOR. ABRA VELMOR "
          "EN "
        + holderInWords(holder) + "; HASTA ENTONCES NO SE EXPORTA NI SE MARCA NADA";
}

std::string refusalOverAnotherStationsHold(std::string_view holder, std::string_view station)
{
    return "LA EXPORTACION AL PROFIT QUE QUEDO SIN TERMINAR ES DE " + holderInWords(holder)
        + ", QUE PERDIO LA CONEXION CON EL SERVIDOR, NO DE LA ESTACION " + std::string(station) + ". ABRA VELMOR EN "
        + holderInWords(holder) + " O, SI ESA ESTACION SE PERDIO, LIBERE LA SUYA";
}

// Two stations are named: the one on the record, and this one, taken from the running process with
// the installation folder worked out from `fileName`. They can differ when this folder finishes a
// run recorded elsewhere.
std::string refusalToReleaseARunFinishedHere(const StoppedProfitRun& stopped, std::string_view fileName)
{
    return "LA EXPORTACION AL PROFIT DEL " + stampInWords(stopped.day, stopped.time) + " DE LA ESTACION "
        + stationInWords(stopped) + " LA TERMINA ESTA ESTACION, " + thisProcess().station + " (CARPETA "
        + installationOf(stationPlace(fileName)) + "): VUELVA A EXPORTAR AL PROFIT AQUI PARA TERMINARLA";
}

} // namespace vlm::sales
