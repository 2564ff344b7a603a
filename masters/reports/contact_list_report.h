#pragma once

#include "dictionary/records/contacto.h"
#include "masters/reports/contact_list_job.h"

#include <string_view>

namespace vlm::masters {

// What tells the contact lists apart: the kind of contact listed, the state left out and the title.
struct ContactList {
    std::string_view procedure;
    std::string_view kind;
    std::string_view leftOutState;
    std::string_view title;
};

inline constexpr ContactList REPCLIENTES_ACTIVOS { "REPCLIENTES_ACTIVOS", "CLIENTE", "DESACTIVO",
    "REPORTE DE CLIENTES ACTIVOS" };
inline constexpr ContactList REPCLIENTES_DESACTIVOS { "REPCLIENTES_DESACTIVOS", "CLIENTE", "ACTIVO",
    "REPORTE DE CLIENTES DESACTIVOS" };
inline constexpr ContactList REPPROVEEDORES { "REPPROVEEDORES", "PROVEEDOR", "DESACTIVO", "REPORTE DE PROVEEDORES" };

// The contacts of one kind by company name, four lines each, with the zone read for every contact.
// A contact is listed unless its state is the one left out, so a contact with a blank state appears in
// both client lists.
class ContactListReport final : public ContactListJob {
public:
    explicit ContactListReport(const ContactList& list);

    // Kind and state compare letter for letter, as in the supplier lists.
    bool selects(const Contacto& contact) const override;

private:
    ContactList list_;
};

} // namespace vlm::masters
