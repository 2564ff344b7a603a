/*
 * Supplies the provider kind, rights name, update form and two printed reports to the shared
 * contact list, which holds the behaviour itself.
 */
#include "masters/windows/browse_proveedor.h"

#include "masters/contact_rules.h"

namespace vlm::masters {

BROWSEPROVEEDOR::BROWSEPROVEEDOR()
    : ContactKindBrowse({ .procedure = "BROWSEPROVEEDOR",
        .title = "CONSULTA DE PROVEEDORES",
        .rightName = "BrowseProveedor",
        .contactKind = std::string(KindProvider),
        .form = "UPDATEPROVEEDOR",
        .activeList = "REPPROVEEDORES_ACTIVOS",
        .inactiveList = "REPPROVEEDORES_DESACTIVOS" })
{
}

} // namespace vlm::masters
