/*
 * Edits the full record of a contact as a provider. What providers share with other contacts is
 * left to ContactForm, which is told through control numbers where this window keeps its zone and
 * delivery place, and through newContactKind() what kind a new contact gets. The purchase
 * condition is this form's own addition, with a lookup in a file that the class holds itself. The
 * entries are joined to the rest by the numbers of the Control enum, so a control used in the
 * constructor must also be named in layout().
 */
#include "masters/windows/update_proveedor.h"

#include "masters/contact_rules.h"

namespace vlm::masters {

// layout() runs while the base class is still being built, before conditions exists; it is static
// and must not come to depend on a member. The control numbers passed beside it have to come from
// this class's own enum, since ContactForm has no layout of its own to take them from here.
UPDATEPROVEEDOR::UPDATEPROVEEDOR()
    : ContactForm("UPDATEPROVEEDOR", layout(), contactSpec("Agregando un Proveedor", "Cambiando un Proveedor"),
        { .zone = Zone, .zoneButton = ZoneButton, .deliveryPlace = Place })
{
    // The names after Access stand for the form's buttons and go with withGuardedFormButtons in
    // layout().
    setRights("UpdateProveedor", "Access|OK|Cancelar|Ayuda");
    // A provider may work without a purchase condition: 0 passes unchecked.
    lookup({ .entry = Condition,
               .label = "Condicion de Compra",
               .pickList = "BROWSETIPOCOMP",
               .mustExist = false,
               .button = ConditionButton },
        conditions, "KeyCodCom");
    // The history record holds the contact without its observations.
    keepHistoryOn({ Code, Created, Kind, Ruc, State, Name, TradeName, Address, Zone, Phone, Mobile, Fax, Logistics,
        Warehouse, Collections, Person, Mail, Place, Condition });
}

// The kind is fixed rather than taken from Gd_Tipo_Contacto, because that global keeps the last
// value set: after UPDATEGRUPCLIE it still says client, and a provider added next would get the
// wrong kind.
std::string UPDATEPROVEEDOR::newContactKind() const
{
    return std::string(KindProvider);
}

// The prefix tells whose field an entry shows: CON is the contact being edited, ZON its zone and
// TCO its purchase condition. The ZON and TCO names are read-only because they belong to other
// files and follow the code typed beside them. The observations have no control name, so the
// constructor cannot refer to them.
WindowLayout UPDATEPROVEEDOR::layout()
{
    return { .kind = WindowKind::Dialog,
        .title = "Actualizar Proveedor",
        .controls = withGuardedFormButtons({
            sheet({ tab("General",
                      {
                          prompt("CODIGO :"),
                          entry("CON:CONCOD", "@p####p").named(Code).asReadOnly(),
                          prompt("INGRESO :"),
                          entry("CON:FECHA_CREACION", "@d06b").named(Created).asReadOnly().withTip("Fecha de Creacion"),
                          prompt("TIPO :"),
                          combo("CON:CONTIPO", { "PROVEEDOR", "CLIENTE" })
                              .named(Kind)
                              .withTip("Tipo (PROVEEDOR) (CLIENTE)"),
                          prompt("RUC :"),
                          entry("CON:CONRUC", "@p###########p").named(Ruc).withTip("R.U.C."),
                          prompt("ESTADO:"),
                          combo("CON:ESTADO", { "ACTIVO", "DESACTIVO" })
                              .named(State)
                              .withTip("Estado (ACTIVO) (DESACTIVO)"),
                          prompt("RAZON SOCIAL :"),
                          entry("CON:CONRAZ", "@s60").named(Name).withTip("Razon Social"),
                          prompt("RAZON COMERCIAL :"),
                          entry("CON:RAZCOM", "@s80").named(TradeName).withTip("Razon Comercial"),
                          prompt("DIRECCION :"),
                          entry("CON:CONDIR", "@s60").named(Address).withTip("Direccion"),
                          prompt("ZONA :"),
                          button("...").named(ZoneButton),
                          entry("CON:ZONCOD", "@p###p").named(Zone).withTip("Zona"),
                          entry("ZON:ZONNOM", "@s40").asReadOnly(),
                          prompt("TELEFONO :"),
                          entry("CON:CONTEL", "@s30").named(Phone).withTip("Telefono de la empresa"),
                          prompt("CELULAR :"),
                          entry("CON:CONCEL", "@s30").named(Mobile).withTip("Celular de la empresa"),
                          prompt("FAX :"),
                          entry("CON:CONFAX", "@s30").named(Fax).withTip("Fax de la empresa"),
                          prompt("LOGISTICA :"),
                          entry("CON:LOGISTICA", "@s80").named(Logistics).withTip("Persona encargada de Logistica"),
                          prompt("ALMACEN :"),
                          entry("CON:ALMACEN", "@s80").named(Warehouse).withTip("Persona encargada del Almacen"),
                          prompt("COBRANZAS :"),
                          entry("CON:COBRANZAS", "@s80").named(Collections).withTip("Persona encargada de Cobranzas"),
                          prompt("VENDEDOR :"),
                          entry("CON:CONPER", "@s60").named(Person).withTip("Otra persona contacto"),
                          prompt("EMAIL :"),
                          entry("CON:CONMAIL", "@s60").named(Mail).withTip("email de la empresa"),
                          prompt("LUGAR LLEGADA :"),
                          entry("CON:LUGLLE", "@s60").named(Place).withTip("Lugar de llegada de la mercaderia"),
                          prompt("COND. COMPRA :"),
                          button("...").named(ConditionButton),
                          entry("CON:CODCOM", "@p##p").named(Condition).withTip("Condicion de Compra"),
                          entry("TCO:DESCOM", "@s40").asReadOnly(),
                          prompt("OBSERVACIONES :"),
                          memo("CON:Observaciones"),
                      })
                          .named(General) })
                .named(Sheet),
        }) };
}

} // namespace vlm::masters
