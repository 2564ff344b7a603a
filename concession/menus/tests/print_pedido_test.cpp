// One extra kitchen order printed, on either store: each label beside its own value, the lines by
// product line and article with their names, and what prints when lines or the order are missing.

#include "concession/menus/reports/print_pedido.h"
#include "dictionary/engine/file.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/cabped.h"
#include "dictionary/records/detped.h"
#include "dictionary/records/unidades.h"
#include "dictionary/tests/engine_fixture.h"
#include "shell/support/report/report_session.h"
#include "shell/support/tests/shown_pages.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vlm::test {
namespace {

using Rows = std::vector<std::vector<std::string>>;

template <class R> void store(const R& record)
{
    File<R> file;
    ASSERT_TRUE(file.open());
    file.rec = record;
    ASSERT_TRUE(file.add());
}

class PrintPedido : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        nameSharedFiles();
        store(Articulo { .LINCOD = "ABA", .ARTCOD = 12, .ARTNOM = "ARROZ AÑEJO", .UNDCOD = 1 });
        store(Articulo { .LINCOD = "ABA", .ARTCOD = 3, .ARTNOM = "AZÚCAR RUBIA", .UNDCOD = 1 });
        store(Articulo { .LINCOD = "CAR", .ARTCOD = 7, .ARTNOM = "POLLO ＥＮＴＥＲＯ", .UNDCOD = 2 });
        store(Unidades { .UNDCOD = 1, .UNDNOM = "KILOGRAMO", .UNDABR = "KG" });
        store(Unidades { .UNDCOD = 2, .UNDNOM = "UNIDAD", .UNDABR = "UND" });
    }

    PageDocument pagesOf(Long order)
    {
        concession::PrintPedidoJob job(order);
        return shownPages(job, frame);
    }

    RecordingFrame frame;
};

TEST_F(PrintPedido, EachLabelStandsBesideItsOwnValueAndLinesRunByLineAndArticle)
{
    store(CabPed { .PEDIDO = 41,
        .FECHA = toStdDate(2026, 12, 15),
        .HORA = toStdTime(6, 30, 5),
        .PERSONA = "SUPERVISOR",
        .Observacion = "ENTREGAR ANTES DEL ALMUERZO" });
    store(CabPed { .PEDIDO = 42, .FECHA = toStdDate(2026, 12, 15) });
    // Stored out of order; two lines of one article both print; a negative quantity prints as typed;
    // an article and a unit no longer stored print blank names.
    store(DetPed { .PEDIDO = 41, .LINCOD = "CAR", .ARTCOD = 7, .CANTID = 2.5, .UNDCOD = 2 });
    store(DetPed { .PEDIDO = 41, .LINCOD = "ABA", .ARTCOD = 12, .CANTID = 10.125, .UNDCOD = 1 });
    store(DetPed { .PEDIDO = 41, .LINCOD = "ABA", .ARTCOD = 3, .CANTID = -1, .UNDCOD = 1 });
    store(DetPed { .PEDIDO = 41, .LINCOD = "ABA", .ARTCOD = 12, .CANTID = 0.00001, .UNDCOD = 9 });
    store(DetPed { .PEDIDO = 41, .LINCOD = "ZZZ", .ARTCOD = 99, .CANTID = 1, .UNDCOD = 1 });
    store(DetPed { .PEDIDO = 42, .LINCOD = "ABA", .ARTCOD = 3, .CANTID = 5, .UNDCOD = 1 });

    const PageDocument document = pagesOf(41);
    ASSERT_EQ(document.pageCount(), 1);
    EXPECT_EQ(document.pages[0].rows(),
        (Rows { { "PAGINA :   1" }, { "FECHA :", "15/12/2026", "HORA :", "06:30:05", "PERSONA :", "SUPERVISOR" },
            { "COD", "D E S C R I P C I O N", "CANTIDAD", "UNIDAD" }, { "PEDIDO #", "000041" },
            { "0003", "AZÚCAR RUBIA", "        -1.00000", "KG" }, { "0012", "ARROZ AÑEJO", "        10.12500", "KG" },
            { "0012", "ARROZ AÑEJO", "         0.00001", "" },
            { "0007", "POLLO ＥＮＴＥＲＯ", "         2.50000", "UND" }, { "0099", "", "         1.00000", "KG" },
            { "OBSERVACION :", "ENTREGAR ANTES DEL ALMUERZO" } }));
}

// An order whose lines were all deleted still prints what it records; one deleted since it was
// highlighted, or none at all, shows no preview.
TEST_F(PrintPedido, AnOrderWithoutLinesPrintsItsHeaderAndAMissingOrderNothing)
{
    store(CabPed { .PEDIDO = 5, .FECHA = toStdDate(2026, 1, 2), .HORA = 0, .PERSONA = "ANA" });
    const PageDocument document = pagesOf(5);
    ASSERT_EQ(document.pageCount(), 1);
    EXPECT_EQ(document.pages[0].rows(),
        (Rows { { "PAGINA :   1" }, { "FECHA :", "02/01/2026", "HORA :", "", "PERSONA :", "ANA" },
            { "COD", "D E S C R I P C I O N", "CANTIDAD", "UNIDAD" }, { "PEDIDO #", "000005" },
            { "OBSERVACION :", "" } }));

    for (Long missing : { 6, 0 }) {
        concession::PrintPedidoJob job(missing);
        ScriptedKit kit;
        runReport(job, frame, kit);
        EXPECT_TRUE(kit.displayed.empty()) << missing;
    }
}

} // namespace
} // namespace vlm::test
