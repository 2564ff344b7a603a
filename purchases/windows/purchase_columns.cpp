#include "purchases/windows/purchase_columns.h"

namespace vlm::purchases {

std::vector<ListColumn> purchaseHeaderColumns()
{
    return { { "# Mov.", "CAB:NROMOV", "@p#######p", 8 }, { "Fecha", "CAB:FECHA", "@d06b", 10 },
        { "Dc", "CAB:DOCCOD", "@s2", 3 }, { "Ser", "CAB:SERIE", "@p###p", 4 },
        { "Numero", "CAB:NUMERO", "@p#######p", 8 }, { "Razon Social", "CON:CONRAZ", "@s60", 25 },
        { "Condiciones", "TCO:DESCOM", "@s40", 15 }, { "M", "MON:MONSIM", "@s3", 3 },
        { "SubTotal", "CAB:SUBTOT", "@n10.2", 10 }, { "IGV", "CAB:IGV", "@n10.2", 10 },
        { "Total", "CAB:TOTAL", "@n10.2", 10 }, { "Imp", "CAB:IMPRESO", "@s2", 3 } };
}

} // namespace vlm::purchases
