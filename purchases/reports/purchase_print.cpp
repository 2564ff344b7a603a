/*
 * Builds the printed purchase from the stock documents' layout: it takes their head, appends three
 * caption and field pairs and puts the result back as the page header, leaving the rest of the
 * layout as it was.
 */
#include "purchases/reports/purchase_print.h"

#include "shell/support/report/draft_columns.h"
#include "warehouse/documents/reports/stock_document_print.h"

namespace vlm::purchases {

ReportLayout purchaseLayout()
{
    using C = ReportControl;
    ReportLayout layout = warehouse::stockDocumentLayout();
    std::vector<ReportControl> head = warehouse::stockDocumentHead();
    // A field starts where its caption ends: 47 + 23 = 70, 139 + 22 = 161, 112 + 27 = 139.
    for (ReportControl control : {
             C::label(mm(47), mm(1), mm(23), "CONDICION :"),
             C::field(mm(70), mm(1), mm(66), "TCO:DESCOM", "@s40")
                 .withFont(fixedPitchWithin(warehouse::stockDocumentFace, mm(66), 40)),
             C::label(mm(139), mm(6), mm(22), "F.INGRESO :"),
             C::field(mm(161), mm(6), mm(22), "CAB:FECHA", "@d06b"),
             C::label(mm(112), mm(16), mm(27), "F.DOCUMENTO :"),
             C::field(mm(139), mm(16), mm(22), "CAB:FCHDOC", "@d06b"),
         })
        head.push_back(control);
    layout.pageHeader.controls = std::move(head);
    return layout;
}

} // namespace vlm::purchases
