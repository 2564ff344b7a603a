// The printed list of cash accounts, as its preview receives it, on either store.

#include "cash/daily_report.h"
#include "cash/reports/repcja_diario.h"
#include "cash/reports/repcuentas_codigo.h"
#include "dictionary/engine/file.h"
#include "dictionary/globals.h"
#include "dictionary/records/cuentas.h"
#include "dictionary/records/movimien.h"
#include "dictionary/records/repcja01.h"
#include "dictionary/tests/engine_fixture.h"
#include "dictionary/work_file_run.h"
#include "shell/support/report/report_session.h"
#include "shell/support/tests/shown_pages.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vlm::test {
namespace {

using Rows = std::vector<std::vector<std::string>>;

class CashReports : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        nameSharedFiles();
    }

    static void addAccount(const char* code, const char* name, const char* type, const char* state)
    {
        File<Cuentas> accounts;
        ASSERT_TRUE(accounts.open());
        accounts.rec
            = Cuentas { .CODIGO_CUENTA = code, .NOMBRE_CUENTA = name, .TIPO_CUENTA = type, .ESTADO_CUENTA = state };
        ASSERT_TRUE(accounts.add());
    }

    PageDocument pagesOf(ReportJob& job) { return shownPages(job, frame); }

    RecordingFrame frame;
};

TEST_F(CashReports, AccountsAreListedByCodeWhateverTheirTypeOrState)
{
    addAccount("201", "GASTOS DE MOVILIDAD", "EGRESO", "ACTIVA");
    addAccount("100", "CAJA GENERAL", "PRINCIPAL", "ACTIVA");
    addAccount("150", "PRÉSTAMOS AÑO ANTERIOR", "DUAL", "DESACTIVA");

    cash::REPCUENTAS_CODIGO job;
    const PageDocument document = pagesOf(job);

    ASSERT_EQ(document.pageCount(), 1);
    EXPECT_EQ(document.title, "REPORTE DE CUENTAS DE CAJA");
    EXPECT_EQ(document.pages[0].rows(),
        (Rows { { "REPORTE DE CUENTAS DE CAJA" }, { "Codigo", "Nombre Cuenta", "Tipo", "Estado" },
            { "100", "CAJA GENERAL", "PRINCIPAL", "ACTIVA" }, { "150", "PRÉSTAMOS AÑO ANTERIOR", "DUAL", "DESACTIVA" },
            { "201", "GASTOS DE MOVILIDAD", "EGRESO", "ACTIVA" }, { "Página    1" } }));
}

// A movement of box 1 in soles, as the movement form writes it.
void addMovement(StdDate date, const char* account, Real income, Real expense, const char* note)
{
    File<Movimien> movements;
    ASSERT_TRUE(movements.open());
    movements.rec = Movimien { .CODIGO_CAJA = 1,
        .MONEDA = "SOLES",
        .FECHA = date,
        .CODIGO_CUENTA = account,
        .MONTO_INGRESO = income,
        .MONTO_EGRESO = expense,
        .OBSERVACION = note,
        .TIPO_MOVIMIENTO = income > 0 ? "INGRESO" : (expense > 0 ? "EGRESO" : ""),
        .FECHA_PROCESO = date };
    ASSERT_TRUE(movements.add());
}

// The daily report of box 1 in soles for one day, run as its query window runs it.
PageDocument dailyReport(StdDate day, RecordingFrame& frame)
{
    File<Movimien> movements;
    EXPECT_TRUE(movements.open());
    std::vector<RepCja01> rows;
    EXPECT_TRUE(cash::dailyReportRows(movements, { 1, "SOLES", day, day }, rows));
    File<RepCja01> work;
    WorkFileRun run({ &work });
    EXPECT_TRUE(writeWorkRows(run, work, rows));
    cash::REPCJA_DIARIO job({ "CAJA PRINCIPAL", "SOLES", day, day });
    return shownPages(job, frame);
}

// The daily report prints its rows in the order written, each in the band its amounts call for: a
// movement with both amounts 0 prints no line, and the balance after it carries on.
TEST_F(CashReports, TheDailyReportPrintsOpeningMovementsAndClosingInTheirBands)
{
    addAccount("VTA", "VENTAS DEL DÍA", "INGRESO", "ACTIVA");
    const StdDate day = toStdDate(2026, 12, 10);
    addMovement(day - 1, "VTA", 500, 0, "APERTURA");
    addMovement(day, "VTA", 100, 0, "VENTA MOSTRADOR Ñ");
    addMovement(day, "ZZZ", 0, 630.004, "COMPRA DE PAPAS");
    addMovement(day, "VTA", 0, 0, "NADA");

    Gd_CFG_Empresa = "INVERSIONES SAN MARTÍN";
    const PageDocument document = dailyReport(day, frame);
    Gd_CFG_Empresa = "";
    ASSERT_EQ(document.pageCount(), 1);
    EXPECT_EQ(document.pages[0].rows(),
        (Rows { { "INVERSIONES SAN MARTÍN", "Página    1" }, { "REPORTE DIARIO DE CAJA : CAJA PRINCIPAL EN SOLES" },
            { "DESDE : 10/12/2026     HASTA : 10/12/2026" },
            { "FECHA", "CUENTA", "INGRESO", "EGRESO", "SALDO", "OBSERVACION" },
            { "===SALDO ANTERIOR===", "         500.00" },
            { "10/12/2026", "VTA", "VENTAS DEL DÍA", "         100.00", "         600.00", "VENTA MOSTRADOR Ñ" },
            { "10/12/2026", "ZZZ", "", "         630.00", "         -30.00", "COMPRA DE PAPAS" },
            { "===SALDO ACTUAL===", "         100.00", "         630.00", "         -30.00" } }));
}

// Two accounts whose codes differ only in their tenth character, with names of forty characters that differ
// only in their last: each prints under its own code and its whole name.
TEST_F(CashReports, TheDailyReportPrintsAccountCodesAndNamesWhole)
{
    const char* first = "PRÉSTAMOS DEL AÑO ANTERIOR A SOCIOS - 01";
    const char* second = "PRÉSTAMOS DEL AÑO ANTERIOR A SOCIOS - 02";
    addAccount("1041010001", first, "DUAL", "ACTIVA");
    addAccount("1041010002", second, "DUAL", "ACTIVA");
    const StdDate day = toStdDate(2026, 12, 10);
    addMovement(day, "1041010001", 100, 0, "");
    addMovement(day, "1041010002", 0, 40, "");

    const PageDocument document = dailyReport(day, frame);
    ASSERT_EQ(document.pageCount(), 1);
    const Rows rows = document.pages[0].rows();
    EXPECT_EQ(rows.at(5),
        (std::vector<std::string> { "10/12/2026", "1041010001", first, "         100.00", "         100.00", "" }));
    EXPECT_EQ(rows.at(6),
        (std::vector<std::string> { "10/12/2026", "1041010002", second, "          40.00", "          60.00", "" }));
}

} // namespace
} // namespace vlm::test
