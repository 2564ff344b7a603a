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

// The daily report prints its rows in the order written, each in the band its amounts call for: a
// movement with both amounts 0 prints no line, and the balance after it carries on.
TEST_F(CashReports, TheDailyReportPrintsOpeningMovementsAndClosingInTheirBands)
{
    addAccount("VTA", "VENTAS DEL DÍA", "INGRESO", "ACTIVA");
    const StdDate day = toStdDate(2026, 12, 10);
    const auto add = [&](StdDate date, const char* account, Real income, Real expense, const char* note) {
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
    };
    add(day - 1, "VTA", 500, 0, "APERTURA");
    add(day, "VTA", 100, 0, "VENTA MOSTRADOR Ñ");
    add(day, "ZZZ", 0, 630.004, "COMPRA DE PAPAS");
    add(day, "VTA", 0, 0, "NADA");

    File<Movimien> movements;
    ASSERT_TRUE(movements.open());
    std::vector<RepCja01> rows;
    ASSERT_TRUE(cash::dailyReportRows(movements, { 1, "SOLES", day, day }, rows));
    File<RepCja01> work;
    WorkFileRun run({ &work });
    ASSERT_TRUE(writeWorkRows(run, work, rows));

    Gd_CFG_Empresa = "INVERSIONES SAN MARTÍN";
    cash::REPCJA_DIARIO job({ "CAJA PRINCIPAL", "SOLES", day, day });
    const PageDocument document = pagesOf(job);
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

} // namespace
} // namespace vlm::test
