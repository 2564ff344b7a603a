/*
 * Reads the work file's rows through a view on KeyFecha and joins each to its contact, with both
 * record buffers bound by name so that a layout's controls print the current row.
 */
#include "shell/support/report/register_work_report.h"

#include "shell/support/report/report_frame.h"

#include <iterator>

namespace vlm {

RegisterWorkReport::RegisterWorkReport(std::string title, ReportLayout layout)
    : title_(std::move(title))
    , view_(REG, "KeyFecha")
    , layout_(std::move(layout))
{
    bindings_.bindRecord("REG", REG.rec);
    bindings_.bindRecord("CON", CON.rec);
    const Real RepRegCV::*amounts[]
        = { &RepRegCV::BIOG, &RepRegCV::BIOE, &RepRegCV::IGV, &RepRegCV::BV, &RepRegCV::TOTAL, &RepRegCV::RETENCION };
    const char* names[] = { "BIOG", "BIOE", "IGV", "BV", "TOTAL", "RETENCION" };
    for (std::size_t i = 0; i < std::size(amounts); ++i)
        bindings_.bind(std::string("LD_COUNTED:") + names[i],
            [this, amount = amounts[i]] { return ReportValue(REG.rec.ANULADO.blank() ? REG.rec.*amount : 0.0); });
}

bool RegisterWorkReport::openFiles(ReportFrame& frame)
{
    regUse_.emplace(RepRegCV_file);
    conUse_.emplace(Contacto_file);
    // Stops at the first file that fails, so openOwnFiles runs only with both files open.
    return frame.openFile(REG) && frame.openFile(CON) && openOwnFiles(frame);
}

void RegisterWorkReport::closeFiles()
{
    closeOwnFiles();
    REG.close();
    CON.close();
    regUse_.reset();
    conUse_.reset();
}

bool RegisterWorkReport::beforeDetail()
{
    CON.clear();
    CON.rec.CONCOD = REG.rec.CONCOD;
    // A failed get clears the buffer again, since CONCOD was already set for the search and would
    // otherwise stay in it.
    if (!CON.get("Contac01"))
        CON.clear();
    return true;
}

} // namespace vlm
