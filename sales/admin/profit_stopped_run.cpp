#include "sales/admin/profit_stopped_run.h"

#include "dictionary/engine/host_path.h"
#include "dictionary/engine/process_identity.h"
#include "dictionary/engine/transaction.h"
#include "dictionary/picture.h"

#include <system_error>

namespace vlm::sales {

namespace {

// What tells one station's PROFIT folder from another's: its machine, and the folder on it, since one
// machine may hold several installations.
std::string stationPlace(std::string_view fileName)
{
    std::error_code error;
    const std::filesystem::path folder = hostPath(fileName).parent_path();
    std::filesystem::path whole = std::filesystem::weakly_canonical(std::filesystem::absolute(folder, error), error);
    if (error)
        whole = folder;
    return thisProcess().machine + " " + whole.string();
}

std::string stampInWords(StdDate day, StdTime time)
{
    static const Picture dayFirst = *Picture::parse("@d06");
    static const Picture clock = *Picture::parse("@t04");
    return dayFirst.format(static_cast<double>(day)) + " A LAS " + clock.format(static_cast<double>(time));
}

} // namespace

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

Status stoppedProfitRuns(std::string_view fileName, std::vector<StoppedProfitRun>& runs)
{
    runs.clear();
    File<ProfitPendiente> stored;
    if (Status opened = stored.open(); !opened)
        return opened;
    const std::string here = String<250>(stationPlace(fileName)).str();
    stored.set("ProfitPendiente01");
    Status read;
    while ((read = stored.next()))
        runs.push_back({ stored.rec.DIA, stored.rec.HORA, stored.rec.ESTACION.str(), stored.rec.ARCHIVO.str(),
            stored.rec.FILAS, stored.rec.LUGAR.str() == here });
    return read.code == ErrorCode::NoMoreRecords ? Status::ok() : read;
}

Status forgetProfitRun(StdDate day, StdTime time)
{
    File<ProfitPendiente> stored;
    if (Status opened = stored.open(); !opened)
        return opened;
    Transaction tx({ &stored });
    if (!tx.started())
        return tx.status();
    stored.clear();
    stored.rec.DIA = day;
    stored.rec.HORA = time;
    const Status found = stored.hold("ProfitPendiente01");
    if (found.code == ErrorCode::KeyNotFound)
        return Status::ok();
    if (!found)
        return found;
    if (Status removed = stored.remove(); !removed)
        return removed;
    return tx.commit();
}

std::string refusalOverStoppedRun(const StoppedProfitRun& stopped)
{
    return "LA EXPORTACION AL PROFIT DEL " + stampInWords(stopped.day, stopped.time) + " EN LA ESTACION "
        + stopped.station
        + " SE INTERRUMPIO DESPUES DE MARCAR SUS VENTAS COMO ENVIADAS, Y SU ARCHIVO SOLO ESTA EN ESA ESTACION. "
          "VUELVA A EXPORTAR AL PROFIT EN LA ESTACION "
        + stopped.station + " PARA TERMINARLA; HASTA ENTONCES NO SE EXPORTA NI SE MARCA NADA EN OTRA ESTACION";
}

} // namespace vlm::sales
