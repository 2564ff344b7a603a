#include "concession/attendance/reports/reptrabajadores_nombre.h"

#include "concession/attendance/worker_code_picture.h"
#include "dictionary/engine/nocase_collation.h"
#include "dictionary/picture.h"
#include "shell/support/report/report_frame.h"

namespace vlm::concession {

namespace {

using C = ReportControl;

constexpr Mils workersPageWidth = 11693 - 2 * 400; // A4 across, inside its margins
constexpr Mils workerRowHeight = 180;

// Where a column starts, in characters of the list's face: 8 points of a fixed pitch, 15 to the inch.
constexpr Mils workersColumn(int character)
{
    return character * 1000 / 15;
}

// Columns, left to right, shared by the headings and the detail: each holds its field at full width
// (a code of seven digits, a name of fifty characters) and a blank, which takes the sheet across.
constexpr Mils workerCodeX = workersColumn(0);
constexpr Mils workerNameX = workersColumn(8);
constexpr Mils workerAreaX = workersColumn(59);
constexpr Mils workerJobX = workersColumn(100);
constexpr Mils workerCompanyCodeX = workersColumn(141);
constexpr Mils workerActiveX = workersColumn(152);
constexpr Mils workerActiveWidth = workersColumn(6);
static_assert(workerActiveX + workerActiveWidth <= workersPageWidth);

std::string workerPictured(double value, const char* picture)
{
    return Picture::parse(picture)->format(value);
}

ReportFont workersListFont()
{
    // The site's draft printer face: fixed pitch, so the columns stand under their headings.
    return { "DRAFT 12CPI", 8, false, false, true };
}

} // namespace

std::string workersListTitle(StdDate day, StdTime time)
{
    return std::string(
        clip("REPORTE DE TRABAJADORES AL : " + workerPictured(day, "@D06B") + " - " + workerPictured(time, "@T04B")));
}

WorkersByTypeReport::WorkersByTypeReport(StdDate day, StdTime time)
    : LD_TITULO1(workersListTitle(day, time))
    , view_(TRB, "KeyTipo")
    , layout_(makeLayout())
{
    bindings_.bindRecord("TRB", TRB.rec);
    bindings_.bind("LD_TITULO1", [this] { return ReportValue(LD_TITULO1); });
    // The list runs by the type ignoring its case, and so do its groups: "OBRERO" and "obrero", as the
    // personnel file may bring them, are one group with one count.
    bindings_.bind("LD_TIPO", [this] { return ReportValue(foldedNoCase(clip(TRB.rec.TIPO.view()))); });
}

ReportLayout WorkersByTypeReport::makeLayout()
{
    ReportLayout layout;
    layout.paper = { PaperSize::A4, PaperOrientation::Landscape, 400, 400, 400 };
    layout.font = workersListFont();

    layout.pageHeader.height = 600;
    layout.pageHeader.controls = {
        C::field(0, 0, workersPageWidth, "LD_TITULO1", "@s80"),
        C::label(workerCodeX, 300, workerNameX - workerCodeX, "Codigo"),
        C::label(workerNameX, 300, workerAreaX - workerNameX, "Trabajador"),
        C::label(workerAreaX, 300, workerJobX - workerAreaX, "Area"),
        C::label(workerJobX, 300, workerCompanyCodeX - workerJobX, "Ocupacion"),
        C::label(workerCompanyCodeX, 300, workerActiveX - workerCompanyCodeX, "Cod.Cia"),
        C::label(workerActiveX, 300, workerActiveWidth, "Activo"),
        C::line(0, 520, workersPageWidth, 0),
    };

    ReportGroup byType;
    byType.breakOn = "LD_TIPO";
    byType.header.height = 250;
    byType.header.controls = {
        C::label(0, 40, 500, "TIPO :"),
        C::field(500, 40, 1000, "TRB:TIPO", "@S10"),
    };
    byType.footer.height = 300;
    byType.footer.controls = {
        C::line(0, 20, workersPageWidth, 0),
        C::label(workerNameX, 60, 1300, "TOTAL X TIPO :"),
        C::count(workerNameX + 1300, 60, 300, "@N3"),
    };
    layout.groups = { std::move(byType) };

    layout.detail.height = workerRowHeight;
    layout.detail.controls = {
        C::field(workerCodeX, 0, workerNameX - workerCodeX, "TRB:TRACOD", WorkerCodePicture),
        C::field(workerNameX, 0, workerAreaX - workerNameX, "TRB:NOMBRES", "@S50"),
        C::field(workerAreaX, 0, workerJobX - workerAreaX, "TRB:AREA", "@S40"),
        C::field(workerJobX, 0, workerCompanyCodeX - workerJobX, "TRB:OCUPACION", "@S40"),
        C::field(workerCompanyCodeX, 0, workerActiveX - workerCompanyCodeX, "TRB:CODEMP", "@S10"),
        C::field(workerActiveX, 0, workerActiveWidth, "TRB:ACTIVO", "@S2"),
    };

    layout.pageFooter.height = 250;
    layout.pageFooter.controls = {
        C::pageNumber(workersPageWidth - 2000, 40, 2000, "pPAGINA :  <<<<#p", ReportAlign::Right),
    };
    return layout;
}

bool WorkersByTypeReport::openFiles(ReportFrame& frame)
{
    trbUse_.emplace(Trabajad_file);
    return frame.openFile(TRB);
}

void WorkersByTypeReport::closeFiles()
{
    TRB.close();
    trbUse_.reset();
}

long WorkersByTypeReport::recordsToProcess()
{
    return static_cast<long>(TRB.records());
}

REPTRABAJADORES_NOMBRE::REPTRABAJADORES_NOMBRE()
    : ReportProcedure(
        "REPTRABAJADORES_NOMBRE", [] { return std::make_unique<WorkersByTypeReport>(today(), clockNow()); })
{
    // Started from the menu, the list asks for its right as a window does; it registers no list.
    setRights("RepTrabajadores_Nombre", "Access");
}

} // namespace vlm::concession
