/*
 * Edits a contact, client or supplier, on a single tab, leaving most of the work to the common
 * contact form. What this class adds is the kind of a new contact: `setUp` settles it once and
 * stores it in `kind_`, from which `newContactKind` answers.
 */
#include "masters/windows/update_contacto.h"

#include "dictionary/globals.h"

namespace vlm::masters {

// The numbers of the zone controls and the delivery place go to the base, which has no knowledge
// of this window's enum.
UPDATECONTACTO::UPDATECONTACTO()
    : ContactForm("UPDATECONTACTO", layout(),
        contactSpec("Agregando registro a Contactos", "Cambiando registro a Contactos"),
        { .zone = Zone, .zoneButton = ZoneButton, .deliveryPlace = Place })
{
    // "..." is a right like the others: it is the name that guards the zone's pick button in
    // `layout`, so the two spellings must stay equal.
    setRights("UpdateContacto", "Access|...|OK|Cancelar|Ayuda");
}

void UPDATECONTACTO::setUp()
{
    // The kind belongs to this window from its opening on, whatever other windows set later.
    // A pick list hands the kind it lists with the new record; opened otherwise, the form takes the
    // kind set by the window that opened it.
    const Contacto* handed = request().recordAs<Contacto>();
    // If the record handed over says "CLIENTE" while the global says "PROVEEDOR", the result is
    // "CLIENTE". With no record, or one whose kind is blank, it is "PROVEEDOR". The pointer is
    // tested first because a request may come without a record.
    kind_ = handed && !handed->CONTIPO.blank() ? handed->CONTIPO.str() : Gd_Tipo_Contacto.str();
}

// Static, as it feeds the base constructor. The zone's name is read-only because it belongs to the
// zone record and not to the contact.
WindowLayout UPDATECONTACTO::layout()
{
    return { .kind = WindowKind::Dialog,
        .title = "Actualizar Contactos",
        .controls = withGuardedFormButtons({
            sheet({ tab("General",
                      {
                          prompt("CODIGO :"),
                          entry("CON:CONCOD", "@p####p").asReadOnly().named(Code),
                          prompt("TIPO :"),
                          combo("CON:CONTIPO", { "PROVEEDOR", "CLIENTE" }),
                          prompt("RAZON SOCIAL :"),
                          entry("CON:CONRAZ", "@s60").named(Name),
                          prompt("R.U.C. :"),
                          entry("CON:CONRUC", "@p###########p"),
                          prompt("DIRECCION :"),
                          entry("CON:CONDIR", "@s60").named(Address),
                          prompt("ZONA :"),
                          button("...").named(ZoneButton).guardedBy("..."),
                          entry("CON:ZONCOD", "@p###p").named(Zone),
                          entry("ZON:ZONNOM", "@s40").asReadOnly(),
                          prompt("TELEFONO :"),
                          entry("CON:CONTEL", "@s20"),
                          prompt("CELULAR :"),
                          entry("CON:CONCEL", "@s30"),
                          prompt("FAX :"),
                          entry("CON:CONFAX", "@s20"),
                          prompt("CONTACTO :"),
                          entry("CON:CONPER", "@s60"),
                          prompt("EMAIL:"),
                          entry("CON:CONMAIL", "@s60"),
                          prompt("LUGAR LLEGADA :"),
                          entry("CON:LUGLLE", "@s60").named(Place),
                      })
                          .named(General) })
                .named(Sheet),
        }) };
}

} // namespace vlm::masters
