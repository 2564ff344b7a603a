/*
 * Imports workers from an outside personnel table in two steps: prepareRecords opens the table and
 * runPass reads it into the workers' file. The open table is kept in personnel_ between the two.
 */
#include "concession/attendance/windows/subir_trabajadores.h"

#include "concession/attendance/personnel_import.h"
#include "shell/support/outside_table.h"

namespace vlm::concession {

SUBIR_TRABAJADORES::SUBIR_TRABAJADORES()
    : ProcessWindow("SUBIR_TRABAJADORES", layout())
{
    setRights("Subir_Trabajadores", "Access");
    useFile(workers);
}

WindowLayout SUBIR_TRABAJADORES::layout()
{
    return { .kind = WindowKind::Child,
        .title = QStringLiteral("SUBIR TRABAJADORES"),
        .controls = {
            button(QStringLiteral("Procesar")).named(Process).asDefault(),
            button(QStringLiteral("Cancelar")).named(Cancel).asCancel(),
        } };
}

// The personnel file belongs to the mine: it is only read, and never created when it is not there.
bool SUBIR_TRABAJADORES::prepareRecords()
{
    // An empty optional means the table could not be opened, and the false returned from it
    // reports that.
    personnel_ = openOutsideTable<TORVAL>(personnelFileName(), PersonnelFileSetting, TORVAL_file, DbfAccess::ReadOnly);
    return personnel_.has_value();
}

std::vector<std::string> SUBIR_TRABAJADORES::runPass()
{
    // The dereference needs a table in personnel_, so prepareRecords must have returned true
    // before this runs.
    const WorkerImport outcome = importWorkers(*personnel_, workers);
    if (outcome.failed())
        return { "NO SE CARGO NINGUN TRABAJADOR: " + outcome.failure };
    return outcome.skipped;
}

} // namespace vlm::concession
