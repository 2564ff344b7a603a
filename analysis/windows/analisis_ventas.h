#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "analysis/weekly_sales.h"
#include "dictionary/records/vendedor.h"
#include "shell/support/query/query_window.h"

namespace vlm::analysis {

// "ANALISIS DE VENTAS": a salesman (0: all of them), a year and a month; IMPRIMIR leaves the weeks of
// that month, the month before and the same month a year before in the station's Kardex work file for
// this run and prints them, and the window stays open for the next run.
class ANALISIS_VENTAS final : public QueryWindow {
    Q_OBJECT
public:
    enum Control { SalesmanEntry = FirstControlName, PickSalesman, SalesmanName, Year, Month, Print, Leave };
    static constexpr const char* Caption = "ANALISIS DE VENTAS";

    ANALISIS_VENTAS();

    // The choices of the next IMPRIMIR, as the window holds them now.
    WeeklySalesChoice choice() const;

    Long LD_VENCOD = 0;
    String<40> LD_VENNOM;
    Long LD_FECHA = 0; // the year
    Long LD_MES = 0;
    Long Gd_Almacen = 0; // the window's own copies, left in the process-wide values at each run
    String<10> Gd_Tipo_Transaccion;
    Long Gd_Transaccion = 0;

protected:
    void setUp() override;

private:
    static WindowLayout layout();
    void print();
    std::string salesmanName();

    File<Vendedor> VEN;
};

} // namespace vlm::analysis
