// The printed list of cash accounts, as its preview receives it, on either store.

#include "cash/reports/repcuentas_codigo.h"
#include "dictionary/engine/file.h"
#include "dictionary/records/cuentas.h"
#include "dictionary/tests/engine_fixture.h"
#include "shell/support/report/report_session.h"
#include "shell/support/tests/report_test_support.h"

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
        accounts.rec = Cuentas { .CODIGO_CUENTA = code, .NOMBRE_CUENTA = name, .TIPO_CUENTA = type,
            .ESTADO_CUENTA = state };
        ASSERT_TRUE(accounts.add());
    }

    PageDocument pagesOf(ReportJob& job)
    {
        ScriptedKit kit;
        EXPECT_EQ(runReport(job, frame, kit), 1);
        EXPECT_TRUE(frame.warnings.empty());
        return kit.displayed.empty() ? PageDocument {} : std::move(kit.displayed.front());
    }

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
            { "100", "CAJA GENERAL", "PRINCIPAL", "ACTIVA" },
            { "150", "PRÉSTAMOS AÑO ANTERIOR", "DUAL", "DESACTIVA" },
            { "201", "GASTOS DE MOVILIDAD", "EGRESO", "ACTIVA" }, { "Página    1" } }));
}

} // namespace
} // namespace vlm::test
