// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QStyle>
#include <QTabWidget>
// clang-format on

#include <QRegularExpression>

#include "dictionary/engine/dynamic_record.h"
#include "dictionary/globals.h"
#include "dictionary/picture.h"
#include "dictionary/records/config.h"
#include "dictionary/records/detmov.h"
#include "dictionary/records/detped.h"
#include "dictionary/records/plato.h"
#include "dictionary/records/precios.h"
#include "shell/app/libraries.h"
#include "shell/app/main_frame.h"
#include "shell/support/form/update_form.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/report/report_procedure.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/shown_whole.h"
#include "shell/support/tests/window_test_bench.h"

#include <cmath>
#include <functional>
#include <map>
#include <set>

// A namespace of its own: the window tests of this folder are compiled together.
namespace whole_values_cases {

using namespace vlm;
using namespace vlm::test;

namespace {

// Which end of what the files hold the fixture stands at: the largest values, the latest dates and full
// names; or the negative values and the earliest dates.
enum class End { High, Low };

// What the walk must see in each window the registry makes, so that a window the fixture no longer
// reaches (its list empty, its form not called) fails instead of passing unseen.
enum class Shows {
    Rows, // a list with the fixture's record in it; its update form is opened on that record
    Entries, // a form or query window: its entries and labels
    Form, // an update form: looked at on the record its list calls it with, else opened to insert
    // An update form or window opened only from its list (a document's line, an account's payment, a
    // table of the accounting program, an article's units): looked at on the record the list calls it
    // with, and missed when not called.
    FromList,
    RowsFromList, // a list opened only from its caller (an article's units, a pick of guides): with the record
    NoWindow, // a report, a process or a step that opens no window of its own
    // The configuration's list, with its record at the extremes: looked at after every other window, and
    // the record put back before the list closes, as closing it loads every global from the record (the
    // data folder among them).
    ConfigurationRows,
    // A form that only deletes (its list's Change is refused, and Delete would take the fixture's record
    // away): not looked at here.
    NotReached,
};

// A value a window asks of the fixture's record beyond the generic fill, at both ends or at one: what
// its list selects ("CON:CONTIPO" a list of clients lists, "CAB:DOCCOD" a list of boletas, a date in the
// period the list opens on).
struct Asked {
    std::string use;
    std::function<FieldValue(End)> value;
    std::optional<End> only {};
};

Asked is(std::string use, std::string text)
{
    return { std::move(use), [text](End) { return FieldValue { text }; } };
}

std::optional<FieldValue> storedValue(const std::string& use, End end);

// The fixture's value of another field, where two files' codes meet without a form that types both
// alike.
Asked sameAs(std::string use, std::string from)
{
    return { std::move(use), [from](End end) { return *storedValue(from, end); } };
}

// The fixture's own value again, after another window asked for another.
Asked isExtreme(const std::string& use)
{
    return sameAs(use, use);
}

// A code the configuration names, as the window reads it when it opens.
Asked isConfigured(std::string use, const Long& code)
{
    return { std::move(use), [&code](End) { return FieldValue { std::int64_t { code } }; } };
}

// The kind of transaction the last document window offered (a pick list of transactions lists it).
Asked isOfferedKind(std::string use)
{
    return { std::move(use), [](End) { return FieldValue { std::string(clip(Gd_Tipo_Transaccion.view())) }; } };
}

// Lists of documents open on today's date: the latest date is after it, the earliest before it.
Asked datedToday(std::string use, std::optional<End> only = End::Low)
{
    return { std::move(use), [](End) { return FieldValue { std::int64_t { today() } }; }, only };
}

// A value a list shows only above a threshold (a debt to be reminded of): the largest at both ends.
Asked aboveThreshold(std::string use)
{
    return { use, [use](End) { return *storedValue(use, End::High); }, End::Low };
}

// An amount a window's form refuses to change while it stands (an account's payments): none, at the end
// where the fixture's value would be refused.
Asked isNone(std::string use, End refusedAt)
{
    return { std::move(use), [](End) { return FieldValue { 0.0 }; }, refusedAt };
}

// A guide's quantity that keeps the line's total, at the dearest price the price list holds, within the
// largest amount a firm's documents reach: the quantity at its own extreme is looked at in the guide's
// windows.
Asked isPricedWithin(std::string use)
{
    return { std::move(use), [](End) { return FieldValue { 1.0 }; }, End::High };
}

// A record a window shows only once it is asked for (an account's contact): the fixture's value of a
// field typed into the window's entry, as the clerk types it.
struct Typed {
    std::string entry;
    std::string from;
};

// The fixture's record of a file, as the form that calls a pick list hands it over (a line's article,
// whose units the list shows).
template <class R> std::any fixtureRecord()
{
    File<R> file;
    if (!file.open())
        return {};
    file.set();
    if (!file.next())
        return {};
    return file.rec;
}

struct Outline {
    Shows shows;
    std::vector<Asked> asks {};
    std::vector<Typed> typed {};
    QString pressed {}; // the button that looks for what was typed, or calls the window of its row
    QString changes {}; // the button that calls the form of a list not of the browse kind, on each row
    std::any (*handed)() = nullptr; // the record a pick list is called to select from
    // Copies of the fixture's record the window shows beside it, each with the values it names (its own
    // key first), taken away when the window closes.
    std::vector<std::vector<Asked>> copies {};
};

// A whole number of the window's own choosing (a copy's key).
Asked isNumber(std::string use, std::int64_t number)
{
    return { std::move(use), [number](End) { return FieldValue { number }; } };
}

// An account due in the reminder, of a kind and currency of its own: each of its four totals sums one.
std::vector<Asked> dueAccount(std::int64_t number, const char* kind, const char* currency)
{
    return { isNumber("CCC:NROMOV", number), is("CCC:TIPO", kind), is("CCC:MONCOD", currency) };
}

// clang-format off
const std::map<std::string, Outline, std::less<>> outline = {
    { "ACERCA_DE", { Shows::Entries } },
    { "ANALISIS_VENTAS", { Shows::Entries } },
    { "ASISTENCIA_FECHA", { Shows::Rows, { datedToday("ASI:FECHA", std::nullopt) } } },
    { "ASISTENCIA_TRABAJADOR", { Shows::Rows, { datedToday("ASI:FECHA", std::nullopt) }, { { "LD_TRACOD", "ASI:TRACOD" } } } },
    { "AVISOS_CTACTE", { Shows::Rows, { is("CCC:TIPO", "COMPRAS"), is("CCC:MONCOD", "MN"), aboveThreshold("CCC:SALDO") }, {}, {}, {}, nullptr,
        { dueAccount(2, "COMPRAS", "ME"), dueAccount(3, "VENTAS", "MN"), dueAccount(4, "VENTAS", "ME") } } },
    { "BORRAR_COMPRAS", { Shows::Entries } },
    { "BROWSEALMACEN", { Shows::Rows } },
    { "BROWSEARTICULO", { Shows::Rows } },
    { "BROWSEARTICULO_GENERAL", { Shows::Rows } },
    { "BROWSEBANCO", { Shows::Rows } },
    { "BROWSEBOLETAS", { Shows::Rows, { is("CAB:TIPMOV", "SALIDA"), is("CAB:DOCCOD", "BV"), datedToday("CAB:FECHA") } } },
    { "BROWSECABPED", { Shows::Rows } },
    { "BROWSECAJA", { Shows::Rows } },
    { "BROWSECATALOGO", { Shows::Rows } },
    { "BROWSECCTACTE", { Shows::Rows, { is("CCC:TIPO", "COMPRAS"), isNone("CCC:PAGOS", End::High) }, { { "Gd_Contacto", "CCC:CONCOD" } } } },
    { "BROWSECCTACTE_VTAS", { Shows::Rows, { is("CCC:TIPO", "VENTAS"), isExtreme("CCC:PAGOS") }, { { "Gd_Contacto", "CCC:CONCOD" } } } },
    { "BROWSECHEQUE", { Shows::Rows } },
    { "BROWSECLIENTE", { Shows::Rows, { is("CON:CONTIPO", "CLIENTE") } } },
    { "BROWSECOMPONEN", { Shows::Rows } },
    { "BROWSECOMPRAS", { Shows::Rows, { is("CAB:TIPMOV", "INGRESO"), isConfigured("CAB:TRACOD", Gd_CFG_Compra), datedToday("CAB:FECHA") } } },
    { "BROWSECONCEPTO", { Shows::Rows } },
    { "BROWSECONCESIO", { Shows::Rows } },
    { "BROWSECONFIG", { Shows::ConfigurationRows } },
    { "BROWSECONTACTO", { Shows::Rows } },
    { "BROWSECUENTAS", { Shows::Rows } },
    { "BROWSEDOCUMENT", { Shows::Rows } },
    { "BROWSEDOLAR", { Shows::Rows } },
    { "BROWSEFACTURAS", { Shows::Rows, { is("CAB:TIPMOV", "SALIDA"), is("CAB:DOCCOD", "FA"), datedToday("CAB:FECHA") } } },
    { "BROWSEGRUPECON", { Shows::Rows } },
    { "BROWSEGUIAS", { Shows::Rows, { is("CAB:TIPMOV", "SALIDA"), is("CAB:DOCCOD", "GR"), datedToday("CAB:FECHA") } } },
    { "BROWSEINGRESOS", { Shows::Rows, { is("CAB:TIPMOV", "INGRESO"), isExtreme("CAB:TRACOD"), datedToday("CAB:FECHA") } } },
    { "BROWSEKRDEXRES", { Shows::Rows } },
    { "BROWSELINEA", { Shows::Rows } },
    { "BROWSEMENU", { Shows::Rows } },
    { "BROWSEMONEDA", { Shows::Rows } },
    { "BROWSEMOVIMIEN", { Shows::Rows, { sameAs("MOV:CODIGO_CAJA", "CAJ:CODIGO_CAJA"), is("MOV:MONEDA", "SOLES"), datedToday("MOV:FECHA", std::nullopt), datedToday("MOV:FECHA_PROCESO", std::nullopt) }, { { "Gd_Caja", "CAJ:CODIGO_CAJA" } } } },
    { "BROWSENC_ITEMS", { Shows::Rows, { is("CAB:TIPMOV", ""), is("CAB:DOCCOD", "NC"), datedToday("CAB:FECHA") } } },
    { "BROWSENC_TEXTO", { Shows::Rows, { is("CAB:TIPMOV", ""), is("CAB:DOCCOD", "NC"), datedToday("CAB:FECHA") } } },
    { "BROWSEND", { Shows::Rows, { is("CAB:DOCCOD", "ND"), isConfigured("CAB:TRACOD", Gd_CFG_Venta), datedToday("CAB:FECHA") } } },
    { "BROWSEORIGEN_SISCONT", { Shows::Rows, {}, {}, {}, "&Change" } },
    { "BROWSEOTRASCOMPRAS", { Shows::Rows, { is("CAB:TIPMOV", ""), isConfigured("CAB:TRACOD", Gd_CFG_Compra), datedToday("CAB:FECHA") } } },
    { "BROWSEOTRAS_VENTAS", { Shows::Rows, { is("CAB:TIPMOV", ""), isConfigured("CAB:TRACOD", Gd_CFG_Venta), datedToday("CAB:FECHA") } } },
    { "BROWSEPRECIOS", { Shows::Rows } },
    { "BROWSEPREPARAC", { Shows::Rows } },
    { "BROWSEPROVEEDOR", { Shows::Rows, { is("CON:CONTIPO", "PROVEEDOR") } } },
    { "BROWSESALIDAS", { Shows::Rows, { is("CAB:TIPMOV", "SALIDA"), isExtreme("CAB:DOCCOD"), datedToday("CAB:FECHA") } } },
    { "BROWSETC_SISCONT", { Shows::Rows, {}, {}, {}, "&Change" } },
    { "BROWSETIPOCOMP", { Shows::Rows } },
    { "BROWSETIPOVTAS", { Shows::Rows } },
    { "BROWSETRABAJAD", { Shows::Rows } },
    { "BROWSETRANSAC", { Shows::Rows } },
    { "BROWSEUNIDADES", { Shows::Rows } },
    { "BROWSEVENCLIEN", { Shows::Rows } },
    { "BROWSEVENDEDOR", { Shows::Rows } },
    { "BROWSEZONA", { Shows::Rows } },
    { "CAMBIACABMOV", { Shows::Form } },
    { "CAMBIACTACTE", { Shows::Form } },
    { "CAMBIADCTACTE", { Shows::Form } },
    { "CAMBIADETMOV", { Shows::Form } },
    { "CAMBIAR_CTACTE_SALDOS", { Shows::Entries } },
    { "CAMBIAR_LINEAS", { Shows::Entries } },
    { "CAMBIAR_PRECIOS", { Shows::Entries } },
    { "CARGA_BROWSEDOLAR", { Shows::Rows } },
    { "CERRAR_DOCUMENTOS", { Shows::Entries } },
    { "CONSULTACABMOV", { Shows::Rows } },
    { "CONSULTACTACTE", { Shows::Rows } },
    { "CONSULTAR_BOLETAS", { Shows::Rows, { is("CAB:DOCCOD", "BV"), isConfigured("CAB:TRACOD", Gd_CFG_Venta) }, { { "LD_SERIE", "CAB:SERIE" }, { "LD_NUMERO", "CAB:NUMERO" } }, "BUSCAR" } },
    { "CONSULTAR_FACTURAS", { Shows::Rows, { is("CAB:DOCCOD", "FA"), isConfigured("CAB:TRACOD", Gd_CFG_Venta) }, { { "LD_SERIE", "CAB:SERIE" }, { "LD_NUMERO", "CAB:NUMERO" } }, "BUSCAR" } },
    { "CONSULTAR_GUIAS", { Shows::Rows, { is("CAB:DOCCOD", "GR"), isConfigured("CAB:SERIE", Gd_CFG_SerGR) }, { { "LD_NUMERO", "CAB:NUMERO" } }, "BUSCAR" } },
    { "CONSULTA_CATALOGO_PROVEEDOR", { Shows::Rows, { sameAs("CAT:PROCOD", "CON:CONCOD") }, { { "Gd_Contacto", "CON:CONCOD" } } } },
    { "CONSULTA_EXISTENCIAS_ALMACEN", { Shows::Rows, {}, { { "Gd_Almacen", "KRE:ALMCOD" } }, "Equivale" } },
    { "CONSULTA_EXISTENCIAS_ALMACEN_VALOR", { Shows::Rows, {}, { { "Gd_Almacen", "KRE:ALMCOD" } }, "Equivale" } },
    { "COPIAR_MENU", { Shows::NoWindow } },
    { "COPIAR_PREPARACION", { Shows::NoWindow } },
    { "COSTO_VENTAS", { Shows::Entries } },
    { "CUENTAS_COBRAR", { Shows::Rows, { is("CCC:TIPO", "VENTAS") }, { { "Gd_Contacto", "CCC:CONCOD" } } } },
    { "CUENTAS_PAGAR", { Shows::Rows, { is("CCC:TIPO", "COMPRAS") }, { { "Gd_Contacto", "CCC:CONCOD" } } } },
    { "EQUIVALENCIAS", { Shows::RowsFromList } },
    { "EXPORTAR_PRECIOS_COMPRA", { Shows::Entries } },
    { "FACTURAR_GUIAS", { Shows::Rows, { is("CAB:TIPMOV", "SALIDA"), is("CAB:DOCCOD", "GR"), is("CAB:REFCOD", ""), sameAs("CAB:CONCOD", "CON:CONCOD"), datedToday("CAB:FECHA", std::nullopt), isPricedWithin("DET:CANTID") }, { { "LD_CONCOD", "CON:CONCOD" } }, " Guias" } },
    { "HABILITAR_DOCUMENTOS", { Shows::Entries } },
    { "LIBERAR_PROFIT", { Shows::Entries } },
    { "PRINT_BOLETA", { Shows::NoWindow } },
    { "PRINT_COMPRA", { Shows::NoWindow } },
    { "PRINT_DOCUMENTO", { Shows::NoWindow } },
    { "PRINT_ESTADO_CTACTE", { Shows::NoWindow } },
    { "PRINT_FACTURA", { Shows::NoWindow } },
    { "PRINT_GUIA", { Shows::NoWindow } },
    { "PRINT_GUIA_COSTO", { Shows::NoWindow } },
    { "PRINT_GUIA_LX810", { Shows::NoWindow } },
    { "PRINT_NC_ITEMS", { Shows::NoWindow } },
    { "PRINT_NC_TEXTO", { Shows::NoWindow } },
    { "PRINT_ND", { Shows::NoWindow } },
    { "PRINT_PEDIDO", { Shows::NoWindow } },
    { "PROCESAR_ASISTENCIA", { Shows::Entries } },
    { "QUERY_ACUMULADO_MENSUAL", { Shows::Rows } },
    { "QUERY_ALMACEN", { Shows::Entries } },
    { "QUERY_AVANCE_LINEAS", { Shows::Rows } },
    { "QUERY_COMPRAS_ACUMULADAS", { Shows::Entries } },
    { "QUERY_CTACTE", { Shows::Entries } },
    { "QUERY_CTACTE_VTAS", { Shows::Entries } },
    { "QUERY_CTACTE_VTAS_EMISION", { Shows::Entries } },
    { "QUERY_CTACTE_VTAS_NORMAL", { Shows::Entries } },
    { "QUERY_CUADRO_COMPRAS", { Shows::Entries } },
    { "QUERY_NC", { Shows::Entries } },
    { "QUERY_REGULARIZACION", { Shows::Entries } },
    { "QUERY_ULTIMACOMPRA", { Shows::Entries } },
    { "QUERY_ULTIMAS_VENTAS", { Shows::Entries } },
    { "QUERY_UTILIDAD", { Shows::Entries } },
    { "QUERY_VENTAS", { Shows::Entries } },
    { "QUERY_VENTASCOMPRAS", { Shows::Entries } },
    { "QUERY_VENTAS_CLIENTE", { Shows::Rows } },
    { "RECONSTRUIR_CATALOGO", { Shows::Entries } },
    { "RECONSTRUIR_SALDOS", { Shows::Entries } },
    { "REPACUMULADO_MENSUAL", { Shows::NoWindow } },
    { "REPALMACEN_DETALLADO", { Shows::NoWindow } },
    { "REPALMACEN_RESUMIDO", { Shows::NoWindow } },
    { "REPANALISIS_VENTAS", { Shows::NoWindow } },
    { "REPASISTENCIA_FECHA_TIPO", { Shows::NoWindow } },
    { "REPASISTENCIA_TRABAJADOR_DETALLADO", { Shows::NoWindow } },
    { "REPASISTENCIA_TRABAJADOR_RESUMIDO", { Shows::NoWindow } },
    { "REPAVANCE_LINEAS", { Shows::NoWindow } },
    { "REPCARTERA", { Shows::NoWindow } },
    { "REPCHEQUES", { Shows::NoWindow } },
    { "REPCHEQUES_BANCO", { Shows::NoWindow } },
    { "REPCJA_DIARIO", { Shows::NoWindow } },
    { "REPCLIENTES_ACTIVOS", { Shows::NoWindow } },
    { "REPCLIENTES_DESACTIVOS", { Shows::NoWindow } },
    { "REPCOBRANZAS", { Shows::NoWindow } },
    { "REPCOBRANZAS_CLIENTE", { Shows::NoWindow } },
    { "REPCOMISIONES", { Shows::NoWindow } },
    { "REPCTACTE", { Shows::NoWindow } },
    { "REPCTACTE_CONTROL", { Shows::NoWindow } },
    { "REPCTACTE_FECHA", { Shows::NoWindow } },
    { "REPCTACTE_NORMAL", { Shows::NoWindow } },
    { "REPCUENTAS_COBRAR", { Shows::Entries } },
    { "REPCUENTAS_COBRAR_EMISION", { Shows::Entries } },
    { "REPCUENTAS_COBRAR_NORMAL", { Shows::Entries } },
    { "REPCUENTAS_CODIGO", { Shows::NoWindow } },
    { "REPCUENTAS_PAGAR", { Shows::Entries } },
    { "REPDISPONIBILIDAD", { Shows::NoWindow } },
    { "REPKARDEX_VALORIZADO", { Shows::NoWindow } },
    { "REPLINEAS", { Shows::NoWindow } },
    { "REPLISTA_PRECIOS", { Shows::NoWindow } },
    { "REPMENUS", { Shows::NoWindow } },
    { "REPMENUS_RESUMIDO", { Shows::NoWindow } },
    { "REPMENUS_TOTALIZADO", { Shows::NoWindow } },
    { "REPMENUS_VALORIZADO", { Shows::NoWindow } },
    { "REPMOV_ARTICULO", { Shows::NoWindow } },
    { "REPNC_DET", { Shows::NoWindow } },
    { "REPNC_RES", { Shows::NoWindow } },
    { "REPPAGOS", { Shows::NoWindow } },
    { "REPPAGOS_PROVEEDOR", { Shows::NoWindow } },
    { "REPPEDIDO", { Shows::NoWindow } },
    { "REPPEDIDO_VALORIZADO", { Shows::NoWindow } },
    { "REPPEDIDO_VALORIZADO_CONCESIONARIO", { Shows::NoWindow } },
    { "REPPRECIOS_COMPRA", { Shows::NoWindow } },
    { "REPPROVEEDORES", { Shows::NoWindow } },
    { "REPPROVEEDORES_ACTIVOS", { Shows::NoWindow } },
    { "REPPROVEEDORES_DESACTIVOS", { Shows::NoWindow } },
    { "REPREGULARIZACION", { Shows::NoWindow } },
    { "REPREG_COMPRAS", { Shows::NoWindow } },
    { "REPREG_VENTAS", { Shows::NoWindow } },
    { "REPSALDOS", { Shows::NoWindow } },
    { "REPTOMA_INVENTARIO", { Shows::NoWindow } },
    { "REPTRABAJADORES_NOMBRE", { Shows::NoWindow } },
    { "REPUTILIDAD", { Shows::NoWindow } },
    { "REPVENTASCOMPRAS", { Shows::NoWindow } },
    { "SALDOS_NEGATIVOS", { Shows::Entries } },
    { "SELECCIONAR_GUIAS", { Shows::RowsFromList, {}, {}, "&Seleccionar" } },
    { "SELECTCOMPONEN", { Shows::Rows } },
    { "SELECTCONTACTO", { Shows::Entries } },
    { "SELECTCUENTAS", { Shows::Rows } },
    { "SELECTMENU", { Shows::Rows } },
    { "SELECTPREPARAC", { Shows::Rows } },
    { "SELECTPREPARAC_COMPONENTE", { Shows::Rows, {}, {}, {}, {}, fixtureRecord<Plato> } },
    { "SELECTTRABAJAD", { Shows::Rows } },
    { "SELECTTRANSAC", { Shows::Rows, { isOfferedKind("TRA:TRATIPO") } } },
    { "SELECTUNIDADES_ALMACEN", { Shows::Rows, {}, {}, {}, {}, fixtureRecord<DetMov> } },
    { "SELECTUNIDADES_PEDIDO", { Shows::Rows, {}, {}, {}, {}, fixtureRecord<DetPed> } },
    { "SELECTUNIDADES_PRECIOS", { Shows::Rows, {}, {}, {}, {}, fixtureRecord<Precios> } },
    { "SUBIR_TRABAJADORES", { Shows::NoWindow } },
    { "UPDATEALMACEN", { Shows::Form } },
    { "UPDATEARTICULO", { Shows::Form } },
    { "UPDATEASISTENC", { Shows::FromList } },
    { "UPDATEBANCO", { Shows::Form } },
    { "UPDATECABECERA_BOLETAS", { Shows::Form } },
    { "UPDATECABECERA_COMPRAS", { Shows::Form } },
    { "UPDATECABECERA_FACTURAS", { Shows::Form } },
    { "UPDATECABECERA_GUIAS", { Shows::Form } },
    { "UPDATECABECERA_INGRESOS", { Shows::Form } },
    { "UPDATECABECERA_SALIDAS", { Shows::Form } },
    { "UPDATECABNC_ITEMS", { Shows::Form } },
    { "UPDATECABNC_TEXTO", { Shows::Form } },
    { "UPDATECABND", { Shows::Form } },
    { "UPDATECABOTRAS_COMPRAS", { Shows::Form } },
    { "UPDATECABOTRAS_VENTAS", { Shows::Form } },
    { "UPDATECABPED", { Shows::Form } },
    { "UPDATECAJA", { Shows::Form } },
    { "UPDATECATALOGO", { Shows::NotReached } },
    { "UPDATECCTACTE", { Shows::Form } },
    { "UPDATECHEQUE", { Shows::Form } },
    { "UPDATECLIEBITA", { Shows::Form } },
    { "UPDATECLIENTE", { Shows::Form } },
    { "UPDATECOMPONEN", { Shows::Form } },
    { "UPDATECONCEPTO", { Shows::Form } },
    { "UPDATECONCESIO", { Shows::Form } },
    { "UPDATECONFIG", { Shows::FromList } },
    { "UPDATECONTACTO", { Shows::Form } },
    { "UPDATECUENTAS", { Shows::Form } },
    { "UPDATEDCTACTE", { Shows::FromList } },
    { "UPDATEDCTACTE_VTAS", { Shows::FromList } },
    { "UPDATEDETALLE_COMPRAS", { Shows::FromList } },
    { "UPDATEDETALLE_INGRESOS", { Shows::FromList } },
    { "UPDATEDETALLE_SALIDAS", { Shows::FromList } },
    { "UPDATEDETALLE_VENTAS", { Shows::FromList } },
    { "UPDATEDETPED", { Shows::Form } },
    { "UPDATEDOCUMENT", { Shows::Form } },
    { "UPDATEDOLAR", { Shows::Form } },
    { "UPDATEEQUIVALE", { Shows::Form } },
    { "UPDATEGRUPCLIE", { Shows::Form } },
    { "UPDATEGRUPECON", { Shows::Form } },
    { "UPDATEINGREDIE", { Shows::Form } },
    { "UPDATELINEA", { Shows::Form } },
    { "UPDATEMDH_TC", { Shows::FromList } },
    { "UPDATEMDH_TO", { Shows::FromList } },
    { "UPDATEMENU", { Shows::Form } },
    { "UPDATEMONEDA", { Shows::Form } },
    { "UPDATEMOVIMIEN", { Shows::Form } },
    { "UPDATEPLATO", { Shows::Form } },
    { "UPDATEPRECIOS", { Shows::Form } },
    { "UPDATEPREPARAC", { Shows::Form } },
    { "UPDATEPROVEEDOR", { Shows::Form } },
    { "UPDATEREPALM01", { Shows::Form } },
    { "UPDATETIPOCOMP", { Shows::Form } },
    { "UPDATETIPOVTAS", { Shows::Form } },
    { "UPDATETRABAJAD", { Shows::Form } },
    { "UPDATETRANSAC", { Shows::Form } },
    { "UPDATEUNIDADES", { Shows::Form } },
    { "UPDATEVENCLIEN", { Shows::Form } },
    { "UPDATEVENDEDOR", { Shows::Form } },
    { "UPDATEZONA", { Shows::Form } },
    { "WINASISTENCIA_FECHA_TIPO", { Shows::Entries } },
    { "WINASISTENCIA_TRABAJADOR_DETALLADO", { Shows::Entries } },
    { "WINASISTENCIA_TRABAJADOR_RESUMIDO", { Shows::Entries } },
    { "WINCANCELACION_AUTOMATICA", { Shows::Entries } },
    { "WINCARTERA", { Shows::Entries } },
    { "WINCHEQUES", { Shows::Entries } },
    { "WINCHEQUES_BANCO", { Shows::Entries } },
    { "WINCOBRANZAS", { Shows::Entries } },
    { "WINCOMISIONES", { Shows::Entries } },
    { "WINCOSTOS", { Shows::Entries } },
    { "WINDISPONIBILIDAD", { Shows::Entries } },
    { "WINEXPORTAR_CAJA", { Shows::Entries } },
    { "WINEXPORTAR_CLIENTES", { Shows::Entries } },
    { "WINEXPORTAR_COMPRAS", { Shows::Entries } },
    { "WINEXPORTAR_COMPRAS_REAL", { Shows::Entries } },
    { "WINEXPORTAR_SALDOS", { Shows::Entries } },
    { "WINEXPORTAR_VENTAS", { Shows::Entries } },
    { "WINGENERA_CTACTE", { Shows::Entries } },
    { "WINGENERA_CTACTE_VTAS", { Shows::Entries } },
    { "WINKARDEX_VALORIZADO", { Shows::Entries } },
    { "WINMENUS", { Shows::Entries } },
    { "WINMENUS_RESUMIDO", { Shows::Entries } },
    { "WINMENUS_TOTALIZADO", { Shows::Entries } },
    { "WINMENUS_VALORIZADO", { Shows::Entries } },
    { "WINMOVIMIENTO_DIARIO", { Shows::Entries } },
    { "WINMOV_ARTICULO", { Shows::Entries } },
    { "WINPAGOCOMISIONES", { Shows::Entries } },
    { "WINPAGOS", { Shows::Entries } },
    { "WINPEDIDO", { Shows::Entries } },
    { "WINPEDIDO_MENUS", { Shows::Entries } },
    { "WINPEDIDO_VALORIZADO", { Shows::Entries } },
    { "WINPEDIDO_VALORIZADO_CONCESIONARIO", { Shows::Entries } },
    { "WINPRECIOS_COMPRA", { Shows::Entries } },
    { "WINREG_COMPRAS", { Shows::Entries } },
    { "WINREG_VENTAS", { Shows::Entries } },
    { "WINREPCJA_DIARIO", { Shows::Entries } },
    { "WINSISCONT_COBRANZAS", { Shows::NoWindow } },
    { "WINSISCONT_COMPRAS", { Shows::Entries } },
    { "WINSISCONT_NC", { Shows::NoWindow } },
    { "WINSISCONT_PAGOS", { Shows::NoWindow } },
    { "WINSISCONT_VENTAS", { Shows::NoWindow } },
    { "WINSISCONT_VTASNC", { Shows::NoWindow } },
    { "WINTOMA_INVENTARIO", { Shows::Entries } },
    { "WINTOMA_INVENTARIO_DIARIO", { Shows::Entries } },
    { "WINVENTAS_PROFIT", { Shows::Entries } },
};
// clang-format on

// The values the files hold at the fixture's two ends, by the field's declaration: a code at the width
// its form types it, a rate or a percentage as far as its form lets a clerk type it, every other figure
// (an amount, a total, a document's quantity) as far as a ten-year firm's figures reach. Whole numbers a
// window shows as dates hold dates.
const QString fullName = QStringLiteral("ÑUÑEZ CÁCERES DE LA PEÑA, JOSÉ MARÍA ÁNGEL ");
constexpr double largestAmount = 999'999'999.99;
constexpr Long longestCode = 9'999'999; // a worker's seven digits
const StdDate earliestDate = toStdDate(1801, 1, 1);
const StdDate latestDate = toStdDate(9999, 12, 31);

struct Extremes {
    double high;
    double low;
    double step = 1; // the smallest amount the picture types: 0.01 for two decimals
};

// What the update forms let a clerk type into a numeric field, the widest where several forms type it:
// a code is as long as its entry takes.
std::map<std::string, Extremes, std::less<>> typedExtremes;

std::optional<Extremes> typedRange(const std::string& text)
{
    const auto picture = Picture::parse(text);
    if (!picture || (picture->kind() != Picture::Kind::Number && picture->kind() != Picture::Kind::Pattern))
        return std::nullopt;
    static const QRegularExpression decimals(QStringLiteral("\\.(\\d+)"));
    const auto places = decimals.match(QString::fromStdString(text));
    const double step = std::pow(10.0, places.hasMatch() ? -places.captured(1).toInt() : 0);
    const auto takes = [&](double value) {
        const std::string written = picture->format(value);
        return written.find('#') == std::string::npos && picture->readValue(written).ok();
    };
    // A code starts at 1: 0 is no code at all.
    Extremes range { 0, picture->kind() == Picture::Kind::Pattern ? 1.0 : 0.0, step };
    for (int digits = 1; digits <= 12 && takes(std::pow(10.0, digits) - step); ++digits)
        range.high = std::pow(10.0, digits) - step;
    for (int digits = 1; digits <= 12 && takes(step - std::pow(10.0, digits)); ++digits)
        range.low = step - std::pow(10.0, digits);
    return range;
}

// Whole numbers the windows show as dates ("CHE:EMITIDO" in @d6): the files keep their dates as day
// counts.
std::set<std::string, std::less<>> datedFields;

void learnWhatWindowsShow(const ProcedureRegistry& registry)
{
    const auto noteDated = [](const std::string& use, const std::string& picture) {
        const auto parsed = Picture::parse(picture);
        if (parsed && parsed->kind() == Picture::Kind::Date)
            datedFields.insert(use);
    };
    for (const std::string& name : registry.names()) {
        const auto made = registry.make(name);
        const bool form = dynamic_cast<UpdateForm*>(made.get()) != nullptr;
        for (int n = 1; n <= made->controlCount(); ++n) {
            const ControlDecl& decl = made->controlDecl(n);
            noteDated(decl.use, decl.picture);
            for (const ListColumn& column : decl.columns)
                noteDated(column.use, column.picture);
            const auto range = form && decl.kind == ControlKind::Entry ? typedRange(decl.picture) : std::nullopt;
            if (!range || decl.use.find(':') == std::string::npos)
                continue;
            // A code (a pattern of digits) is typed in its own file's form and copied into the files
            // that name it.
            std::vector<std::string> fields { decl.use };
            if (Picture::parse(decl.picture)->kind() == Picture::Kind::Pattern)
                fields.push_back(decl.use.substr(decl.use.find(':')));
            for (const std::string& typed : fields) {
                auto [known, added] = typedExtremes.try_emplace(typed, *range);
                // A field typed in two decimals here and three there keeps to two: a window of two
                // decimals rounds 999,999,999.999 up past its width, a value no clerk's amount reaches.
                Extremes& merged = known->second;
                merged.step = std::max(merged.step, range->step);
                merged.high = std::floor(std::max(merged.high, range->high) / merged.step) * merged.step;
                merged.low = std::ceil(std::min(merged.low, range->low) / merged.step) * merged.step;
            }
        }
    }
}

std::string qualified(const FileDecl& decl, const FieldDef& field)
{
    return std::string(decl.prefix) + ":" + std::string(field.name);
}

std::string textOfWidth(int width)
{
    const std::string pattern = fullName.toStdString();
    std::string text;
    while (QString::fromStdString(text).size() < width)
        text += pattern;
    return QString::fromStdString(text).left(width).toStdString();
}

const Extremes* boundsOf(const std::string& field)
{
    if (const auto typed = typedExtremes.find(field); typed != typedExtremes.end())
        return &typed->second;
    if (const auto named = typedExtremes.find(field.substr(field.find(':'))); named != typedExtremes.end())
        return &named->second;
    return nullptr;
}

// Rates, percentages and factors, the few quantities a clerk only types in one entry (an article's stock
// limits, a recipe's quantity, an order's quantity), and the contact code a header keeps in a real
// number: no pass sums, multiplies or copies them wider, so the entry that types them bounds what the
// file holds. Every other real number is an amount, a total or a document's quantity, and reaches what a
// ten-year firm's figures reach, however narrow the entry that types one: a total summed from lines, a
// line's quantity by its price, a price the price update writes from a cost and a margin.
bool boundedByItsEntry(const FileDecl& decl, const FieldDef& field)
{
    static const std::set<std::string, std::less<>> typedOnly = { "ART:ARTSTKMAX", "ART:ARTSTKMIN", "ART:ARTSTKREP",
        "CAB:CONCOD", "CAB:DOLVEN", "CAB:PIGV", "CAB:P_DSCTO", "CFG:CFGIGV", "DCC:DOLAR", "DET:EQUIVALENCIA",
        "DOL:COMPRA", "DOL:VENTA", "DPE:CANTID", "EQU:EQUIVALENCIA", "ING:CANTIDAD", "LIN:PORUTI", "TCO:PORINT",
        "TVT:COMVEN", "TVT:PORADI", "TVT:PORDES", "TVT:PORINT", "VEN:PORCOM" };
    return typedOnly.contains(qualified(decl, field));
}

FieldValue extremeOf(const FileDecl& decl, const FieldDef& field, End end)
{
    const bool high = end == End::High;
    if (datedFields.contains(qualified(decl, field)))
        return std::int64_t { high ? latestDate : earliestDate };
    if (const Extremes* bounded = boundsOf(qualified(decl, field)); bounded && field.type != FieldType::String
        && field.type != FieldType::Date && (field.type != FieldType::Real || boundedByItsEntry(decl, field))) {
        const double value = high ? bounded->high : bounded->low;
        if (field.type == FieldType::Real)
            return value;
        return static_cast<std::int64_t>(value);
    }
    switch (field.type) {
    case FieldType::String:
    case FieldType::Memo:
        return textOfWidth(field.width == 0 ? 200 : field.width);
    case FieldType::Real:
        return high ? largestAmount : -largestAmount;
    case FieldType::Long:
        return std::int64_t { high ? longestCode : 1 };
    case FieldType::Byte:
        return std::int64_t { high ? 255 : 0 };
    case FieldType::Date:
        return std::int64_t { high ? latestDate : earliestDate };
    }
    return std::int64_t { 0 };
}

bool filledByTheFixture(const FileDecl& decl)
{
    return decl.kind == FileKind::Indexed
        && (decl.place == FilePlace::SharedData || decl.place == FilePlace::LocalWork);
}

// The configuration is filled apart, for its own windows only: every other window reads the globals
// loaded from it.
const FileDecl* fileOfPrefix(std::string_view prefix)
{
    if (prefix == Config_file.prefix)
        return &Config_file;
    for (const FileDecl* decl : allFiles())
        if (filledByTheFixture(*decl) && decl->prefix == prefix)
            return decl;
    return nullptr;
}

// The value the fixture stored in the field a control names ("ART:ARTNOM"); none for a local value.
std::optional<FieldValue> storedValue(const std::string& use, End end)
{
    const auto colon = use.find(':');
    if (colon == std::string::npos)
        return std::nullopt;
    const FileDecl* decl = fileOfPrefix(use.substr(0, colon));
    if (!decl)
        return std::nullopt;
    const int field = decl->fieldIndex(use.substr(colon + 1));
    if (field < 0)
        return std::nullopt;
    return extremeOf(*decl, decl->fields[static_cast<std::size_t>(field)], end);
}

// A number's figure written whole in a picture's own form: the picture's size made wide enough.
QString wholeFigure(const std::string& picture, double value)
{
    static const QRegularExpression size(QStringLiteral("^(@?[nN][-(]?[0_]?)(\\d+)"));
    QString wide = QString::fromStdString(picture);
    wide.replace(size, QStringLiteral("\\g<1>30"));
    auto parsed = Picture::parse(wide.toStdString());
    return parsed ? QString::fromStdString(parsed->format(value)).trimmed() : QString();
}

// What is wrong with a value as a control shows it in its picture; empty when it is shown whole.
QString faultOfShown(const QString& shown, const std::string& picture, const std::optional<FieldValue>& stored)
{
    const auto parsed = Picture::parse(picture);
    if (!parsed)
        return {};
    const Picture::Kind kind = parsed->kind();
    if (kind == Picture::Kind::Text || kind == Picture::Kind::Time)
        return {};
    if (shown.contains(QLatin1Char('#')))
        return QStringLiteral("muestra \"%1\"").arg(shown);
    if (kind != Picture::Kind::Number)
        return {};
    static const QRegularExpression ungrouped(QStringLiteral("\\d{4}"));
    const QString integral = shown.section(QLatin1Char('.'), 0, 0);
    const bool grouped = parsed->screenWidth() > parsed->width(); // not a year, not a zero-filled number
    if (grouped && ungrouped.match(integral).hasMatch())
        return QStringLiteral("pierde sus separadores: \"%1\"").arg(shown);
    if (stored && !std::holds_alternative<std::string>(*stored)) {
        const double value = std::holds_alternative<double>(*stored)
            ? std::get<double>(*stored)
            : static_cast<double>(std::get<std::int64_t>(*stored));
        const QString whole = wholeFigure(picture, value);
        if (!whole.isEmpty() && !shown.trimmed().isEmpty() && shown.trimmed() != whole)
            return QStringLiteral("muestra \"%1\" por \"%2\"").arg(shown.trimmed(), whole);
    }
    return {};
}

// A name or a remark: a list shows what its column holds of it and its form the rest, as the entry
// scrolls. Codes, figures and dates are shown whole.
bool isName(const std::string& picture)
{
    const auto parsed = Picture::parse(picture);
    return parsed && parsed->kind() == Picture::Kind::Text && parsed->width() > 12;
}

int textWidth(const QWidget* widget, const QString& text)
{
    return widget->fontMetrics().horizontalAdvance(text);
}

// A name wider than its column ends in an ellipsis on its one line, and the cell offers it whole when the
// pointer rests on it: a name wrapped onto a second line the row cannot show is cut with no sign of it.
bool showsWholeOnDemand(const QTableView* view, const QModelIndex& cell)
{
    return !view->wordWrap() && view->textElideMode() != Qt::ElideNone
        && cell.data(Qt::ToolTipRole).toString() == cell.data().toString();
}

// A heading as the header draws it: in bold over the columns of the highlighted row.
int headingWidth(const QHeaderView* header, const QString& text)
{
    QFont drawn = header->font();
    drawn.setBold(drawn.bold() || header->highlightSections());
    return QFontMetrics(drawn).horizontalAdvance(text);
}

int roomOfHeader(const QHeaderView* header, int section)
{
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    return header->sectionSize(section) - 2 * margin;
}

} // namespace

class WholeValuesTest : public QObject, public WindowTestBench {
    Q_OBJECT
private:
    void grantEverything(const Procedure& window) { rights_->masks[window.rights().rightName()] = 0xFFFFFFFF; }

