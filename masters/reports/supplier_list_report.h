#pragma once

#include "dictionary/records/contacto.h"
#include "masters/reports/contact_list_job.h"

#include <string_view>

namespace vlm::masters {

// What tells the two supplier lists apart: the state left out and the title.
struct SupplierList {
    std::string_view procedure;
    std::string_view leftOutState;
    std::string_view title;
};

inline constexpr SupplierList REPPROVEEDORES_ACTIVOS { "REPPROVEEDORES_ACTIVOS", "DESACTIVO",
    "REPORTE DE PROVEEDORES ACTIVOS" };
inline constexpr SupplierList REPPROVEEDORES_DESACTIVOS { "REPPROVEEDORES_DESACTIVOS", "ACTIVO",
    "REPORTE DE PROVEEDORES DESACTIVOS" };

// The suppliers by company name, four lines each, laid out as the contact lists. Unlike the supplier
// browse, these lists compare kind and state letter for letter: a contact whose kind was typed
// "proveedor" is on neither list, and one with a blank or unusual state is on both.
class SupplierListReport final : public ContactListJob {
public:
    explicit SupplierListReport(const SupplierList& list);

    bool selects(const Contacto& contact) const override;

private:
    SupplierList list_;
};

} // namespace vlm::masters
