#include "masters/reports/contact_list_job.h"

#include "shell/support/report/report_frame.h"

#include <utility>
#include <vector>

namespace vlm::masters {

namespace {

// The contact lists were designed for a dot-matrix printer's draft face at 12 characters to the inch
// and 6 lines to the inch; a 10-point fixed-pitch face has the same pitch, so the columns of the
// pictures keep their widths.
constexpr Mils character = 1000 / 12;
constexpr Mils line = 1000 / 6;
constexpr Mils margin = 400;
constexpr Mils pageWidth = 11693 - 2 * margin; // A4 landscape

constexpr Mils codeX = 0;
constexpr Mils nameX = 5 * character;
constexpr Mils rucX = 5600;
constexpr Mils phoneX = rucX + 12 * character;

// The room of a field of so many characters, with a little to spare: a fixed-pitch face found in place
// of the printer's may run a few hundredths wider, and a field's last character must not be clipped.
constexpr Mils columns(int characters)
{
    return characters * 1030 / 12;
}

} // namespace

bool ContactListJob::listsKindLeavingOut(const Contacto& contact, std::string_view leftOutState) const
{
    return clip(contact.CONTIPO.view()) == clip(Ld_Tipo.view()) && clip(contact.ESTADO.view()) != clip(leftOutState);
}

ContactListJob::ContactListJob(std::string_view title, std::string_view kind)
    : title_(title)
    , Ld_Tipo(kind)
    , view_(CON, "Contac02", [this](const Contacto& contact) { return selects(contact); })
    , layout_(makeLayout(title))
{
    bindings_.bindRecord("CON", CON.rec);
    bindings_.bindRecord("ZON", ZON.rec);
    bindings_.bind("Ld_Tipo", [this] { return ReportValue(Ld_Tipo.str()); });
}

ReportLayout ContactListJob::makeLayout(std::string_view title)
{
    ReportLayout layout;
    layout.paper = { PaperSize::A4, PaperOrientation::Landscape, margin, margin, margin };
    layout.font = { "Courier New", 10, false, false, true };
    ReportFont bold = layout.font;
    bold.bold = true;

    layout.pageHeader.height = 6 * line;
    layout.pageHeader.controls = {
        ReportControl::pageNumber(pageWidth - columns(16), 0, columns(16), "pPágina <<<#p", ReportAlign::Right),
        ReportControl::label(0, line, pageWidth, std::string(title), ReportAlign::Center).withFont(bold),
        ReportControl::label(codeX, 3 * line, columns(60), "Codigo / Razon social / Direccion / Contacto")
            .withFont(bold),
        ReportControl::label(rucX, 3 * line, columns(60), "RUC / Telefono / Celular / Fax / Mail").withFont(bold),
        ReportControl::line(0, 4 * line + line / 2, pageWidth, 0),
    };

    layout.detail.height = 4 * line + line / 2;
    layout.detail.controls = {
        ReportControl::field(codeX, 0, columns(4), "CON:CONCOD", "@p####p"),
        ReportControl::field(nameX, 0, columns(60), "CON:CONRAZ", "@s60"),
        ReportControl::field(rucX, 0, columns(11), "CON:CONRUC", "@p###########p"),
        ReportControl::field(phoneX, 0, columns(30), "CON:CONTEL", "@s30"),
        ReportControl::field(nameX, line, columns(60), "CON:CONDIR", "@s60"),
        ReportControl::field(phoneX, line, columns(30), "CON:CONCEL", "@s30"),
        ReportControl::field(nameX, 2 * line, columns(40), "ZON:ZONNOM", "@s40"),
        ReportControl::field(phoneX, 2 * line, columns(30), "CON:CONFAX", "@s30"),
        ReportControl::field(nameX, 3 * line, columns(60), "CON:CONPER", "@s60"),
        ReportControl::field(rucX, 3 * line, columns(60), "CON:CONMAIL", "@s60"),
    };
    return layout;
}

bool ContactListJob::openFiles(ReportFrame& frame)
{
    conUse_.emplace(Contacto_file);
    zonUse_.emplace(Zona_file);
    return frame.openFile(CON) && frame.openFile(ZON);
}

void ContactListJob::closeFiles()
{
    CON.close();
    ZON.close();
    conUse_.reset();
    zonUse_.reset();
}

// Tens of thousands of contacts are listed from a record of some sixty fields, of which the list
// prints ten: it reads those, the ones it selects by and the zone beside each, in one read.
Status ContactListJob::openView()
{
    std::vector<int> fields = boundFields(layout_, "CON", CON.decl());
    for (const auto field : { Contacto::F::CONTIPO, Contacto::F::ESTADO, Contacto::F::ZONCOD })
        fields.push_back(static_cast<int>(field));
    view_.readOnly(std::move(fields),
        { { &ZON, ZON.decl().keyIndex("Zona01"), { static_cast<int>(Contacto::F::ZONCOD) },
            boundFields(layout_, "ZON", ZON.decl()) } });
    return view_.open();
}

// A zone code that names no zone prints an empty zone line, never the zone of the contact before
// (a joined read leaves the buffer blank by itself).
bool ContactListJob::beforeDetail()
{
    if (CON.joining())
        return true;
    ZON.rec.ZONCOD = CON.rec.ZONCOD;
    if (!ZON.get("Zona01"))
        ZON.clear();
    return true;
}

} // namespace vlm::masters