    void fillEveryFile(End end)
    {
        for (const FileDecl* decl : allFiles()) {
            if (!filledByTheFixture(*decl))
                continue;
            DynamicFile file(*decl);
            QVERIFY2(file.open(), std::string(decl->label).c_str());
            for (std::size_t f = 0; f < decl->fields.size(); ++f)
                file.rec.set(static_cast<int>(f), extremeOf(*decl, decl->fields[f], end));
            QVERIFY2(file.add(), std::string(decl->label).c_str());
        }
    }

    // The accounting program's tables hold what their dBase columns hold: origins numbered in four
    // digits, rates of N(12.7) (a rate below zero is no rate: the lowest is zero).
    void addAccountingExtremes()
    {
        const bool high = end_ == End::High;
        MDH_TO origin;
        origin.forEachField([high](int, auto& field) {
            if constexpr (std::is_same_v<std::decay_t<decltype(field)>, double>)
                field = high ? 9999.0 : -999.0;
        });
        origin.TOV = textOfWidth(2);
        origin.ORIGEN = textOfWidth(15);
        origin.SN = textOfWidth(1);
        origin.CS = textOfWidth(1);
        auto origins = DbfFile<MDH_TO>::open(hostPath(sisContDecl<MDH_TO>().name()), sisContDecl<MDH_TO>());
        QVERIFY(origins.ok());
        QVERIFY(origins->append(origin).ok());
        const double rate = high ? 9999.9999999 : 0.0;
        auto rates = DbfFile<MDH_TC>::open(hostPath(sisContDecl<MDH_TC>().name()), sisContDecl<MDH_TC>());
        QVERIFY(rates.ok());
        QVERIFY(
            rates->append(MDH_TC { .FECHA = Date { high ? latestDate : earliestDate }, .TC = rate, .TV = rate }).ok());
    }

