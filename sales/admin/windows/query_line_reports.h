#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "sales/admin/windows/line_list_query.h"

namespace vlm::sales {

// "REPORTE DE VENTAS MENSUALES": the quantities sold of each article of the listed lines, month by month
// over a range inside one calendar year, printed; the window stays open.
class QUERY_ACUMULADO_MENSUAL final : public LineListQuery {
    Q_OBJECT
public:
    static constexpr const char* Caption = "REPORTE DE VENTAS MENSUALES";
    QUERY_ACUMULADO_MENSUAL();

protected:
    void run() override;
};

// "REPORTE DE AVANCE DE LINEAS": how far each article of the listed lines has sold towards its
// objective over the range, printed; the window stays open.
class QUERY_AVANCE_LINEAS final : public LineListQuery {
    Q_OBJECT
public:
    static constexpr const char* Caption = "REPORTE DE AVANCE DE LINEAS";
    QUERY_AVANCE_LINEAS();

protected:
    void run() override;
};

} // namespace vlm::sales
