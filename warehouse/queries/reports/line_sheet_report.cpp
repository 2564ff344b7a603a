/*
 * Feeds a stock sheet from the Kardex work file through the view, fetching each row's unit into
 * the buffer the bindings read. Derived reports supply the layout.
 */
#include "warehouse/queries/reports/line_sheet_report.h"

#include "shell/support/report/report_frame.h"

namespace vlm::warehouse {

LineSheetReport::LineSheetReport(ReportLayout layout)
    : layout_(std::move(layout))
{
    bindings_.bindRecord("KAR", KAR.rec);
    bindings_.bindRecord("UNI", UNI.rec);
}

bool LineSheetReport::openFiles(ReportFrame& frame)
{
    for (const FileDecl* decl : { &Kardex_file, &Unidades_file })
        uses_.push_back(std::make_unique<FileUse>(*decl));
    // The units file is not tried when Kardex fails to open.
    return frame.openFile(KAR) && frame.openFile(UNI);
}

void LineSheetReport::closeFiles()
{
    KAR.close();
    UNI.close();
    uses_.clear();
}

// A unit that is gone prints blank.
bool LineSheetReport::beforeDetail()
{
    UNI.clear();
    UNI.rec.UNDCOD = KAR.rec.UNDCOD;
    if (!UNI.get("KeyUndCod"))
        UNI.clear();
    return true;
}

} // namespace vlm::warehouse