    // The configuration record at the fixture's end, written over the one the installation holds.
    void fillTheConfiguration(End end)
    {
        DynamicFile file(Config_file);
        QVERIFY(file.open());
        file.set();
        const bool held = file.next().isOk();
        for (std::size_t f = 0; f < Config_file.fields.size(); ++f)
            file.rec.set(static_cast<int>(f), extremeOf(Config_file, Config_file.fields[f], end));
        QVERIFY(held ? file.put() : file.add());
    }

    // The configuration as it was before it was filled: its record, or none.
    void restoreTheConfiguration(const std::optional<Config>& asItWas)
    {
        File<Config> file;
        QVERIFY(file.open());
        file.set();
        QVERIFY(file.next());
        if (!asItWas) {
            QVERIFY(file.remove());
            return;
        }
        file.rec = *asItWas;
        QVERIFY(file.put());
    }

    static std::optional<Config> storedConfiguration()
    {
        File<Config> file;
        if (!file.open())
            return std::nullopt;
        file.set();
        return file.next() ? std::optional<Config> { file.rec } : std::nullopt;
    }

    // The fixture's record of each file a window asks more of, changed as it asks.
    void give(const std::vector<Asked>& asks)
    {
        for (const Asked& asked : asks) {
            if (asked.only && *asked.only != end_)
                continue;
            const auto colon = asked.use.find(':');
            const FileDecl* decl = fileOfPrefix(asked.use.substr(0, colon));
            QVERIFY2(decl, asked.use.c_str());
            DynamicFile file(*decl);
            QVERIFY(file.open());
            file.set();
            QVERIFY(file.next());
            const FieldValue value = asked.value(end_);
            file.rec.set(decl->fieldIndex(asked.use.substr(colon + 1)), value);
            QVERIFY(file.put());
            given_[asked.use] = value;
        }
    }

