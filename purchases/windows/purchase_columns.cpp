/*
 * Supplies the columns for lists of purchase headers, each with a heading, a field, a picture and
 * a width; the CON:, TCO: and MON: columns are not header fields, so the browse must join those
 * records itself.
 */
#include "purchases/windows/purchase_columns.h"

#include "dictionary/whole_figures.h"

namespace vlm::purchases {

std::vector<ListColumn> purchaseHeaderColumns()
{
    return { { "# Mov.", "CAB:NROMOV", "@p#######p", 8 }, { "Fecha", "CAB:FECHA", "@d06b", 10 },
        { "Dc", "CAB:DOCCOD", "@s2", 3 }, { "Ser", "CAB:SERIE", "@p###p", 4 },
        { "Numero", "CAB:NUMERO", "@p#######p", 8 }, { "Razon Social", "CON:CONRAZ", "@s60", 25 },
        { "Condiciones", "TCO:DESCOM", "@s40", 15 }, { "M", "MON:MONSIM", "@s3", 3 },
        { "SubTotal", "CAB:SUBTOT", WholeAmountPicture, 15 }, { "IGV", "CAB:IGV", WholeAmountPicture, 15 },
        { "Total", "CAB:TOTAL", WholeAmountPicture, 15 }, { "Imp", "CAB:IMPRESO", "@s2", 3 } };
}

} // namespace vlm::purchases
