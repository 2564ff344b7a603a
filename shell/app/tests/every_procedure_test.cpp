// Every procedure the menu starts, opened as the menu opens it: with its own title, and only with its
// right, refused naming the right and the window.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QMdiSubWindow>
// clang-format on

#include "concession/attendance/personnel_import.h"
#include "dictionary/dbase/dbf_file.h"
#include "dictionary/records/torval.h"
#include "shell/app/libraries.h"
#include "shell/app/menu_table.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/report/report_procedure.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/window_test_bench.h"

#include <map>
#include <set>

// A namespace of its own: the window tests of this folder are compiled together.
namespace every_procedure_cases {

using namespace vlm;
using namespace vlm::test;

namespace {

// What each procedure the menu starts asks for and shows: its right name (blank: it asks for none) and
// the title of its window.
struct Opening {
    // Compared character for character with what the procedure's own `rights().rightName()`
    // returns. It need not resemble the procedure's name: `CUENTAS_PAGAR` asks for
    // `BrowseCCtaCte`, and `CARGA_BROWSEDOLAR` for `BrowseDolar`. A blank also ends the test of
    // that row before its refusal part.
    const char* right;
    // The whole title, compared exactly, capitals and spaces included. It may be empty, as for
    // `ACERCA_DE`, and then the refusal is not searched for it. Titles need not be unique: both
    // queries of stock by warehouse show `CONSULTA EXISTENCIAS POR ALMACEN`, so a title cannot
    // serve to find a row.
    const char* title;
};

// Keyed by the procedure name exactly as the menu table spells it. The map keeps one row per key,
// and a second row with the same key is dropped without any error, so look for an existing row
// before adding one. A missing row need not be written by hand: the opening test fails with the
// line to paste here.
const std::map<std::string, Opening> openings = {
    { "ACERCA_DE", { "Acerca_de", "" } },
    { "ANALISIS_VENTAS", { "Analisis_Ventas", "ANALISIS DE VENTAS" } },
    { "ASISTENCIA_FECHA", { "Asistencia_Fecha", "ASISTENCIA POR FECHA" } },
    { "ASISTENCIA_TRABAJADOR", { "Asistencia_Trabajador", "ASISTENCIA POR TRABAJADOR" } },
    { "BORRAR_COMPRAS", { "Borrar_Compras", "BORRAR COMPRAS TEMPORALES" } },
    { "BROWSEALMACEN", { "BrowseAlmacen", "ALMACENES" } },
    { "BROWSEARTICULO", { "BrowseArticulo", "ARTICULOS" } },
    { "BROWSEARTICULO_GENERAL", { "BrowseArticulo_General", "CONSULTAR ARTICULOS" } },
    { "BROWSEBOLETAS", { "BrowseBoletas", "BOLETAS DE VENTA" } },
    { "BROWSECABPED", { "BrowseCabPed", "CONSULTA DE PEDIDOS" } },
    { "BROWSECAJA", { "BrowseCaja", "Consulta Caja" } },
    { "BROWSECATALOGO", { "BrowseCatalogo", "CONSULTA CATALOGO GENERAL" } },
    { "BROWSECHEQUE", { "BrowseCheque", "CONSULTA DE CHEQUES" } },
    { "BROWSECLIENTE", { "BrowseCliente", "CONSULTA DE CLIENTES" } },
    { "BROWSECOMPONEN", { "BrowseComponen", "CONSULTAR COMPONENTES" } },
    { "BROWSECOMPRAS", { "BrowseCompras", "INGRESO DE COMPRAS" } },
    { "BROWSECONCEPTO", { "BrowseConcepto", "CONSULTA DE CONCEPTOS DEL CHEQUE" } },
    { "BROWSECONCESIO", { "BrowseConcesio", "CONSULTAR CONCESIONARIOS" } },
    { "BROWSECONFIG", { "BrowseConfig", "CONFIGURACION DEL SISTEMA" } },
    { "BROWSECUENTAS", { "BrowseCuentas", "Consulta Cuentas de Caja" } },
    { "BROWSEDOCUMENT", { "BrowseDocument", "DOCUMENTOS" } },
    { "BROWSEFACTURAS", { "BrowseFacturas", "FACTURAS" } },
    { "BROWSEGRUPECON", { "BrowseGrupEcon", "GRUPOS ECONOMICOS" } },
    { "BROWSEGUIAS", { "BrowseGuias", "GUIAS DE REMISION" } },
    { "BROWSEINGRESOS", { "BrowseIngresos", "INGRESOS AL ALMACEN" } },
    { "BROWSEKRDEXRES", { "BrowseKrdexRes", "CONSULTA EXISTENCIAS GENERAL" } },
    { "BROWSELINEA", { "BrowseLinea", "LINEAS" } },
    { "BROWSEMENU", { "BrowseMenu", "CONSULTAR MENUS" } },
    { "BROWSEMONEDA", { "BrowseMoneda", "MONEDAS" } },
    { "BROWSEMOVIMIEN", { "BrowseMovimien", "Consulta Movimientos de Caja" } },
    { "BROWSENC_ITEMS", { "BrowseNC_Items", "NOTAS DE CREDITO - ITEMS" } },
    { "BROWSENC_TEXTO", { "BrowseNC_Texto", "NOTAS DE CREDITO - TEXTO" } },
    { "BROWSEND", { "BrowseND", "NOTAS DE DEBITO - TEXTO" } },
    { "BROWSEORIGEN_SISCONT", { "BrowseOrigen_SisCont", "Browse the MDH_TO File" } },
    { "BROWSEOTRASCOMPRAS", { "BrowseOtrasCompras", "INGRESO DE OTRAS COMPRAS" } },
    { "BROWSEOTRAS_VENTAS", { "BrowseOtras_Ventas", "INGRESO DE OTRAS VENTAS" } },
    { "BROWSEPRECIOS", { "BrowsePrecios", "CONSULTA LISTA DE PRECIOS" } },
    { "BROWSEPREPARAC", { "BrowsePreparac", "CONSULTAR PREPARACIONES" } },
    { "BROWSEPROVEEDOR", { "BrowseProveedor", "CONSULTA DE PROVEEDORES" } },
    { "BROWSESALIDAS", { "BrowseSalidas", "SALIDAS DEL ALMACEN" } },
    { "BROWSETC_SISCONT", { "BrowseTC_SisCont", "Browse the MDH_TC File" } },
    { "BROWSETIPOCOMP", { "BrowseTipoCompra", "Consulta Tipos de Compra" } },
    { "BROWSETIPOVTAS", { "BrowseTipoVtas", "Consulta Tipos de Venta" } },
    { "BROWSETRABAJAD", { "BrowseTrabajad", "CONSULTAR TRABAJADORES" } },
    { "BROWSETRANSAC", { "BrowseTransac", "TRANSACCIONES" } },
    { "BROWSEUNIDADES", { "BrowseUnidades", "UNIDADES DE MEDIDA" } },
    { "BROWSEVENCLIEN", { "BrowseVenClien", "CONSULTA VENDEDOR / CLIENTES" } },
    { "BROWSEVENDEDOR", { "BrowseVendedor", "Consulta Vendedores" } },
    { "BROWSEZONA", { "BrowseZona", "ZONAS" } },
    { "CAMBIAR_CTACTE_SALDOS", { "Cambiar_CtaCte_Saldos", "PROCESO DE ACTUALIZACION DE SALDOS EN LAS CTAS CTES" } },
    { "CAMBIAR_LINEAS", { "Cambiar_Lineas", "PROCESO DE ACTUALIZACION DE LINEAS" } },
    { "CAMBIAR_PRECIOS", { "Cambiar_Precios", "PROCESO DE ACTUALIZACION DE LA LISTA DE PRECIOS" } },
    { "CARGA_BROWSEDOLAR", { "BrowseDolar", "Consulta del Dolar" } },
    { "CERRAR_DOCUMENTOS", { "Cerrar_Documentos", "CERRAR DOCUMENTOS" } },
    { "CONSULTACABMOV", { "ConsultaCabMov", "CABMOV" } },
    { "CONSULTACTACTE", { "ConsultaCtaCte", "CTACTE" } },
    { "CONSULTAR_BOLETAS", { "Consultar_Boletas", "CONSULTAR BOLETA DE VENTA" } },
    { "CONSULTAR_FACTURAS", { "Consultar_Facturas", "CONSULTAR FACTURA" } },
    { "CONSULTAR_GUIAS", { "Consultar_Guias", "CONSULTAR GUIA DE REMISION" } },
    { "CONSULTA_CATALOGO_PROVEEDOR", { "Consulta_Catalogo_Proveedor", "CONSULTA CATALOGO POR PROVEEDOR" } },
    { "CONSULTA_EXISTENCIAS_ALMACEN", { "Consulta_Existencias_Almacen", "CONSULTA EXISTENCIAS POR ALMACEN" } },
    { "CONSULTA_EXISTENCIAS_ALMACEN_VALOR",
        { "Consulta_Existencias_Almacen_Valor", "CONSULTA EXISTENCIAS POR ALMACEN" } },
    { "COSTO_VENTAS", { "Costo_Ventas", "MOSTRAR COSTO DE VENTAS, EJECUTARLO EN PC" } },
    { "CUENTAS_COBRAR", { "BrowseCCtaCte_Vtas", "CONSULTA DE CUENTAS POR COBRAR" } },
    { "CUENTAS_PAGAR", { "BrowseCCtaCte", "CONSULTA DE CUENTAS POR PAGAR" } },
    { "EXPORTAR_PRECIOS_COMPRA", { "Exportar_Precios_Compra", "EXPORTAR LISTA DE PRECIOS CON SU ULTIMA COMPRA" } },
    { "FACTURAR_GUIAS", { "", "Facturar Guias" } },
    { "HABILITAR_DOCUMENTOS", { "Habilitar_Documentos", "HABILITAR DOCUMENTOS PARA SER MODIFICADOS" } },
    { "LIBERAR_PROFIT", { "Liberar_Profit", "LIBERAR EXPORTACION AL PROFIT INTERRUMPIDA" } },
    { "PROCESAR_ASISTENCIA", { "Procesar_Asistencia", "PROCESAR ASISTENCIA" } },
    { "QUERY_ACUMULADO_MENSUAL", { "Query_Acumulado_Mensual", "REPORTE DE VENTAS MENSUALES" } },
    { "QUERY_ALMACEN", { "Query_Almacen", "REPORTES DE ALMACEN" } },
    { "QUERY_AVANCE_LINEAS", { "Query_Avance_Lineas", "REPORTE DE AVANCE DE LINEAS" } },
    { "QUERY_COMPRAS_ACUMULADAS", { "Query_Compras_Acumuladas", "COMPRAS MENSUALES" } },
    { "QUERY_CUADRO_COMPRAS", { "Query_Cuadro_Compras", "VENTAS MENSUALES CON ULTIMO PRECIO DE COMPRA" } },
    { "QUERY_NC", { "Query_NC", "REPORTE DE NOTAS DE CREDITO" } },
    { "QUERY_REGULARIZACION", { "Query_Regularizacion", "REPORTE PARA REGULARIZAR DOCUMENTOS" } },
    { "QUERY_ULTIMACOMPRA", { "Query_UltimaCompra", "REPORTE DE SALIDAS CON ULTIMO PRECIO DE COMPRA" } },
    { "QUERY_ULTIMAS_VENTAS", { "Query_Ultimas_Ventas", "EXPORTAR ULTIMAS VENTAS" } },
    { "QUERY_UTILIDAD", { "Query_Utilidad", "REPORTE DE UTILIDADES POR VENTAS" } },
    { "QUERY_VENTAS", { "Query_Ventas", "REPORTES DE VENTAS" } },
    { "QUERY_VENTASCOMPRAS", { "Query_VentasCompras", "REPORTES DE VENTAS MENOS SU COMPRA" } },
    { "QUERY_VENTAS_CLIENTE", { "Query_Ventas_Cliente", "EXPORTAR VENTAS MENSUALES POR CLIENTE" } },
    { "RECONSTRUIR_CATALOGO", { "Reconstruir_Catalogo", "RECONSTRUIR CATALOGO" } },
    { "RECONSTRUIR_SALDOS", { "Reconstruir_Saldos", "RECONSTRUIR SALDOS ACTUALES" } },
    { "REPCUENTAS_COBRAR", { "Query_CtaCte_Vtas", "REPORTES DE CUENTAS POR COBRAR - VENCIMIENTO" } },
    { "REPCUENTAS_COBRAR_EMISION", { "Query_CtaCte_Vtas_Emision", "REPORTES DE CUENTAS POR COBRAR - EMISION" } },
    { "REPCUENTAS_COBRAR_NORMAL", { "Query_CtaCte_Vtas_Normal", "REPORTES DE CUENTAS POR COBRAR" } },
    { "REPCUENTAS_PAGAR", { "Query_CtaCte", "REPORTES DE CUENTAS POR PAGAR" } },
    { "SALDOS_NEGATIVOS", { "Saldos_Negativos", "SALDOS NEGATIVOS" } },
    { "SUBIR_TRABAJADORES", { "Subir_Trabajadores", "SUBIR TRABAJADORES" } },
    { "WINASISTENCIA_FECHA_TIPO", { "WinAsistencia_Fecha_Tipo", "REPORTE DE ASISTENCIA X FECHA X TIPO" } },
    { "WINASISTENCIA_TRABAJADOR_DETALLADO",
        { "WinAsistencia_Trabajador_Detallado", "REPORTE DE ASISTENCIAS X TRABAJADOR DETALLADO" } },
    { "WINASISTENCIA_TRABAJADOR_RESUMIDO",
        { "WinAsistencia_Trabajador_Resumido", "REPORTE DE ASISTENCIA X TRABAJADOR RESUMIDO" } },
    { "WINCARTERA", { "WinCartera", "REPORTE DE CHEQUES EN CARTERA" } },
    { "WINCHEQUES", { "WinCheques", "REPORTE DE CHEQUES POR PAGAR" } },
    { "WINCHEQUES_BANCO", { "WinCheques_Banco", "REPORTE DE CHEQUES POR BANCO PARA PAGAR" } },
    { "WINCOBRANZAS", { "WinCobranzas", "REPORTE DE COBRANZAS" } },
    { "WINCOMISIONES", { "WinComisiones", "REP DE COMISIONES" } },
    { "WINCOSTOS", { "WinCostos", "INICIALIZAR PRECIOS DE COMPRA" } },
    { "WINDISPONIBILIDAD", { "WinDisponibilidad", "REPORTE DE DISPONIBILIDAD" } },
    { "WINEXPORTAR_CAJA", { "WinExportar_Caja", "EXPORTAR CAJA A EXCEL" } },
    { "WINEXPORTAR_CLIENTES", { "WinExportar_Clientes", "EXPORTAR CLIENTES" } },
    { "WINEXPORTAR_COMPRAS", { "WinExportar_Compras", "EXPORTAR COMPRAS A EXCEL" } },
    { "WINEXPORTAR_COMPRAS_REAL", { "WinExportar_Compras_Real", "EXPORTAR COMPRAS REAL A EXCEL" } },
    { "WINEXPORTAR_SALDOS", { "WinExportar_Saldos", "EXPORTAR SALDOS A EXCEL" } },
    { "WINEXPORTAR_VENTAS", { "WinExportar_Ventas", "EXPORTAR VENTAS A EXCEL" } },
    { "WINGENERA_CTACTE", { "WinGenera_CtaCte", "GENERA CTAS CTES - COMPRAS" } },
    { "WINGENERA_CTACTE_VTAS", { "WinGenera_CtaCte_Vtas", "GENERA CTAS CTES - VENTAS" } },
    { "WINKARDEX_VALORIZADO", { "WinKardex_Valorizado", "KARDEX VALORIZADO" } },
    { "WINMENUS", { "WinMenus", "REPORTE DE MENUS POR RACION" } },
    { "WINMENUS_RESUMIDO", { "WinMenus_Resumido", "REPORTE DE MENUS RESUMIDO" } },
    { "WINMENUS_TOTALIZADO", { "WinMenus_Totalizado", "REPORTE DE MENUS TOTALIZADO" } },
    { "WINMENUS_VALORIZADO", { "WinMenus_Vamorizado", "REPORTE DE MENUS VALORIZADO" } },
    { "WINMOVIMIENTO_DIARIO", { "WinMovimiento_Diario", "MOVIMIENTO DIARIO" } },
    { "WINMOV_ARTICULO", { "WinMov_Articulo", "MOVIMIENTOS DEL ARTICULO" } },
    { "WINPAGOCOMISIONES", { "WinPagoComisiones", "PAGO DE COMISIONES" } },
    { "WINPAGOS", { "WinPagos", "REPORTE DE PAGOS" } },
    { "WINPEDIDO", { "WinPedido", "PEDIDO DE COCINA PARA MENUS TOTAL" } },
    { "WINPEDIDO_MENUS", { "WinPedido_Menus", "PEDIDO DE COCINA PARA MENUS POR MENUS" } },
    { "WINPEDIDO_VALORIZADO", { "WinPedido_Valorizado", "PEDIDO DE COCINA PARA MENUS TOTAL VALORIZADO" } },
    { "WINPEDIDO_VALORIZADO_CONCESIONARIO",
        { "WinPedido_Valorizado_Concesionario", "PEDIDO DE COCINA PARA MENUS TOTAL VALORIZADO X CONCESIONARIO" } },
    { "WINPRECIOS_COMPRA", { "WinPrecios_Compra", "REPORTE DE PRECIOS DE COMPRA" } },
    { "WINREG_COMPRAS", { "WinReg_Compras", "REGISTRO DE COMPRAS" } },
    { "WINREG_VENTAS", { "WinReg_Ventas", "REGISTRO DE VENTAS" } },
    { "WINREPCJA_DIARIO", { "WinRepCja_Diario", "Reporte Diario de Caja" } },
    { "WINSISCONT_COBRANZAS", { "WinSisCont_Cobranzas", "EXPORTAR COBRANZAS AL SISCONT" } },
    { "WINSISCONT_COMPRAS", { "WinSisCont_Compras", "EXPORTAR COMPRAS AL SISCONT" } },
    { "WINSISCONT_PAGOS", { "WinSisCont_Pagos", "EXPORTAR PAGOS AL SISCONT" } },
    { "WINSISCONT_VTASNC", { "WinSisCont_VtasNC", "EXPORTAR VENTAS Y NOTAS DE CREDITO AL SISCONT" } },
    { "WINTOMA_INVENTARIO", { "WinToma_Inventario", "REPORTE PARA LA TOMA DEL INVENTARIO GENERAL" } },
    { "WINTOMA_INVENTARIO_DIARIO", { "WinToma_Inventario_Diario", "REPORTE PARA LA TOMA DEL INVENTARIO DIARIO" } },
    { "WINVENTAS_PROFIT", { "WinVentas_Profit", "EXPORTAR VENTAS AL PROFIT" } },
};

// Every procedure the menu starts that opens a window: a list printed straight from the menu opens none.
std::vector<std::string> startedByTheMenu()
{
    std::vector<std::string> out;
    // The action is tested first, so only entries that start a procedure are made. Each is made
    // just to learn its type and is gone once the condition has been evaluated. A name the
    // registry cannot make gives a null pointer, which the cast leaves null, so the name stays in
    // the list and its own row later fails as not registered instead of vanishing here.
    for (const MenuProcedure& item : menuProcedures(mainMenu()))
        if (item.action == MenuAction::Start
            && !dynamic_cast<ReportProcedure*>(ProcedureRegistry::instance().make(item.procedure).get()))
            out.push_back(item.procedure);
    return out;
}

} // namespace

// Qt Test calls the private slots: `initTestCase` once, then `init` and `cleanup` around every
// test function and around every row of a function that has rows. Each procedure is thus opened on
// a bench set up for it alone. `QObject` has to stay the first base, as moc requires. The bench
// supplies the ways to start a procedure and the `rights_` and `warnings_` the checks read.
class EveryProcedureTest : public QObject, public WindowTestBench {
    Q_OBJECT
private slots:
    // Has to come before anything that makes a procedure. Qt Test runs this slot ahead of the
    // functions that supply rows, and those already call the registry through `startedByTheMenu`.
    void initTestCase() { registerAllLibraries(ProcedureRegistry::instance()); }
    void init()
    {
        // Opened again for every row, because a row ends with its right taken away and one refusal
        // counted. The check that there was exactly one refusal holds only if the count starts
        // from zero here.
        openBench();
        makeAccountingTables();
        // The personnel file the workers are brought from, with nobody in it.
        std::filesystem::create_directories(hostPath(concession::personnelFileName()).parent_path());
        // An empty vector still leaves a file on disk, with the fields of `TORVAL_file` and no
        // records, so the personnel file exists when a window looks for it. Its folder is created
        // just before, since writing a file does not create the folder it goes in. If the writing
        // fails, `init` returns here and Qt Test does not run the test function, so the recorder
        // not yet made is never read.
        QVERIFY(
            DbfFile<TORVAL>::writeAll(hostPath(concession::personnelFileName()), TORVAL_file, std::vector<TORVAL> {}));
        // A new recorder for each row, so that the texts quoted when a window fails to open belong
        // to that procedure and not to an earlier one.
        questions_ = std::make_unique<QuestionRecorder>();
        recordCalls();
    }
    void cleanup()
    {
        // Taken down in the reverse order of `init`: the recorder was made on an open bench and
        // goes before the bench closes.
        questions_.reset();
        closeBench();
    }