    void addCopies(const std::vector<std::vector<Asked>>& copies)
    {
        for (const std::vector<Asked>& copy : copies) {
            const FileDecl* decl = fileOfPrefix(copy.front().use.substr(0, copy.front().use.find(':')));
            QVERIFY2(decl, copy.front().use.c_str());
            DynamicFile file(*decl);
            QVERIFY(file.open());
            file.set();
            QVERIFY(file.next());
            for (const Asked& asked : copy)
                file.rec.set(decl->fieldIndex(asked.use.substr(asked.use.find(':') + 1)), asked.value(end_));
            QVERIFY2(file.add(), copy.front().use.c_str());
        }
    }

    void removeCopies(const std::vector<std::vector<Asked>>& copies)
    {
        for (const std::vector<Asked>& copy : copies) {
            const Asked& key = copy.front();
            const FileDecl* decl = fileOfPrefix(key.use.substr(0, key.use.find(':')));
            const int field = decl->fieldIndex(key.use.substr(key.use.find(':') + 1));
            DynamicFile file(*decl);
            QVERIFY(file.open());
            file.set();
            while (file.next())
                if (file.rec.get(field) == key.value(end_)) {
                    QVERIFY(file.remove());
                    break;
                }
        }
    }

    // The frame as it shows the lists kept in docs/pages at the largest values, when VELMOR_WINDOW_PICTURES
    // names the folder to keep them in (see docs/measuring.md).
    void keepPicture(QWidget& frame, const std::string& name) const
    {
        static const std::set<std::string, std::less<>> kept = { "BROWSEBOLETAS", "BROWSEPRECIOS", "BROWSESALIDAS" };
        const QString folder = qEnvironmentVariable("VELMOR_WINDOW_PICTURES");
        if (folder.isEmpty() || end_ != End::High || !kept.contains(name))
            return;
        QApplication::processEvents();
        QVERIFY(frame.grab().save(
            folder + QLatin1Char('/') + QString::fromStdString(name) + QStringLiteral("_1024x700.png")));
    }

