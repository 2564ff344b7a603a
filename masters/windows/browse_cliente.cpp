/*
 * Sets up the shared contact browse for clients: the kind to list, the right, the form and the two
 * report names are all it adds.
 */
#include "masters/windows/browse_cliente.h"

#include "masters/contact_rules.h"

namespace vlm::masters {

BROWSECLIENTE::BROWSECLIENTE()
    : ContactKindBrowse({ .procedure = "BROWSECLIENTE",
        .title = "CONSULTA DE CLIENTES",
        .rightName = "BrowseCliente",
        .contactKind = std::string(KindClient),
        .form = "UPDATECLIENTE",
        .activeList = "REPCLIENTES_ACTIVOS",
        .inactiveList = "REPCLIENTES_DESACTIVOS" })
{
}

} // namespace vlm::masters