    void everyProcedureTheMenuStartsIsListedHere();
    void eachOpensWithItsTitleOnlyWithItsRight_data();
    void eachOpensWithItsTitleOnlyWithItsRight();

private:
    // Held from `init` to `cleanup` and null outside them, so only the test functions may read it.
    std::unique_ptr<QuestionRecorder> questions_;
};

// A procedure added to the menu gets its row here, so that it is opened too.
void EveryProcedureTest::everyProcedureTheMenuStartsIsListedHere()
{
    // Compared as sets, so order and repeats do not matter, and the comparison works both ways: it
    // fails for a procedure the menu starts without a row, and also for a row whose procedure the
    // menu no longer starts. The second case is caught only here, since the opening test goes
    // through the menu and never visits such a row.
    std::set<std::string> listed;
    for (const auto& [name, opening] : openings)
        listed.insert(name);
    const std::vector<std::string> started = startedByTheMenu();
    QCOMPARE(std::set<std::string>(started.begin(), started.end()), listed);
}

// Qt Test pairs this with the test function by the `_data` ending of its name. With one row per
// procedure, a window that fails does not keep the ones after it from being opened.
void EveryProcedureTest::eachOpensWithItsTitleOnlyWithItsRight_data()
{
    // The column's name and type must match the `QFETCH` that reads it.
    QTest::addColumn<QString>("procedure");
    // The rows come from the menu and not from `openings`, so a procedure still missing there is
    // opened all the same and its failure can show the right and title it really has. The
    // procedure's name is also the row's tag, by which Qt Test can run that one alone.
    for (const std::string& name : startedByTheMenu())
        QTest::newRow(name.c_str()) << QString::fromStdString(name);
}

// Runs in two halves on the same bench: the procedure is started with its right granted and its
// right name and title are compared, then the right is taken away and the same start must be
// refused.
void EveryProcedureTest::eachOpensWithItsTitleOnlyWithItsRight()
{
    QFETCH(QString, procedure);
    const std::string name = procedure.toStdString();
    // This instance serves only to read the right name. The window under test is the one
    // `startGranted` returns.
    const auto made = ProcedureRegistry::instance().make(name);
    QVERIFY2(made, "not registered");
    const std::string right = made->rights().rightName();
    Procedure* window = startGranted(name);
    // When no window came, the failure quotes the first thing the program said, looking first at
    // what was told, then at what was asked, then at the warnings, as this is usually the reason
    // it did not open.
    QVERIFY2(window,
        !questions_->told.empty()        ? questions_->told.front().text.c_str()
            : !questions_->asked.empty() ? questions_->asked.front().text.c_str()
            : !warnings_->shown.empty()  ? warnings_->shown.front().text.c_str()
                                         : "did not open");
    // Read while the window is open and kept, because the refusal is checked against it after the
    // window has closed.
    const QString title = window->hostWindow()->windowTitle();
    const auto expected = openings.find(name);
    // Must stand before the comparisons, which read through `expected`. The message is the missing
    // row in the form the table uses, filled with what was found, for instance `{ "BROWSEZONA", {
    // "BrowseZona", "ZONAS" } },`.
    QVERIFY2(expected != openings.end(),
        qPrintable(QString("{ \"%1\", { \"%2\", \"%3\" } },").arg(procedure, QString::fromStdString(right), title)));
    QCOMPARE(QString::fromStdString(right), QString::fromUtf8(expected->second.right));
    QCOMPARE(title, QString::fromUtf8(expected->second.title));
    window->hostWindow()->close();

    // With no right to take away there is nothing that could be refused. `FACTURAR_GUIAS` ends
    // here.
    if (right.empty())
        return;
    // A mask of zero has no bit set, so not even access is left. It is cleared only now, since the
    // first half needed the right.
    rights_->masks[right] = 0;
    QVERIFY(!startFromMenu(name));
    // Exactly one, so a procedure that refuses twice for one start fails as well. Checking the
    // count first also guards the next step, as `back()` may not be called on an empty list.
    QCOMPARE(rights_->refusals, 1);
    // The refusal names the entry of "Derechos" by the right name and the menu item, and the window.
    const std::string told = rights_->refusalTexts.back();
    // For `BROWSEZONA` the text sought is `«Access» de «BrowseZona — `. It stops after the dash,
    // so the wording of the menu item that follows is not compared.
    QVERIFY2(told.find("«Access» de «" + right + " — ") != std::string::npos, told.c_str());
    // A window without a title would make this look for an empty pair of quotes, so it is passed
    // over. For `BROWSEZONA` the refusal must contain `«ZONAS»`.
    QVERIFY2(title.isEmpty() || told.find("«" + title.toStdString() + "»") != std::string::npos, told.c_str());
}

} // namespace every_procedure_cases

// The class is named from outside its namespace, which is why it stands after the unnamed
// namespace and not inside it. The moc output is included at the end because `Q_OBJECT` is used in
// a source file, and that output needs the full class definition before it.
VELMOR_QT_TEST_MAIN(tst_every_procedure, every_procedure_cases::EveryProcedureTest)
#include "every_procedure_test.moc"
