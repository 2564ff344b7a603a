/*
 * Asks for a year, a month and an operation, then generates or deletes that month's attendance
 * rows. The constructor binds the three fields to the names the layout uses, and setUp fills them
 * from today's date. checkParameters judges the year and month, and runPass hands them to the pass
 * chosen and turns its outcome into lines of text.
 */
#include "concession/attendance/windows/procesar_asistencia.h"

#include "concession/attendance/attendance_month.h"
#include "shell/support/process/question_presenter.h"

#include <chrono>

namespace vlm::concession {

PROCESAR_ASISTENCIA::PROCESAR_ASISTENCIA()
    : ProcessWindow("PROCESAR_ASISTENCIA", layout())
{
    setRights("Procesar_Asistencia", "Access");
    useFile(attendance);
    useFile(workers);
    // These names are the strings layout() gives its entries and its combo; what the user enters
    // reaches the fields through them.
    bindings().addLocal("LD_ANO", LD_ANO);
    bindings().addLocal("LD_MES", LD_MES);
    bindings().addLocal("LD_OPERACION", LD_OPERACION);
}

WindowLayout PROCESAR_ASISTENCIA::layout()
{
    return { .kind = WindowKind::Child,
        .title = QStringLiteral("PROCESAR ASISTENCIA"),
        .controls = {
            prompt(QStringLiteral("AÑO :")),
            entry("LD_ANO", "@n4").named(Year),
            prompt(QStringLiteral("MES :")),
            entry("LD_MES", "@p##p").named(Month),
            prompt(QStringLiteral("OPERACION :")),
            combo("LD_OPERACION",
                { QString::fromUtf8(GenerateText.data(), GenerateText.size()),
                    QString::fromUtf8(DeleteText.data(), DeleteText.size()) })
                .named(Operation),
            button(QStringLiteral("Procesar")).named(Process).asDefault(),
            button(QStringLiteral("Cancelar")).named(Cancel).asCancel(),
        } };
}

void PROCESAR_ASISTENCIA::setUp()
{
    const auto now = fromStdDate(today());
    LD_ANO = static_cast<int>(now.year());
    // A chrono month converts to unsigned but not directly to Long, hence the two casts. Opened on
    // 9 March 2024, the window starts with 2024 and 3.
    LD_MES = static_cast<Long>(static_cast<unsigned>(now.month()));
    // Procesar is the default button, so the window starts on generating: Enter pressed at once
    // does not delete a month.
    LD_OPERACION = GenerateText;
}

bool PROCESAR_ASISTENCIA::checkParameters()
{
    // A refusal tells the reason first and then puts the focus on the entry at fault, the month or
    // the year.
    switch (checkMonth(LD_ANO, LD_MES)) {
    case MonthCheck::Valid:
        return true;
    case MonthCheck::BadMonth:
        questionPresenter().tell({ std::string(MonthErrorCaption), std::string(MonthErrorMessage), NoticeIcon::Stop });
        focusControl(Month);
        return false;
    case MonthCheck::BadYear:
        questionPresenter().tell({ std::string(YearErrorCaption), std::string(YearErrorMessage), NoticeIcon::Stop });
        focusControl(Year);
        return false;
    }
    // Reached only by a result outside the three cases, which is refused like a bad month or year.
    return false;
}

// Only the word BORRAR deletes: a value the list never offers generates, which loses nothing.
std::vector<std::string> PROCESAR_ASISTENCIA::runPass()
{
    const AttendanceOperation operation
        = LD_OPERACION == DeleteText ? AttendanceOperation::Delete : AttendanceOperation::Generate;
    const MonthPass pass = operation == AttendanceOperation::Delete
        ? deleteMonth(attendance, LD_ANO, LD_MES)
        : generateMonth(workers, attendance, LD_ANO, LD_MES);
    // A failed pass gives its reason as one line; a pass that went through gives no lines at all.
    if (pass.failed())
        return { "NO SE HIZO NADA: " + pass.failure };
    return {};
}

} // namespace vlm::concession