    // The fixture's value of each field a window asks for, typed into the entry that asks it.
    void typeAsked(Procedure& window, const std::vector<Typed>& typed)
    {
        for (const Typed& asked : typed) {
            const std::optional<FieldValue> stored = storedValue(asked.from, end_);
            QVERIFY2(stored && !std::holds_alternative<std::string>(*stored), asked.from.c_str());
            const double value = std::holds_alternative<double>(*stored)
                ? std::get<double>(*stored)
                : static_cast<double>(std::get<std::int64_t>(*stored));
            int number = window.controlCount();
            while (number > 0 && window.controlDecl(number).use != asked.entry)
                --number;
            auto* entry = number > 0 ? qobject_cast<QLineEdit*>(window.control(number)) : nullptr;
            QVERIFY2(entry, asked.entry.c_str());
            const auto picture = Picture::parse(window.controlDecl(number).picture);
            QVERIFY2(picture, asked.entry.c_str());
            type(entry, QString::fromStdString(picture->format(value)).trimmed());
            QApplication::processEvents();
        }
    }

    void pressButton(Procedure& window, const QString& text)
    {
        int number = window.controlCount();
        while (number > 0 && window.controlDecl(number).text != text)
            --number;
        QVERIFY2(number > 0 && window.press(number), qPrintable(text));
        QApplication::processEvents();
    }

