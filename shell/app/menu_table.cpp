/*
 * Holds the program's whole menu bar as data and lists the procedures it names. Small helpers each
 * build one kind of entry, and makeMainMenu nests them into a tree whose order is the order on
 * screen. mainMenu builds that tree once and then hands out the same one; MenuBuilder makes Qt
 * menus of it whose actions refer back to the entries, so the table must stay in place while the
 * bar lives. menuProcedures flattens a tree into paths and procedure names, from which the
 * windows' rights get their captions.
 */
#include "shell/app/menu_table.h"

#include <utility>

namespace vlm {

namespace {

// The names used in this table are spelled as in MainRightList, whose order gives the bit:
// "Tablas" is the second name there, so bit 1 of the user's mask decides over that menu.
MenuRight governedBy(std::string rightName)
{
    return { std::move(rightName), false };
}

// Differs from governedBy only in the flag. UTILITARIOS is the one menu of the table that uses it,
// under bit 10 of the mask.
MenuRight hiddenWithout(std::string rightName)
{
    return { std::move(rightName), true };
}

// An entry holds its children by value, so a menu owns everything below it and the tree is built
// from the inside out: the entries exist before the menu that takes them.
MenuEntry menu(std::string text, MenuRight right, std::vector<MenuEntry> entries)
{
    // Designated initialisers must follow the order in which MenuEntry declares its members; those
    // not named here keep their defaults.
    return {
        .kind = MenuEntry::Kind::Menu, .text = std::move(text), .right = std::move(right), .entries = std::move(entries)
    };
}

// For a menu without a right of its own, such as "&Archivo": it is not handed to the governed
// menus and stays as built whatever the mask holds.
MenuEntry menu(std::string text, std::vector<MenuEntry> entries)
{
    // The braces stand for an empty MenuRight. They also make three arguments, which selects the
    // other overload; with two this function would call itself.
    return menu(std::move(text), {}, std::move(entries));
}

// A menu inside another one.
MenuEntry submenu(std::string text, MenuRight right, std::vector<MenuEntry> entries)
{
    // The entry is the same as that of a menu on the bar: its depth comes only from the list it
    // stands in, and MenuBuilder builds both through addMenu. The separate name only makes the
    // table easier to read.
    return menu(std::move(text), std::move(right), std::move(entries));
}

// Having no right of its own does not open it to everyone. "SisCont" stands inside "SISTEMAS", and
// MenuBuilder checks each menu on the way, so its items answer only while "&Archivo", "SISTEMAS"
// and "SisCont" are all shown and enabled.
MenuEntry submenu(std::string text, std::vector<MenuEntry> entries)
{
    return menu(std::move(text), std::move(entries));
}

MenuEntry separator()
{
    // Only the kind matters: MenuBuilder draws the line from it, and collectProcedures passes the
    // entry over.
    return { .kind = MenuEntry::Kind::Separator };
}

// The procedure is the name its window is registered under. Nothing checks it while the table is
// built: a name the registry does not hold shows up only when the item is chosen, when
// MainFrame::start warns the user and opens nothing.
MenuEntry start(std::string text, std::string procedure, std::string statusTip = {})
{
    // The kind is not set, so the item relies on MenuEntry's default being Item; with another
    // default MenuBuilder would not make an action of it. The same holds for call and act.
    return { .text = std::move(text),
        .statusTip = std::move(statusTip),
        .action = MenuAction::Start,
        .procedure = std::move(procedure) };
}

// The frame runs such an item through callProcedure instead of the registry's start. Its name is
// still listed by menuProcedures, together with the action, so a reader of that list can tell the
// two apart.
MenuEntry call(std::string text, std::string procedure)
{
    return { .text = std::move(text), .action = MenuAction::Call, .procedure = std::move(procedure) };
}

// For what the frame does itself, by the action alone. The procedure stays empty, and that is what
// keeps these items out of menuProcedures.
MenuEntry act(std::string text, MenuAction action, std::string statusTip = {})
{
    return { .text = std::move(text), .statusTip = std::move(statusTip), .action = action };
}

// Wraps a finished entry, so any of the item helpers can be given a key without a further
// parameter. The key is written in Qt's portable form, as "Ctrl+A", because MenuBuilder parses it
// that way.
MenuEntry accelerated(MenuEntry item, std::string shortcut)
{
    item.shortcut = std::move(shortcut);
    return item;
}

// "&Archivo" and its printer set-up, system configuration and exit have no right: every user who
// may open the program can reach them.
std::vector<MenuEntry> makeMainMenu()
{
    return {
        menu("&Archivo",
            {
                act("Configuracion de la Impresora", MenuAction::PrinterSetUp, "Inicializacion de la impresora"),
                separator(),
                start("Configuracion del Sistema", "BROWSECONFIG", "Consulta Configuracion del Sistema"),
                separator(),
                submenu("UTILITARIOS", hiddenWithout("Utilitarios"),
                    {
                        start("Habilitar Documentos", "HABILITAR_DOCUMENTOS"),
                        start("Cerrar Documentos", "CERRAR_DOCUMENTOS"),
                        start("Borrar Compras Temporales", "BORRAR_COMPRAS"),
                        start("Rep Documentos por Regularizar", "QUERY_REGULARIZACION"),
                        separator(),
                        start("Reconstruir Saldos Ctas Ctes", "CAMBIAR_CTACTE_SALDOS"),
                    }),
                submenu("SISTEMAS", governedBy("Sistemas"),
                    {
                        start("Cambiar CabMov", "CONSULTACABMOV"),
                        start("Cambiar CtaCte", "CONSULTACTACTE"),
                        start("Cambiar Lineas", "CAMBIAR_LINEAS"),
                        start("Cambiar Lista de precios", "CAMBIAR_PRECIOS"),
                        separator(),
                        start("Calcular Costo de ventas", "COSTO_VENTAS"),
                        start("Ventas mensuales con ultima compra", "QUERY_CUADRO_COMPRAS"),
                        start("Compras mensuales", "QUERY_COMPRAS_ACUMULADAS"),
                        separator(),
                        start("Exportar ultimas Ventas", "QUERY_ULTIMAS_VENTAS"),
                        start("Exportar Clientes", "WINEXPORTAR_CLIENTES"),
                        start("Exportar Compras por fecha ingreso", "WINEXPORTAR_COMPRAS_REAL"),
                        separator(),
                        start("Cargar Trabajadores", "SUBIR_TRABAJADORES"),
                        separator(),
                        submenu("SisCont",
                            {
                                start("Tipo de cambio", "BROWSETC_SISCONT"),
                                start("Origenes", "BROWSEORIGEN_SISCONT"),
                                start("Exportar Ventas y NC", "WINSISCONT_VTASNC"),
                                start("Exportar Compras", "WINSISCONT_COMPRAS"),
                                start("Exportar Cobranzas", "WINSISCONT_COBRANZAS"),
                                start("Exportar Pagos", "WINSISCONT_PAGOS"),
                            }),
                        submenu("Profit",
                            {
                                start("Exportar Ventas", "WINVENTAS_PROFIT"),
                                start("Liberar Exportacion Interrumpida", "LIBERAR_PROFIT"),
                            }),
                    }),
                act("Salir del Sistema", MenuAction::Exit, "Salir de la aplicacion"),
            }),
        menu("&Tablas", governedBy("Tablas"),
            {
                start("Lineas", "BROWSELINEA", "Consulta Lineas"),
                start("Unidades de Medida", "BROWSEUNIDADES"),
                start("Articulos", "BROWSEARTICULO", "Consulta Articulos"),
                separator(),
                accelerated(start("Consultar Articulos", "BROWSEARTICULO_GENERAL"), "Ctrl+A"),
                separator(),
                start("Documentos", "BROWSEDOCUMENT", "Consulta Documentos"),
                start("Monedas", "BROWSEMONEDA", "Consulta Monedas"),
                start("Zonas", "BROWSEZONA", "Consulta Zonas"),
                start("Clientes", "BROWSECLIENTE"),
                start("Grupo Economico", "BROWSEGRUPECON"),
                start("Proveedores", "BROWSEPROVEEDOR"),
            }),
        menu("Co&ncesionario", governedBy("Concesionario"),
            {
                start("Concesionarios", "BROWSECONCESIO"),
                start("Componentes", "BROWSECOMPONEN"),
                start("Preparaciones", "BROWSEPREPARAC"),
                separator(),
                start("Menus", "BROWSEMENU"),
                start("Rep Menus por Racion", "WINMENUS"),
                start("Rep Menus Totalizado", "WINMENUS_TOTALIZADO"),
                start("Rep Menus Valorizado", "WINMENUS_VALORIZADO"),
                start("Rep Menus Resumido", "WINMENUS_RESUMIDO"),
                separator(),
                start("Pedido x Menus", "WINPEDIDO_MENUS"),
                start("Pedido Totalizado", "WINPEDIDO"),
                start("Pedido Valorizado", "WINPEDIDO_VALORIZADO"),
                start("Pedido Valorizado x Concesionario", "WINPEDIDO_VALORIZADO_CONCESIONARIO"),
                start("Pedido Extra", "BROWSECABPED"),
                start("Inicializar precios de compra", "WINCOSTOS"),
                separator(),
                start("Trabajadores", "BROWSETRABAJAD"),
                start("Rep Trabajadores x Nombre", "REPTRABAJADORES_NOMBRE"),
                separator(),
                start("Procesar Asistencia", "PROCESAR_ASISTENCIA"),
                start("Asistencia x Trabajador", "ASISTENCIA_TRABAJADOR"),
                start("Asistencia x Fecha", "ASISTENCIA_FECHA"),
                start("Rep Asistencia x Fecha x Tipo", "WINASISTENCIA_FECHA_TIPO"),
                start("Rep Asistencia x Trabajador Resumido", "WINASISTENCIA_TRABAJADOR_RESUMIDO"),
                start("Rep Asistencia x Trabajador Detallado", "WINASISTENCIA_TRABAJADOR_DETALLADO"),
            }),
        menu("C&ompras", governedBy("Compras"),
            {
                start("Condiciones de Compra", "BROWSETIPOCOMP"),
                separator(),
                start("Ingreso de Compras", "BROWSECOMPRAS"),
                start("Otras compras", "BROWSEOTRASCOMPRAS"),
                start("Rep Precios de Compra", "WINPRECIOS_COMPRA"),
                separator(),
                start("Catalogo general", "BROWSECATALOGO"),
                start("Catalogo por Proveedor", "CONSULTA_CATALOGO_PROVEEDOR"),
                start("Reconstruir Catalogo", "RECONSTRUIR_CATALOGO"),
                separator(),
                start("Generar Ctas Ctes", "WINGENERA_CTACTE"),
                start("Cuentas por Pagar", "CUENTAS_PAGAR"),
                start("Rep Cuentas por Pagar", "REPCUENTAS_PAGAR"),
                start("Rep Pagos efectuados", "WINPAGOS"),
                separator(),
                start("Conceptos del Cheque", "BROWSECONCEPTO"),
                start("Control de Cheques", "BROWSECHEQUE"),
                start("Rep Cheques por pagar", "WINCHEQUES"),
                start("Rep Cheques por Banco a pagar", "WINCHEQUES_BANCO"),
                separator(),
                start("Registro de Compras", "WINREG_COMPRAS"),
                start("Exportar Compras a Excel", "WINEXPORTAR_COMPRAS"),
            }),
        menu("Al&macen", governedBy("Almacen"),
            {
                start("Almacenes", "BROWSEALMACEN", "Consulta Almacenes"),
                start("Transacciones", "BROWSETRANSAC", "Consulta Transacciones"),
                separator(),
                start("Ingresos", "BROWSEINGRESOS"),
                separator(),
                start("Salidas", "BROWSESALIDAS"),
                start("Guias de Remision", "BROWSEGUIAS"),
                start("Consultar Guias", "CONSULTAR_GUIAS"),
                separator(),
                start("Existencias por Almacen", "CONSULTA_EXISTENCIAS_ALMACEN"),
                start("Existencias por Almacen Valorizado", "CONSULTA_EXISTENCIAS_ALMACEN_VALOR"),
                start("Existencias General", "BROWSEKRDEXRES"),
                start("Saldos negativos", "SALDOS_NEGATIVOS"),
                start("Reconstruir Saldos", "RECONSTRUIR_SALDOS"),
                start("Exportar Saldos a Excel", "WINEXPORTAR_SALDOS"),
                separator(),
                start("Rep de Almacen", "QUERY_ALMACEN"),
                start("Movimiento Articulo", "WINMOV_ARTICULO"),
                start("Movimiento Diario", "WINMOVIMIENTO_DIARIO"),
                start("Toma de inventario General", "WINTOMA_INVENTARIO"),
                start("Toma de inventario Diario", "WINTOMA_INVENTARIO_DIARIO"),
                start("Kardex Valorizado", "WINKARDEX_VALORIZADO"),
            }),
        menu("&Ventas", governedBy("Ventas"),
            {
                start("Condiciones de Venta", "BROWSETIPOVTAS"),
                start("Vendedores", "BROWSEVENDEDOR"),
                start("Vendedor / Clientes", "BROWSEVENCLIEN"),
                start("Lista de Precios", "BROWSEPRECIOS"),
                separator(),
                start("Boletas de Venta", "BROWSEBOLETAS"),
                start("Consultar Boletas", "CONSULTAR_BOLETAS"),
                separator(),
                start("Facturar Guias", "FACTURAR_GUIAS"),
                start("Facturas", "BROWSEFACTURAS"),
                start("Otras ventas", "BROWSEOTRAS_VENTAS"),
                start("Consultar Facturas", "CONSULTAR_FACTURAS"),
                separator(),
                start("Notas de Credito por Items", "BROWSENC_ITEMS"),
                start("Notas de Credito por Texto", "BROWSENC_TEXTO"),
                start("Rep de NC", "QUERY_NC"),
                start("Notas de Debito por Texto", "BROWSEND"),
                separator(),
                start("Generar Ctas Ctes", "WINGENERA_CTACTE_VTAS"),
                start("Cuentas por Cobrar", "CUENTAS_COBRAR"),
                start("Rep Cuentas por Cobrar", "REPCUENTAS_COBRAR_NORMAL"),
                start("Rep Cobranzas efectuadas", "WINCOBRANZAS"),
                separator(),
                start("Rep de Ventas", "QUERY_VENTAS"),
                start("Registro de Ventas", "WINREG_VENTAS"),
                start("Exportar Ventas a Excel", "WINEXPORTAR_VENTAS"),
                separator(),
                start("Rep de Comisiones", "WINCOMISIONES"),
                start("Pago de Comisiones", "WINPAGOCOMISIONES"),
            }),
        menu("&Caja", governedBy("Caja"),
            {
                start("Tipo de Cambio", "CARGA_BROWSEDOLAR"),
                start("Cajas", "BROWSECAJA"),
                start("Cuentas", "BROWSECUENTAS"),
                separator(),
                start("Movimientos", "BROWSEMOVIMIEN"),
                separator(),
                start("Rep Diario", "WINREPCJA_DIARIO"),
                start("Exportar Caja a Excel", "WINEXPORTAR_CAJA"),
            }),
        menu("&Informes", governedBy("Informes"),
            {
                start("Cuentas por cobrar Totalizado - Vencimiento", "REPCUENTAS_COBRAR"),
                start("Cuentas por cobrar Totalizado - Emision", "REPCUENTAS_COBRAR_EMISION"),
                call("Cuentas Corrientes general", "AVISOS_CTACTE"),
                separator(),
                start("Cheques en cartera", "WINCARTERA"),
                start("Disponibilidad de cheques", "WINDISPONIBILIDAD"),
                separator(),
                start("Salidas con ultimo Precio de Compra", "QUERY_ULTIMACOMPRA"),
                start("Utilidad por Ventas", "QUERY_UTILIDAD"),
                start("Ventas menos su Compra", "QUERY_VENTASCOMPRAS"),
                separator(),
                start("Avance de Ventas por Lineas", "QUERY_AVANCE_LINEAS"),
                start("Ventas mensuales", "QUERY_ACUMULADO_MENSUAL"),
                start("Analisis de Ventas", "ANALISIS_VENTAS"),
                separator(),
                start("Exportar Lista de precios con ultima Compra", "EXPORTAR_PRECIOS_COMPRA"),
                start("Exportar Ventas mensuales por Cliente", "QUERY_VENTAS_CLIENTE"),
            }),
        menu("&Seguridad", governedBy("Seguridad"),
            {
                act("Consultar Usuarios", MenuAction::ListUsers),
                act("Cambiar Password", MenuAction::ChangePassword),
                act("Cambiar Usuario", MenuAction::ChangeUser),
                act("Bloquear Sistema", MenuAction::LockScreen),
                separator(),
                start("Acerca de ...", "ACERCA_DE"),
            }),
    };
}

// Goes depth first, in menu order, with the path growing by one text at each level. For example
// "&Archivo", "SISTEMAS" and "SisCont" lead to the record "&Archivo > SISTEMAS > SisCont >
// Origenes" with the procedure BROWSEORIGEN_SISCONT.
void collectProcedures(const std::vector<MenuEntry>& entries, const std::string& path, std::vector<MenuProcedure>& out)
{
    for (const MenuEntry& entry : entries) {
        // A top entry starts the path without a separator. The ampersands stay in, and
        // readableMenuPath later drops them and looks for exactly these three characters " > ", so
        // the separator must change in both places, and no entry's text may contain it.
        const std::string at = path.empty() ? entry.text : path + " > " + entry.text;
        // A menu adds only its text to the paths below it, so an empty one leaves no record. Items
        // without a procedure are skipped: of "&Seguridad" only "Acerca de ..." comes out, as its
        // other four items are actions of the frame.
        if (entry.kind == MenuEntry::Kind::Menu)
            collectProcedures(entry.entries, at, out);
        else if (entry.kind == MenuEntry::Kind::Item && !entry.procedure.empty())
            out.push_back({ at, entry.procedure, entry.action });
    }
}

} // namespace

// Every caller gets a reference to the same table, which lasts until the program ends. MenuBuilder
// depends on this, since its actions keep references to single entries; a table returned by value
// would leave them dangling.
const std::vector<MenuEntry>& mainMenu()
{
    // Built at the first call and not again; the language guarantees this even if two threads
    // arrive together. Being const, it cannot have entries added or moved under the actions that
    // refer to them.
    static const std::vector<MenuEntry> menus = makeMainMenu();
    return menus;
}

// Takes the table as a parameter, so it works on any list of entries, not just the main menu. A
// procedure reached from two items is listed twice, once for each path; nameRightsByTheMenu relies
// on that to join both captions with a comma.
std::vector<MenuProcedure> menuProcedures(const std::vector<MenuEntry>& menus)
{
    std::vector<MenuProcedure> out;
    // The empty path marks the top level.
    collectProcedures(menus, {}, out);
    return out;
}

} // namespace vlm
