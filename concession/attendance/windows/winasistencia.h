#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "concession/attendance/meal_summaries.h"
#include "dictionary/records/asistenc.h"
#include "dictionary/records/trabajad.h"
#include "shell/support/query/query_window.h"

#include <array>
#include <optional>

namespace vlm::concession {

// What sets one meal report's window apart from the other two.
struct MealReportVariant {
    const char* window;
    const char* report;
    const char* caption;
    const char* rights;
    // The summary the window counts into the work file before its report prints it; none for the
    // detailed report, which reads the attendance itself.
    std::optional<MealSummaryKind> summary;
};

inline const std::array<MealReportVariant, 3> MealReports { {
    { "WINASISTENCIA_TRABAJADOR_DETALLADO", "REPASISTENCIA_TRABAJADOR_DETALLADO",
        "REPORTE DE ASISTENCIAS X TRABAJADOR DETALLADO", "WinAsistencia_Trabajador_Detallado", std::nullopt },
    { "WINASISTENCIA_FECHA_TIPO", "REPASISTENCIA_FECHA_TIPO", "REPORTE DE ASISTENCIA X FECHA X TIPO",
        "WinAsistencia_Fecha_Tipo", MealSummaryKind::ByDateAndType },
    { "WINASISTENCIA_TRABAJADOR_RESUMIDO", "REPASISTENCIA_TRABAJADOR_RESUMIDO",
        "REPORTE DE ASISTENCIA X TRABAJADOR RESUMIDO", "WinAsistencia_Trabajador_Resumido", MealSummaryKind::ByWorker },
} };

// The window of one of the three meal reports: the dates of the attendance (today at opening);
// Imprimir runs the report and the window stays open for another run. A summary's rows go through the
// station's work file, which is taken for the run: while another window (a kitchen order) holds it the
// user is told and nothing prints.
class WINASISTENCIA final : public QueryWindow {
    Q_OBJECT
public:
    enum Control { From = FirstControlName, FromCalendar, To, ToCalendar, Print, Leave };

    explicit WINASISTENCIA(const MealReportVariant& variant);

    File<Asistenc> attendance;
    File<Trabajad> workers;

    Long LD_DESDE = 0;
    Long LD_HASTA = 0;

protected:
    void setUp() override;

private:
    static WindowLayout layout(const MealReportVariant& variant);
    void print();

    const MealReportVariant& variant_;
};

} // namespace vlm::concession