    // The value the fixture's record holds now in the field a control names: what a window asked of it
    // last, else the fixture's own.
    std::optional<FieldValue> heldValue(const std::string& use) const
    {
        if (const auto asked = given_.find(use); asked != given_.end())
            return asked->second;
        return storedValue(use, end_);
    }

    void note(const QString& where, const QString& fault) { faults_ << where + QStringLiteral(": ") + fault; }

    void checkEntry(const QString& where, const QLineEdit* edit, const ControlDecl& decl)
    {
        ++valuesChecked_;
        const QString shown = edit->text();
        if (const QString fault = faultOfShown(shown, decl.picture, heldValue(decl.use)); !fault.isEmpty())
            note(where, fault);
        if (!isName(decl.picture) && !entryHoldsWhole(edit, shown))
            note(where, QStringLiteral("\"%1\" no cabe en su casilla").arg(shown));
    }

    void checkLabel(const QString& where, const QLabel* label, const ControlDecl& decl)
    {
        if (label->wordWrap() || label->text().isEmpty())
            return;
        ++valuesChecked_;
        QString shown = label->text();
        shown.remove(QRegularExpression(QStringLiteral("&(?!&)"))); // a mnemonic's mark is not drawn
        if (const QString fault = faultOfShown(shown, decl.picture, heldValue(decl.use)); !fault.isEmpty())
            note(where, fault);
        if (textWidth(label, shown) > label->contentsRect().width())
            note(where, QStringLiteral("\"%1\" no cabe en su etiqueta").arg(shown));
    }

