/*
 * Shows the contacts of one kind in several orders, with update buttons and two printed lists. The
 * Kind given at construction supplies the title, rights, form and reports, while one filter on the
 * contact type narrows every order. Both print buttons go through the same method, which calls the
 * report and then refreshes the window.
 */
#include "masters/windows/contact_kind_browse.h"

#include <QPushButton>

#include "masters/contact_rules.h"
#include "masters/windows/contact_kind_sorts.h"

namespace vlm::masters {

// The base is initialized first, so the procedure name and title are read from kind before kind_
// takes it over by move; from there on only kind_ may be used.
ContactKindBrowse::ContactKindBrowse(Kind kind)
    : BrowseProcedure(kind.procedure, layout(kind.title))
    , kind_(std::move(kind))
{
    setRights(kind_.rightName, "Access|Agregar|Cambiar|Eliminar");
    useFile(contacts);
    // The filter reads the contacts buffer and kind_ through this each time it runs, so it tests
    // whichever record the buffer holds at that moment.
    const auto ofKind = [this] { return isOfKind(contacts.rec.CONTIPO.view(), kind_.contactKind); };
    addList({ .list = List,
        .file = BrowseFile::of(contacts),
        .sorts = contactKindSorts(ofKind, /*rucScrollStops=*/false),
        .sheet = Sheet,
        .insert = Insert,
        .change = Change,
        .remove = Delete,
        .select = Select,
        .form = kind_.form });
    setCloseButton(Close);
    connect(control<QPushButton>(PrintActive), &QPushButton::clicked, this, [this] { print(kind_.activeList); });
    connect(control<QPushButton>(PrintInactive), &QPushButton::clicked, this, [this] { print(kind_.inactiveList); });
}

// The lists cover every contact of the kind; the highlighted one plays no part in them.
void ContactKindBrowse::print(const std::string& report)
{
    call(report);
    setForceRefresh(true);
    refresh();
}

WindowLayout ContactKindBrowse::layout(const QString& title)
{
    // The tabs keep the order of contactKindSorts: Razon Social, Razon Comercial, RUC, Codigo.
    return { .kind = WindowKind::Child,
        .title = title,
        .controls = {
            vlm::list("CON:CONRAZ",
                { { "Razon Social", "CON:CONRAZ", "@s60", 40 }, { "Razon Comercial", "CON:RAZCOM", "@s80", 25 },
                    { "Telefono", "CON:CONTEL", "@s30", 15 }, { "Fax", "CON:CONFAX", "@s30", 12 },
                    { "Estado", "CON:ESTADO", "@s10", 10 }, { "RUC", "CON:CONRUC", "@p###########p", 12 },
                    { "Codigo", "CON:CONCOD", "@p####p", 6 } })
                .named(List),
            button("&Agregar").named(Insert).guardedBy("Agregar"),
            button("&Cambiar").named(Change).guardedBy("Cambiar"),
            button("&Eliminar").named(Delete).guardedBy("Eliminar"),
            button("Imprimir Activos").named(PrintActive),
            button("Imprimir Desactivos").named(PrintInactive),
            button("&Seleccionar").named(Select),
            sheet({ tab("Razon Social", {}), tab("Razon Comercial", {}), tab("RUC", {}), tab("Codigo", {}) })
                .named(Sheet),
            button("Cerrar").named(Close).asCancel(),
            button("Ayuda"),
        } };
}

} // namespace vlm::masters
