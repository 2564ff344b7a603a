#include "accounts/reports/collection_control_job.h"

#include "accounts/reports/account_report_layout.h"
#include "dictionary/fixed_string.h"
#include "shell/support/report/report_frame.h"

namespace vlm::accounts {

namespace {

using C = ReportControl;

// The cells of a row, left to right: their left edges and the sheet's right edge.
constexpr int orderAt = 0;
constexpr int clientAt = 6;
constexpr int invoicesAt = 87;
constexpr int totalAt = 100;
constexpr int stampAt = 111;
constexpr int rowEnd = 139;
constexpr Mils rowHeight = 3 * Line;

} // namespace

CollectionControlJob::CollectionControlJob(AccountReportCall call)
    : layout_(makeLayout())
{
    // The payables' mode has no collector: its heading stays blank.
    const std::string titulo1 = call.payables() ? std::string() : headingAt("HOJA DE CONTROL DE COBRANZAS", call);
    const std::string titulo2
        = call.payables() ? std::string() : std::string(clip(" VENDEDOR : " + std::string(clip(call.salesmanName))));
    bindings_.bind("LD_TITULO1", [titulo1] { return ReportValue(titulo1); });
    bindings_.bind("LD_TITULO2", [titulo2] { return ReportValue(titulo2); });
    bindings_.bindRecord("KAR", files_.work.rec);
    bindings_.bindRecord("CON", files_.CON.rec);
}

ReportLayout CollectionControlJob::makeLayout()
{
    // Landscape, for the client's name at full width beside the room for the stamp.
    ReportLayout layout = draftLayout(PaperOrientation::Landscape);
    layout.pageHeader = draftPageHeader(layout, {},
        { C::label(columns(orderAt), 0, room(5), "ORDEN"), C::label(columns(clientAt), 0, room(30), "CLIENTE"),
            C::label(columns(invoicesAt), 0, room(12), "FACTURAS"), C::label(columns(totalAt), 0, room(10), "TOTAL"),
            C::label(columns(stampAt), 0, room(27), "SELLO Y FIRMA DE LA EMPRESA") });
    layout.detail.height = rowHeight;
    layout.detail.controls = {
        C::field(columns(orderAt), Line, room(4), "KAR:PIEZAS", "@N4", ReportAlign::Right),
        C::field(columns(clientAt), Line, room(80), "CON:CONRAZ", "@s80"),
    };
    for (int at : { clientAt, invoicesAt, totalAt, stampAt, rowEnd })
        layout.detail.controls.push_back(C::line(columns(at) - Column / 2, 0, 0, rowHeight));
    layout.detail.controls.push_back(C::line(0, rowHeight, columns(rowEnd), 0));
    layout.pageFooter.height = 3 * Line;
    layout.pageFooter.controls = {
        C::line(0, 0, columns(rowEnd), 0),
        C::label(0, Line / 2, room(20), "OBSERVACIONES"),
    };
    return layout;
}

bool CollectionControlJob::openFiles(ReportFrame& frame)
{
    return files_.open(frame);
}

void CollectionControlJob::closeFiles()
{
    files_.close();
}

// In the order the clients were written, which is their order number's.
Status CollectionControlJob::openView()
{
    files_.work.set();
    return Status::ok();
}

bool CollectionControlJob::beforeDetail()
{
    files_.readContact(files_.work.rec.CONCOD);
    return true;
}

} // namespace vlm::accounts