    int checkList(const QString& where, const QTableView* view, const ControlDecl& decl)
    {
        const QAbstractItemModel* model = view->model();
        const int columns = std::min<int>(model->columnCount(), static_cast<int>(decl.columns.size()));
        for (int c = 0; c < columns; ++c) {
            const ListColumn& column = decl.columns[static_cast<std::size_t>(c)];
            const QString at = where + QStringLiteral(" columna ") + column.header;
            // A name's column gives way first where a list is wider than the window, but not below its
            // heading: a heading cut leaves the clerk guessing what the column holds.
            for (const QString& line : column.header.split(QLatin1Char('\n')))
                if (headingWidth(view->horizontalHeader(), line) > roomOfHeader(view->horizontalHeader(), c))
                    note(at, QStringLiteral("el título no cabe"));
            for (int r = 0; r < model->rowCount(); ++r) {
                const QModelIndex cell = model->index(r, c);
                const QString shown = cell.data().toString();
                ++valuesChecked_;
                if (const QString fault = faultOfShown(shown, column.picture, heldValue(column.use)); !fault.isEmpty())
                    note(at, fault);
                if (cellHoldsWhole(view, cell))
                    continue;
                if (!isName(column.picture))
                    note(at, QStringLiteral("\"%1\" no cabe en la columna").arg(shown));
                else if (!showsWholeOnDemand(view, cell))
                    note(at, QStringLiteral("\"%1\" se corta sin modo de verlo entero").arg(shown));
            }
        }
        return model->rowCount();
    }

    // Every control in sight on the page shown; the number of list rows seen.
    int checkShown(const Procedure& window)
    {
        const QString name = QString::fromStdString(window.procedureName());
        int rows = 0;
        for (int n = 1; n <= window.controlCount(); ++n) {
            QWidget* widget = window.control(n);
            if (!widget || !widget->isVisible())
                continue;
            const ControlDecl& decl = window.controlDecl(n);
            const QString where = name + QLatin1Char(' ')
                + QString::fromStdString(decl.use.empty() ? decl.text.toStdString() : decl.use);
            if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && decl.kind == ControlKind::Entry)
                checkEntry(where, edit, decl);
            else if (auto* label = qobject_cast<QLabel*>(widget))
                checkLabel(where, label, decl);
            else if (auto* view = qobject_cast<QTableView*>(widget); view && decl.kind == ControlKind::List)
                rows += checkList(where, view, decl);
        }
        return rows;
    }

    // The window and each tab of its sheets.
    int checkEveryPage(const Procedure& window)
    {
        QApplication::processEvents();
        int rows = checkShown(window);
        for (QTabWidget* sheet : window.findChildren<QTabWidget*>()) {
            for (int tab = 0; tab < sheet->count(); ++tab) {
                sheet->setCurrentIndex(tab);
                QApplication::processEvents();
                rows += checkShown(window);
            }
            // Back to the order the window opened on, where its lists show what they showed first.
            sheet->setCurrentIndex(0);
            QApplication::processEvents();
        }
        return rows;
    }

    void walk(End end);

    // How far the walk reached, for the reader of the run: windows shown with the fixture's record or
    // blank, procedures without a window of their own, forms the walk does not reach.
    void printWalk(int withRecord, int blank) const
    {
        int windowless = 0;
        QStringList notReached;
        for (const auto& [name, row] : outline) {
            windowless += row.shows == Shows::NoWindow;
            if (row.shows == Shows::NotReached)
                notReached << QString::fromStdString(name);
        }
        qInfo().noquote() << QStringLiteral("recorrido: %1 ventanas con el registro, %2 en blanco, %3 sin ventana "
                                            "propia, %4 sin alcanzar (%5); %6 valores mirados")
                                 .arg(withRecord)
                                 .arg(blank)
                                 .arg(windowless)
                                 .arg(notReached.size())
                                 .arg(notReached.join(QLatin1Char(' ')))
                                 .arg(valuesChecked_);
    }

