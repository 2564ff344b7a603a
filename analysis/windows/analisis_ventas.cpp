/*
 * Asks for a salesman, a year and a month and prints the weekly sales analysis for them. setUp
 * gives the starting values, the bound fields hold what the user enters, and choice() gathers them
 * when print() runs. print() checks the choice, collects the rows into a work file and passes that
 * to the report with a heading.
 */
#include "analysis/windows/analisis_ventas.h"

#include "analysis/reports/repanalisis_ventas.h"
#include "analysis/windows/access_only_rights.h"
#include "dictionary/globals.h"
#include "dictionary/records/kardex.h"

namespace vlm::analysis {

ANALISIS_VENTAS::ANALISIS_VENTAS()
    : QueryWindow("ANALISIS_VENTAS", layout())
{
    setRights("Analisis_Ventas", accessOnlyRights());
    showRunProgress();
    useFile(VEN);
    bindings().addLocal("LD_VENCOD", LD_VENCOD);
    bindings().addLocal("LD_VENNOM", LD_VENNOM);
    bindings().addLocal("LD_FECHA", LD_FECHA);
    bindings().addLocal("LD_MES", LD_MES);
    handBack(Gd_Almacen, vlm::Gd_Almacen);
    handBack(Gd_Tipo_Transaccion, vlm::Gd_Tipo_Transaccion);
    handBack(Gd_Transaccion, vlm::Gd_Transaccion);
    lookUp(PickSalesman,
        CodeEntry<Vendedor, Long> {
            VEN, "KeyVenCod", &Vendedor::VENCOD, "BROWSEVENDEDOR", SalesmanEntry, SalesmanName },
        LD_VENCOD, LD_VENNOM, [](const Vendedor& found) { return String<40>(found.VENNOM.view()); });
    whenPressed(Print, [this] { print(); });
    whenPressed(Leave, [this] { procedureReturn(); });
}

// Every opening starts on this month for every salesman, under the firm's sales transaction.
void ANALISIS_VENTAS::setUp()
{
    const auto now = fromStdDate(today());
    LD_VENCOD = 0;
    LD_VENNOM = "";
    LD_FECHA = static_cast<int>(now.year());
    LD_MES = static_cast<Long>(static_cast<unsigned>(now.month()));
    Gd_Almacen = Gd_CFG_Almacen;
    Gd_Tipo_Transaccion = "SALIDA";
    Gd_Transaccion = Gd_CFG_Venta;
}

WeeklySalesChoice ANALISIS_VENTAS::choice() const
{
    // The values follow the field order of WeeklySalesChoice; all are Long, so two swapped ones
    // would still compile. The progress stays null until print() sets it.
    return { LD_FECHA, LD_MES, LD_VENCOD, Gd_Transaccion };
}

// The heading names the salesman the run reads (D51): the name of the code as it stands now.
std::string ANALISIS_VENTAS::salesmanName()
{
    // Codes below 1 stand for every salesman, and the empty name makes the report's heading read G
    // E N E R A L.
    if (LD_VENCOD < 1)
        return {};
    VEN.clear();
    VEN.rec.VENCOD = LD_VENCOD;
    // A code that is not found gives an empty name too.
    return VEN.get("KeyVenCod") ? String<40>(VEN.rec.VENNOM.view()).str() : std::string();
}

void ANALISIS_VENTAS::print()
{
    if (!startRun())
        return;
    WeeklySalesChoice chosen = choice();
    if (const std::string refused = weeklyChoiceRefusal(chosen); !refused.empty()) {
        tell(Caption, refused);
        // The year is tested first here as in weeklyChoiceRefusal, so the focus lands on the entry
        // the message speaks of: year 1999 with month 13 goes to Year.
        control(chosen.year < FirstAnalysedYear || chosen.year > LastAnalysedYear ? Year : Month)->setFocus();
        return;
    }
    chosen.progress = runProgress();
    File<Kardex> work;
    printFromWorkFiles(
        { &work },
        [&](WorkFileRun& run) {
            std::vector<Kardex> rows;
            // A failed or stopped collection is returned before writeWorkRows, so no partial rows
            // go into the work file.
            if (Status collected = collectWeeklySales(chosen, rows); !collected)
                return collected;
            return writeWorkRows(run, work, rows);
        },
        "REPANALISIS_VENTAS", { Request::None, WeeklyHeading { salesmanName(), today() } }, Caption);
}

WindowLayout ANALISIS_VENTAS::layout()
{
    // The year's spin limits are the same constants weeklyChoiceRefusal tests; the month's 1 and
    // 12 are written out in both places and must be changed together.
    return { .kind = WindowKind::Child,
        .title = Caption,
        .controls = {
            prompt("VENDEDOR :"),
            entry("LD_VENCOD", "@P###P").named(SalesmanEntry).withTip("Vendedor que realizo las ventas a procesar"),
            button("...").named(PickSalesman),
            entry("LD_VENNOM", "@S40").named(SalesmanName).asReadOnly(),
            prompt(QStringLiteral("AÑO :")),
            spin("LD_FECHA", FirstAnalysedYear, LastAnalysedYear)
                .named(Year)
                .withTip(QStringLiteral("Año de las ventas a procesar")),
            prompt("MES :"),
            spin("LD_MES", 1, 12).named(Month).withTip("Mes de las ventas a procesar"),
            button("IMPRIMIR").named(Print).asDefault(),
            button("SALIR").named(Leave).asCancel(),
        } };
}

} // namespace vlm::analysis
