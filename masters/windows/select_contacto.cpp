/*
 * Lists the contacts of the kind named by the global Gd_Tipo_Contacto, to pick, add, change or
 * delete one. setUp copies the global into kind_, and both the list filter and the priming of a
 * new record read that copy. They read it when they run, not when the constructor declares them,
 * so setUp must come before the list is filled.
 */
#include "masters/windows/select_contacto.h"

#include "dictionary/globals.h"
#include "masters/contact_rules.h"
#include "masters/windows/contact_kind_sorts.h"

namespace vlm::masters {

SELECTCONTACTO::SELECTCONTACTO()
    : BrowseProcedure("SELECTCONTACTO", layout())
{
    // Each name after Access guards the button of that name in layout, so this string and the
    // guardedBy names must stay in step.
    setRights("SelectContacto", "Access|Agregar|Cambiar|Eliminar|Seleccionar|Cerrar|Ayuda");
    useFile(contacts);
    const auto ofKind = [this] { return isOfKind(contacts.rec.CONTIPO.view(), kind_); };
    addList({ .list = List,
        .file = BrowseFile::of(contacts),
        .sorts = contactKindSorts(ofKind, /*rucScrollStops=*/true),
        .sheet = Sheet,
        .insert = Insert,
        .change = Change,
        .remove = Delete,
        .select = Select,
        .form = "UPDATECONTACTO",
        // The new contact carries the kind this list shows to its form.
        .primeInsert = [this] { contacts.rec.CONTIPO = kind_; } });
    setCloseButton(Close);
}

void SELECTCONTACTO::setUp()
{
    // Holding a copy keeps the filter and new contacts on one kind, even if another window changes
    // the global later.
    kind_ = Gd_Tipo_Contacto.str();
}

WindowLayout SELECTCONTACTO::layout()
{
    return { .kind = WindowKind::Child,
        .title = "SELECCIONAR CONTACTO",
        .controls = {
            vlm::list("CON:CONRAZ",
                { { "Razon Social", "CON:CONRAZ", "@s60", 40 }, { "Razon comercial", "CON:RAZCOM", "@s80", 25 },
                    { "R.U.C.", "CON:CONRUC", "@p###########p", 12 }, { "Codigo", "CON:CONCOD", "@p####p", 6 },
                    { "Tipo", "CON:CONTIPO", "@s10", 10 } })
                .named(List),
            button("&Agregar").named(Insert).guardedBy("Agregar"),
            button("&Cambiar").named(Change).guardedBy("Cambiar"),
            button("&Eliminar").named(Delete).guardedBy("Eliminar"),
            button("&Seleccionar").named(Select).guardedBy("Seleccionar"),
            sheet({ tab("Razon Social", {}), tab("Razon Comercial", {}), tab("RUC", {}), tab("Codigo", {}) })
                .named(Sheet),
            button("Cerrar").named(Close).asCancel().guardedBy("Cerrar"),
            button("Ayuda").guardedBy("Ayuda"),
        } };
}

} // namespace vlm::masters
