/*
 * Lists the cash accounts in code order, supplying only a title, a key and the columns to the
 * generic list report.
 */
#include "cash/reports/repcuentas_codigo.h"

namespace vlm::cash {

namespace {

// Each column starts where the one before ends: 100 + 1200 = 1300, so widening one means moving
// those after it.
constexpr ListReportColumn accountColumns[] = {
    { "Codigo", "CUE:CODIGO_CUENTA", "@s10", 100, 1200 },
    { "Nombre Cuenta", "CUE:NOMBRE_CUENTA", "@s40", 1300, 3700 },
    { "Tipo", "CUE:TIPO_CUENTA", "@s10", 5000, 1300 },
    { "Estado", "CUE:ESTADO_CUENTA", "@s10", 6300, 1200 },
};

} // namespace

REPCUENTAS_CODIGO::REPCUENTAS_CODIGO()
    : ListReport("REPORTE DE CUENTAS DE CAJA", "KeyCodigo_Cuenta", accountColumns)
{
}

} // namespace vlm::cash
