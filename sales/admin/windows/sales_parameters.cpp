/*
 * Keeps the shared parameters as members of the window, binds them to the names the controls use,
 * and registers the globals they are handed back to. A derived constructor passes in its layout
 * and then calls the lookups; its setUp calls primeSalesDefaults. The control builders and the
 * lookups must be given the same CodeControls, since those numbers are all that ties an entry to
 * its button and name.
 */
#include "sales/admin/windows/sales_parameters.h"

#include "dictionary/globals.h"
#include "masters/contact_rules.h"

namespace vlm::sales {

SalesQueryWindow::SalesQueryWindow(std::string name, WindowLayout layout)
    : QueryWindow(std::move(name), std::move(layout))
{
    showRunProgress();
    useFile(warehouses);
    useFile(documents);
    useFile(contacts);
    // The bound names are those of globals, but they lead to the window's members: typing in
    // "Gd_Almacen" changes warehouse and leaves the global alone until it is handed back.
    bindings().addLocal("Gd_Almacen", warehouse);
    bindings().addLocal("Gd_Documento", document);
    bindings().addLocal("Gd_Contacto", contact);
    bindings().addLocal("Gd_Fecha_Desde", from);
    bindings().addLocal("Gd_Fecha_Hasta", to);
    bindings().addLocal("LD_ALMNOM", LD_ALMNOM);
    bindings().addLocal("LD_DOCNOM", LD_DOCNOM);
    bindings().addLocal("LD_CONNOM", LD_CONNOM);
    // The movement kind, transaction and contact kind have no entry bound here, yet they are
    // handed back too, so that a later window finds a matching set.
    handBack(warehouse, Gd_Almacen);
    handBack(movementKind, Gd_Tipo_Transaccion);
    handBack(transaction, Gd_Transaccion);
    handBack(document, Gd_Documento);
    handBack(contactKind, Gd_Tipo_Contacto);
    handBack(contact, Gd_Contacto);
    handBack(from, Gd_Fecha_Desde);
    handBack(to, Gd_Fecha_Hasta);
}

void SalesQueryWindow::lookUpWarehouse(CodeControls w)
{
    lookUp(w.pick,
        CodeEntry<Almacen, Long> { warehouses, "Almace01", &Almacen::ALMCOD, "BROWSEALMACEN", w.entry, w.name },
        warehouse, LD_ALMNOM, [](const Almacen& found) { return found.ALMNOM; });
}

void SalesQueryWindow::lookUpDocument(CodeControls d)
{
    lookUp(d.pick,
        CodeEntry<Document, String<2>> { documents, "Docume01", &Document::DOCCOD, "BROWSEDOCUMENT", d.entry, d.name },
        document, LD_DOCNOM, [](const Document& found) { return found.DOCNOM; });
}

void SalesQueryWindow::lookUpContact(CodeControls c)
{
    // The last lambda puts the window's contact kind in the global that SELECTCONTACTO goes by.
    // Without it the list would follow the kind some other window left there.
    lookUp(c.pick,
        CodeEntry<Contacto, Long> { contacts, "Contac01", &Contacto::CONCOD, "SELECTCONTACTO", c.entry, c.name,
            [this] { Gd_Tipo_Contacto = contactKind; } },
        contact, LD_CONNOM, [](const Contacto& found) { return found.CONRAZ.str(); });
}

void SalesQueryWindow::lookUpCodes(CodeControls w, CodeControls d, CodeControls c)
{
    lookUpWarehouse(w);
    lookUpDocument(d);
    lookUpContact(c);
}

void SalesQueryWindow::primeSalesDefaults()
{
    warehouse = Gd_CFG_Almacen;
    movementKind = "SALIDA";
    transaction = Gd_CFG_Venta;
    document = "";
    contactKind = std::string(masters::KindClient);
    contact = 0;
    // The range ends today and not at the month's end: opened on 17 May, it runs from 1 May to 17
    // May.
    from = firstOfMonth(today());
    to = today();
}

// This builder and the ones below are static because derived layouts call them before the base
// class is constructed.
std::vector<ControlDecl> SalesQueryWindow::warehouseControls(CodeControls c)
{
    return codeControls("ALMACEN :", "Gd_Almacen", "@p<<##p", "LD_ALMNOM", "@s40", c.pick, c.entry, c.name);
}

std::vector<ControlDecl> SalesQueryWindow::documentControls(CodeControls c)
{
    return codeControls("DOCUMENTO :", "Gd_Documento", "@s2", "LD_DOCNOM", "@s40", c.pick, c.entry, c.name);
}

std::vector<ControlDecl> SalesQueryWindow::contactControls(const char* prompt, CodeControls c)
{
    return codeControls(prompt, "Gd_Contacto", "@p####p", "LD_CONNOM", "@s60", c.pick, c.entry, c.name);
}

void SalesQueryWindow::append(std::vector<ControlDecl>& controls, std::vector<ControlDecl> more)
{
    // The argument is the function's own copy, so its controls can be moved out. They keep their
    // order, and successive calls set the order of the whole window.
    for (ControlDecl& control : more)
        controls.push_back(std::move(control));
}

} // namespace vlm::sales