    std::unique_ptr<QuestionRecorder> questions_;
    End end_ = End::High;
    std::map<std::string, FieldValue, std::less<>> given_;
    QStringList faults_;
    QStringList seen_;
    int valuesChecked_ = 0;

private slots:
    void initTestCase()
    {
        registerAllLibraries(ProcedureRegistry::instance());
        learnWhatWindowsShow(ProcedureRegistry::instance());
    }
    void init()
    {
        openBench();
        questions_ = std::make_unique<QuestionRecorder>(); // a window that refuses to open says why in a notice
    }
    void cleanup()
    {
        closeBench();
        questions_.reset();
    }

    void everyRegisteredWindowIsInTheOutline();
    void everyValueShowsWholeInItsWindow_data();
    void everyValueShowsWholeInItsWindow();
};

void WholeValuesTest::everyRegisteredWindowIsInTheOutline()
{
    QStringList missing;
    for (const std::string& name : ProcedureRegistry::instance().names())
        if (!outline.contains(name))
            missing << QString::fromStdString(name);
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("fuera del esquema: ") + missing.join(QLatin1Char(' '))));
    for (const auto& [name, row] : outline)
        QVERIFY2(ProcedureRegistry::instance().contains(name), name.c_str());
}

void WholeValuesTest::everyValueShowsWholeInItsWindow_data()
{
    QTest::addColumn<int>("end");
    QTest::newRow("largest values, latest dates") << int(End::High);
    QTest::newRow("negative values, earliest dates") << int(End::Low);
}

void WholeValuesTest::everyValueShowsWholeInItsWindow()
{
    QFETCH(int, end);
    walk(End(end));
}

void WholeValuesTest::walk(End end)
{
    end_ = end;
    faults_.clear();
    given_.clear();
    valuesChecked_ = 0;
    fillEveryFile(end);
    makeAccountingTables();
    addAccountingExtremes();
    MainFrame frame;
    frame.show();
    QCOMPARE(frame.size(), QSize(1024, 700));
    ProcedureRegistry& registry = ProcedureRegistry::instance();
    // As a supervisor: the forms a list calls ask rights of their own.
    for (const std::string& name : registry.names())
        grantEverything(*registry.make(name));
    QStringList unreached;
    int shownWithRecord = 0;
    int shownBlank = 0;
    // A list's update form is looked at when the list calls it, on the list's record.
    std::set<std::string> formsSeen;
    std::map<std::string, int> rowsFromList; // the most rows each window called from a list showed
    driveModalCalls([&](Procedure& called) {
        formsSeen.insert(called.procedureName());
        // A pick of the records to work on picks the fixture's, as the clerk does, for its caller to show.
        if (const auto row = outline.find(called.procedureName());
            row != outline.end() && !row->second.pressed.isEmpty())
            pressButton(called, row->second.pressed);
        int& rows = rowsFromList[called.procedureName()];
        rows = std::max(rows, checkEveryPage(called));
        called.abandon();
    });
    const auto open = [&](const std::string& name, bool form, CallRequest started = {}) -> Procedure* {
        auto made = registry.make(name);
        grantEverything(*made);
        Procedure* window = made.get();
        const bool opened = form ? made->begin({ Request::Insert, {} }, Procedure::Mode::Called, &frame)
                                 : made->begin(started, Procedure::Mode::Started, &frame);
        if (!opened || !window->hostWindow()) {
            windowless_.push_back(std::move(made));
            return nullptr;
        }
        made.release();
        return window;
    };
    const auto close = [](Procedure* window) {
        window->abandon();
        window->hostWindow()->close();
    };
    // A window with what its outline asks of the fixture, and the forms its lists call on their rows;
    // `beforeClosing` runs while it is still open.
    const auto lookAt = [&](const std::string& name, const Outline& row, const std::function<void()>& beforeClosing) {
        give(row.asks);
        addCopies(row.copies);
        Procedure* window
            = open(name, false, row.handed ? CallRequest { Request::Select, row.handed() } : CallRequest {});
        if (!window) {
            unreached << QString::fromStdString(name) + QStringLiteral(" no abre");
            removeCopies(row.copies);
            return;
        }
        typeAsked(*window, row.typed);
        if (!row.pressed.isEmpty())
            pressButton(*window, row.pressed);
        const int rows = checkEveryPage(*window);
        if (row.shows != Shows::Entries && rows == 0)
            unreached << QString::fromStdString(name) + QStringLiteral(" no muestra el registro");
        ++(rows > 0 ? shownWithRecord : shownBlank);
        if (!row.changes.isEmpty()) {
            auto* table = window->findChild<QTableView*>();
            for (int r = 0; r < table->model()->rowCount(); ++r) {
                table->selectRow(r);
                pressButton(*window, row.changes);
            }
        }
        if (auto* browse = dynamic_cast<BrowseProcedure*>(window))
            for (int l = 0; l < browse->listCount(); ++l) {
                BrowseList& list = browse->browseList(l);
                if (list.decl().change && list.table() && list.table()->model()->rowCount() > 0) {
                    list.chooseRow(0);
                    window->press(list.decl().change);
                }
            }
        beforeClosing();
        keepPicture(frame, name);
        close(window);
        removeCopies(row.copies);
    };
    for (const std::string& name : registry.names()) {
        const auto row = outline.find(name);
        if (row != outline.end() && (row->second.shows == Shows::Rows || row->second.shows == Shows::Entries))
            lookAt(name, row->second, [] {});
    }
    // A form no list calls on a record opens to insert one, over codes that start at 1 (after a code at
    // its full width the next number would not fit; see the numbering's own tests).
    for (const std::string& name : end == End::High ? std::vector<std::string> {} : registry.names()) {
        const auto row = outline.find(name);
        if (row == outline.end() || row->second.shows != Shows::Form || formsSeen.contains(name))
            continue;
        if (Procedure* window = open(name, true)) {
            checkEveryPage(*window);
            close(window);
            ++shownBlank;
        } else {
            unreached << QString::fromStdString(name) + QStringLiteral(" no abre");
        }
    }
    // The configuration last, restored before its list closes and loads every global from it.
    const std::optional<Config> configurationAsItWas = storedConfiguration();
    fillTheConfiguration(end);
    for (const auto& [name, row] : outline)
        if (row.shows == Shows::ConfigurationRows)
            lookAt(name, row, [&] { restoreTheConfiguration(configurationAsItWas); });
    for (const auto& [name, row] : outline)
        if ((row.shows == Shows::FromList || row.shows == Shows::RowsFromList) && !formsSeen.contains(name))
            unreached << QString::fromStdString(name) + QStringLiteral(" no se abre desde su lista");
        else if (row.shows == Shows::RowsFromList && rowsFromList[name] == 0)
            unreached << QString::fromStdString(name) + QStringLiteral(" no muestra el registro");
    printWalk(shownWithRecord + static_cast<int>(formsSeen.size()), shownBlank);
    for (const QString& window : unreached)
        qInfo().noquote() << window;
    QVERIFY2(unreached.isEmpty(), qPrintable(QStringLiteral("%1 ventanas sin ver").arg(unreached.size())));
    faults_.removeDuplicates();
    for (const QString& fault : faults_)
        qInfo().noquote() << fault;
    QVERIFY2(faults_.isEmpty(), qPrintable(QStringLiteral("%1 valores no se ven enteros").arg(faults_.size())));
}

} // namespace whole_values_cases

VELMOR_QT_TEST_MAIN(tst_whole_values, whole_values_cases::WholeValuesTest)
#include "whole_values_test.moc"
