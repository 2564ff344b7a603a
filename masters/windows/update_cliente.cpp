/*
 * Edits a client on three tabs, adding to the common contact form a sales condition, a weekly
 * collection schedule and the client's log. `setUp` works out from the user's level whether the
 * creation date may be edited, and both `windowOpened` and `firstFocus` rely on that answer. The
 * schedule tab is not written out by hand: `scheduleControls` builds it from the table of field
 * names and the week list, matched by position.
 */
#include "masters/windows/update_cliente.h"

#include "masters/contact_rules.h"
#include "shell/support/rights_service.h"

namespace vlm::masters {

namespace {

// The schedule's fields, Monday first: the day's flag and the prefix of its from, to and place fields.
struct ScheduleFields {
    // Completes a field name after "CON:", so "LUNES" leads to CON:LUNES.
    const char* flag;
    // Joined with DESDE, HASTA and LUGAR, so "LUN" leads to CON:LUNDESDE, CON:LUNHASTA and
    // CON:LUNLUGAR.
    const char* prefix;
};
// The rows must stand in the same order as `CollectionWeek`, because one index reads both. A row
// moved here would put one day's caption over another day's fields, and nothing would report it.
constexpr ScheduleFields Schedule[] = { { "LUNES", "LUN" }, { "MARTES", "MAR" }, { "MIERCOLES", "MIE" },
    { "JUEVES", "JUE" }, { "VIERNES", "VIE" }, { "SABADO", "SAB" }, { "DOMINGO", "DOM" } };

// Makes seven controls for each day: the check box, then a prompt and an entry for the start, the
// end and the place. For index 2 the box is bound to CON:MIERCOLES and the entries to
// CON:MIEDESDE, CON:MIEHASTA and CON:MIELUGAR.
std::vector<ControlDecl> scheduleControls()
{
    std::vector<ControlDecl> out;
    // The week list sets the number of rounds, so `Schedule` needs at least as many rows; a
    // shorter table would be read past its end.
    for (std::size_t day = 0; day < CollectionWeek.size(); ++day) {
        const std::string prefix = std::string("CON:") + Schedule[day].prefix;
        // The box stores "1" when ticked and "0" when not. Its control number is `MondayCheck`
        // plus the day's index, so Wednesday is `MondayCheck` + 2. This is why `MondayCheck` must
        // remain the last name of the enum: a name added after it would share its number with
        // Tuesday's box.
        ControlDecl flag = check(CollectionWeek[day].name, std::string("CON:") + Schedule[day].flag, "1", "0")
                               .named(UPDATECLIENTE::MondayCheck + static_cast<int>(day));
        if (day == 0)
            flag = flag.withTip("Cobranzas del cliente");
        out.push_back(std::move(flag));
        out.push_back(prompt("Desde:"));
        // The time and place entries get no control name, so code can reach them through their
        // record fields but not by a number of this class.
        out.push_back(entry(prefix + "DESDE", "@t03b"));
        out.push_back(prompt("Hasta:"));
        out.push_back(entry(prefix + "HASTA", "@t03b"));
        out.push_back(prompt("Lugar:"));
        out.push_back(entry(prefix + "LUGAR", "@s60"));
    }
    return out;
}

} // namespace

// The base works on the zone and the delivery place without knowing this window's numbering, so
// the numbers of those controls are handed to it here. A form with another enum can then share the
// same base.
UPDATECLIENTE::UPDATECLIENTE()
    : ContactForm("UPDATECLIENTE", layout(), contactSpec("Agregando un Cliente", "Cambiando un Cliente"),
        { .zone = Zone, .zoneButton = ZoneButton, .deliveryPlace = Place })
{
    // The names between the bars are the rights this form knows. "Cobranzas" and "Bitacora" must
    // be spelled exactly as in the `guardedBy` calls of `layout`, which tie the two tabs to them.
    setRights("UpdateCliente", "Access|OK|Cancelar|Ayuda|Cobranzas|Bitacora");
    // With `mustExist` off, a code that has no row among the sales conditions does not hold up the
    // form.
    lookup({ .entry = Condition,
               .label = "Condicion de Venta",
               .pickList = "BROWSETIPOVTAS",
               .mustExist = false,
               .button = ConditionButton },
        conditions, "KeyCodVta");
    // Oldest first; a typed digit steps to the entries of the dates that start with it.
    childList(log,
        { .list = LogList,
            .sorts = { { .key = "KeyCliente_Fecha_Hora",
                .locator = LocatorKind::Step,
                .range = rangeOn(contacts.rec.CONCOD) } },
            .insert = LogInsert,
            .change = LogChange,
            .remove = LogDelete,
            .form = "UPDATECLIEBITA",
            .rows = 8 });
}

// The answer is kept in a member so that enabling the entry and choosing the first focus cannot
// disagree. It has to be set before either of them runs, since the member starts as false.
void UPDATECLIENTE::setUp()
{
    mayEditCreation_ = mayEditCreationDate(rightsService().currentLevel());
}

// A new record made here starts as a client whatever window opened the form, unlike in
// `UPDATECONTACTO`, which settles the kind at opening. The TIPO combo still lets the user pick the
// other kind.
std::string UPDATECLIENTE::newContactKind() const
{
    return std::string(KindClient);
}

void UPDATECLIENTE::windowOpened()
{
    // The entry is declared as editable in `layout`, so it has to be locked here for users whose
    // level does not allow a change.
    setControlEnabled(Created, mayEditCreation_);
    markSelectedTab(Sheet, true);
    ContactForm::windowOpened();
}

// Starts on the creation date only when it can be edited; otherwise 0 is returned, so the form
// does not ask for focus on a disabled entry.
int UPDATECLIENTE::firstFocus() const
{
    return mayEditCreation_ ? Created : 0;
}

// Built before the object's members exist, hence static: it may use the enum and free functions,
// but not the user's level. What depends on the level waits for `windowOpened`.
WindowLayout UPDATECLIENTE::layout()
{
    // Shared by the factoring and withholding agent combos. The last price combo lists "SI" first
    // and so spells out its own choices.
    const std::vector<QString> yesNo { "NO", "SI" };
    return { .kind = WindowKind::Dialog,
        .title = "Actualizar Cliente",
        .controls = withGuardedFormButtons({
            sheet({
                      tab("General",
                          {
                              prompt("CODIGO :"),
                              entry("CON:CONCOD", "@p####p").asReadOnly().named(Code),
                              prompt("INGRESO :"),
                              entry("CON:FECHA_CREACION", "@d06b").named(Created).withTip("Fecha de Creacion"),
                              prompt("TIPO :"),
                              combo("CON:CONTIPO", { "PROVEEDOR", "CLIENTE" }).withTip("Tipo (PROVEEDOR) (CLIENTE)"),
                              prompt("RUC :"),
                              entry("CON:CONRUC", "@p###########p").withTip("R.U.C."),
                              prompt("ESTADO:"),
                              combo("CON:ESTADO", { "ACTIVO", "DESACTIVO" }).withTip("Estado (ACTIVO) (DESACTIVO)"),
                              prompt("RAZON SOCIAL :"),
                              entry("CON:CONRAZ", "@s60").named(Name).withTip("Razon Social"),
                              prompt("RAZON COMERCIAL :"),
                              entry("CON:RAZCOM", "@s80").withTip("Razon Comercial"),
                              prompt("DIRECCION :"),
                              entry("CON:CONDIR", "@s60").named(Address).withTip("Direccion"),
                              prompt("ZONA :"),
                              button("...").named(ZoneButton),
                              entry("CON:ZONCOD", "@p###p").named(Zone).withTip("Zona"),
                              entry("ZON:ZONNOM", "@s40").asReadOnly(),
                              prompt("MODALIDAD FACTORING :"),
                              combo("CON:FACTORING", yesNo)
                                  .named(Factoring)
                                  .withTip("Modalidad de Factoring (SI) / (NO)"),
                              prompt("TELEFONO :"),
                              entry("CON:CONTEL", "@s30").withTip("Telefono de la empresa"),
                              prompt("CELULAR :"),
                              entry("CON:CONCEL", "@s30").withTip("Celular de la empresa"),
                              prompt("FAX :"),
                              entry("CON:CONFAX", "@s30").withTip("Fax de la empresa"),
                              prompt("LOGISTICA :"),
                              entry("CON:LOGISTICA", "@s80").withTip("Persona encargada de Logistica"),
                              prompt("ALMACEN :"),
                              entry("CON:ALMACEN", "@s80").withTip("Persona encargada del Almacen"),
                              prompt("COBRANZAS :"),
                              entry("CON:COBRANZAS", "@s80").withTip("Persona encargada de Cobranzas"),
                              prompt("OTRO CONTACTO :"),
                              entry("CON:CONPER", "@s60").withTip("Otra persona contacto"),
                              prompt("EMAIL :"),
                              entry("CON:CONMAIL", "@s60").withTip("email de la empresa"),
                              prompt("LUGAR LLEGADA :"),
                              entry("CON:LUGLLE", "@s60").named(Place).withTip("Lugar de llegada de la mercaderia"),
                              prompt("COND. VENTA :"),
                              button("...").named(ConditionButton),
                              entry("CON:CODVTA", "@p##p").named(Condition).withTip("Condicion de Venta"),
                              entry("TVT:DESVTA", "@s40").asReadOnly(),
                              prompt("AGENTE RETENEDOR :"),
                              combo("CON:AGERET", yesNo).withTip("Es Agente Retenedor (NO) / (SI)"),
                              prompt("ULTIMO PRECIO :"),
                              combo("CON:ULTPRE", { "SI", "NO" }).withTip("Considera último Precio facturado ?"),
                              prompt("OBSERVACIONES :"),
                              memo("CON:Observaciones"),
                          })
                          .named(General),
                      tab("Cobranzas", scheduleControls()).named(Collections).guardedBy("Cobranzas"),
                      tab("Bitacora",
                          {
                              vlm::list("CBI:CONCOD",
                                  { { "Cod.", "CBI:CONCOD", "@p####p", 5 }, { "Usuario", "CBI:USUARIO", "@s8", 8 },
                                      { "Fecha", "CBI:FECHA", "@d06b", 10 }, { "Hora", "CBI:HORA", "@t04b", 8 },
                                      { "D  e  s  c  r  i  p  c  i  o  n", "CBI:DESCRIPCION", "@s255", 50 } })
                                  .named(LogList),
                              button("&Agregar").named(LogInsert),
                              button("&Cambiar").named(LogChange),
                              button("&Eliminar").named(LogDelete),
                          })
                          .named(Log)
                          .guardedBy("Bitacora"),
                  })
                .named(Sheet),
        }) };
}

} // namespace vlm::masters
