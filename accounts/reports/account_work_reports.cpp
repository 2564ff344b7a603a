#include "accounts/reports/account_work_reports.h"

#include "dictionary/fixed_string.h"
#include "dictionary/picture.h"

namespace vlm::accounts {

namespace {

using C = ReportControl;

constexpr Mils margin = 400;
constexpr Mils pageWidth = 11693 - 2 * margin; // A4 landscape
constexpr Mils line = 160;

std::string pictured(double value, const char* picture)
{
    return Picture::parse(picture)->format(value);
}

// "<title> <date> <time>", the way every list states when it was printed.
std::string printedAt(const char* title, StdDate today, StdTime now)
{
    return std::string(title) + " " + pictured(today, "@D06B") + " " + pictured(now, "@T04");
}

std::string range(const WorkReportCall& call, const char* gap)
{
    return std::string(clip("DESDE : " + pictured(call.from, "@d06b") + gap + "HASTA : " + pictured(call.to, "@d06b")));
}

// A column of a list: its caption over the first of its fields, side by side.
struct Column {
    Mils x;
    const char* caption;
    std::vector<C> fields;
};

C text(Mils x, Mils width, const char* name, const char* picture)
{
    return C::field(x, 0, width, name, picture);
}
C amount(Mils x, Mils width, const char* name, const char* picture)
{
    return C::field(x, 0, width, name, picture, ReportAlign::Right);
}

ReportLayout listLayout(const ReportFont& font, const char* pageCaption, const std::vector<Column>& columns)
{
    ReportLayout layout;
    layout.paper = { PaperSize::A4, PaperOrientation::Landscape, margin, margin, margin };
    layout.font = font;
    ReportFont bold = font;
    bold.bold = true;
    layout.pageHeader.height = 6 * line;
    layout.pageHeader.controls = {
        C::pageNumber(pageWidth - 1500, 0, 1500, std::string("p") + pageCaption + " <<<#p", ReportAlign::Right),
        C::field(0, 0, 6000, "Gd_CFG_Empresa", "@s60").withFont(bold),
        C::field(0, line, 9000, "LD_TITULO1", "@s100"),
        C::field(0, 2 * line, 9000, "LD_TITULO2", "@s100"),
        C::line(0, 5 * line + line / 2, pageWidth, 0),
    };
    layout.detail.height = line;
    for (const Column& column : columns) {
        layout.pageHeader.controls.push_back(C::label(column.x, 4 * line, 1200, column.caption).withFont(bold));
        for (const C& field : column.fields)
            layout.detail.controls.push_back(field);
    }
    return layout;
}

ReportFont arial()
{
    return { "Arial", 7 };
}

// The collections and payments lists: the same columns under their own words, the contact's name
// when the list is not grouped by contact.
struct PaidWords {
    const char* date;
    const char* voucher;
    const char* document;
    const char* applied;
    const char* reference;
    const char* contact; // null: grouped by contact
};

// A payment and what it settles, up to hundreds of millions with sign and separators.
constexpr const char* paidAmount = "@n-15.2";

ReportLayout paidLineLayout(const PaidWords& words)
{
    std::vector<Column> columns = {
        { 0, words.date, { text(0, 700, "RC2:FECHA", "@d06b") } },
        { 700, words.voucher, { text(700, 700, "RC2:NUMERO", "@p#######p") } },
        { 1400, words.document, { text(1400, 250, "RC2:DOCCOD", "@s2"), text(1650, 800, "RC2:NUMERO2", "@s10") } },
        { 2450, "Monto", { text(2450, 250, "RC2:MONCOD", "@s2"), amount(2700, 800, "RC2:PAGOS", paidAmount) } },
        { 3500, "TC", { amount(3500, 550, "RC2:TC", "@N-7.3B") } },
        { 4050, words.applied, { amount(4050, 800, "RC2:TOTAL", paidAmount) } },
        { 4950, words.reference,
            { text(4950, 250, "CCC:DOCCOD", "@s2"), text(5200, 350, "CCC:SERIE", "@p###p"),
                text(5550, 700, "CCC:NUMERO", "@p#######p") } },
    };
    Mils x = 6300;
    if (words.contact) {
        columns.push_back({ x, words.contact, { text(x, 2600, "CON:CONRAZ", "@s60") } });
        x += 2600;
    }
    columns.push_back({ x, "Observaciones", { text(x, 2000, "RC2:OBSERVACION", "@s40") } });
    ReportLayout layout = listLayout(arial(), "Página", columns);
    layout.reportFooter.height = 2 * line;
    layout.reportFooter.controls = {
        C::line(3000, 0, 1850, 0),
        C::label(2450, line / 2, 1200, "Total General :"),
        C::field(3650, line / 2, 1200, "LD_TOTAL_GENERAL", "@N15.2", ReportAlign::Right),
    };
    return layout;
}

ReportLayout groupedByContact(ReportLayout layout, std::vector<C> header, const char* closing)
{
    ReportGroup group;
    group.breakOn = "RC2:CONCOD";
    group.header.height = line + line / 2;
    group.header.controls = std::move(header);
    group.footer.height = 2 * line;
    group.footer.controls = {
        C::label(2450, line / 4, 1500, closing),
        C::field(3650, line / 4, 1200, "LD_TOTAL_CONTACTO", "@n15.2", ReportAlign::Right),
    };
    layout.groups.push_back(std::move(group));
    for (C& control : layout.reportFooter.controls)
        if (control.kind == ReportControlKind::Field)
            control.picture = "@n15.2";
    return layout;
}

ReportLayout collectionsLayout()
{
    return paidLineLayout({ "Fecha", "Ing.Cja", "Documento", "Cobrado", "Doc.Ref", "Cliente" });
}

ReportLayout collectionsByClientLayout()
{
    return groupedByContact(paidLineLayout({ "Fecha", "Ing.Cja", "Documento", "Cobrado", "Doc.Ref", nullptr }),
        { C::label(0, 0, 900, "CLIENTE :"), C::field(900, 0, 6000, "CON:CONRAZ", "@s80") }, "Total por Cliente :");
}

ReportLayout paymentsLayout()
{
    return paidLineLayout({ "Fecha", "Egr.Cja", "Documento", "Pagado", "Doc.Ref", "Proveedor" });
}

ReportLayout paymentsBySupplierLayout()
{
    return groupedByContact(paidLineLayout({ "Fecha Pago", "E.C", "Cheque", "Pagado", "Factura", nullptr }),
        { C::label(0, 0, 1000, "PROVEEDOR :"), C::field(1000, 0, 500, "RC2:CONCOD", "@p####p"),
            C::field(1600, 0, 6000, "CON:CONRAZ", "@s80") },
        "Total por Proveedor :");
}

ReportLayout portfolioLayout()
{
    ReportLayout layout = listLayout(arial(), "Página",
        {
            { 0, "Cobrado", { text(0, 700, "RC2:FECHA", "@d06b") } },
            { 700, "Cheque", { text(700, 250, "RC2:DOCCOD", "@s2"), text(950, 800, "RC2:NUMERO2", "@s10") } },
            { 1750, "Importe", { text(1750, 250, "RC2:MONCOD", "@s2"), amount(2000, 800, "RC2:PAGOS", "@n10.2") } },
            { 2900, "Doc.Ref",
                { text(2900, 250, "CCC:DOCCOD", "@s2"), text(3150, 350, "CCC:SERIE", "@p###p"),
                    text(3500, 700, "CCC:NUMERO", "@p#######p") } },
            { 4250, "Cliente", { text(4250, 2600, "CON:CONRAZ", "@s60") } },
            { 6850, "Deposito", { text(6850, 700, "RC2:FCHDEP", "@D06B") } },
            { 7550, "Disponible", { text(7550, 700, "RC2:FCHDIS", "@D06B") } },
            { 8250, "Egr.Cja", { text(8250, 600, "RC2:NUMERO", "@p######p") } },
            { 8850, "Banco", { text(8850, 2000, "BAN:NOMBRE", "@s40") } },
        });
    layout.reportFooter.height = 3 * line;
    layout.reportFooter.controls = {
        C::label(0, line / 2, 1500, "Total en Soles :"),
        C::field(1500, line / 2, 1300, "LD_SOLES", "@n15.2", ReportAlign::Right),
        C::label(0, line + line / 2, 1500, "Total en Dolares :"),
        C::field(1500, line + line / 2, 1300, "LD_DOLAR", "@n15.2", ReportAlign::Right),
    };
    return layout;
}

ReportLayout availabilityLayout()
{
    ReportLayout layout = listLayout(arial(), "Página",
        {
            { 0, "Emitido", { text(0, 650, "R1:CCC:FECHA", "@d06b") } },
            { 650, "Factura",
                { text(650, 250, "R1:CCC:DOCCOD", "@s2"), text(900, 300, "R1:CCC:SERIE", "@p###p"),
                    text(1200, 600, "R1:CCC:NUMERO", "@p#######p") } },
            { 1800, "Cliente", { text(1800, 2000, "R1:CON:CONRAZ", "@s60") } },
            { 3800, "Total", { amount(3800, 700, "R1:CCC:DEUDA", "@n10.2") } },
            { 4500, "Pagos", { amount(4500, 700, "R1:RC2:PAGOS", "@n10.2") } },
            { 5200, "NC", { amount(5200, 650, "R1:RC2:NC", "@n10.2") } },
            { 5850, "RE", { amount(5850, 650, "R1:RC2:RE", "@n10.2") } },
            { 6500, "Cobrado", { amount(6500, 700, "R1:RC2:COBRADO", "@n10.2") } },
            { 7200, "Saldo", { amount(7200, 700, "R1:RC2:SALDO", "@n10.2") } },
            { 8000, "Cobro", { text(8000, 650, "R1:RC2:FECHA", "@d06b") } },
            { 8650, "Documento",
                { text(8650, 250, "R1:RC2:DOCCOD", "@s2"), text(8900, 600, "R1:RC2:NUMERO2", "@s10") } },
            { 9500, "Deposito", { text(9500, 650, "R1:RC2:FCHDEP", "@d06b") } },
            { 10150, "Disponible", { text(10150, 650, "R1:RC2:FCHDIS", "@d06b") } },
        });
    for (C control : { text(3800, 2500, "R2:RC2:OBSERVACION", "@s40"), amount(6500, 700, "R2:RC2:COBRADO", "@n10.2"),
             text(3800, 900, "R3:LABEL", "@s10"), text(4700, 700, "R3:RC2:FCHDIS", "@d06b"),
             amount(6500, 700, "R3:RC2:COBRADO", "@n10.2") })
        layout.detail.controls.push_back(control);
    return layout;
}

// The cheque lists were laid out for a draft printer face at 12 characters to the inch (the list by
// date) and for Arial (the list by bank).
ReportFont draft12()
{
    return { "Courier New", 8, false, false, true };
}

void closeChequeGroups(ReportLayout& layout, ReportGroup group)
{
    group.footer.height = 2 * line + line / 2;
    group.footer.controls = {
        C::label(5000, line / 4, 1400, "TOTAL EN SOLES"),
        C::field(6400, line / 4, 1000, "LD_PARPAGSOL", "@n10.2", ReportAlign::Right),
        C::label(5000, line + line / 4, 1400, "TOTAL EN DOLARES"),
        C::field(6400, line + line / 4, 1000, "LD_PARPAGDOL", "@n10.2", ReportAlign::Right),
    };
    layout.groups.push_back(std::move(group));
    layout.reportFooter.height = 3 * line;
    layout.reportFooter.controls = {
        C::label(5000, line / 2, 1400, "GENERAL EN SOLES"),
        C::field(6400, line / 2, 1000, "LD_TOTPAGSOL", "@n10.2", ReportAlign::Right),
        C::label(5000, line + line / 2, 1400, "GENERAL EN DOLARES"),
        C::field(6400, line + line / 2, 1000, "LD_TOTPAGDOL", "@n10.2", ReportAlign::Right),
    };
}

ReportLayout chequesByDateLayout()
{
    ReportLayout layout = listLayout(draft12(), "PAGINA :",
        {
            { 0, "FECHA", { text(0, 700, "RC2:FECHA", "@d06b") } },
            { 750, "BANCO", { text(750, 2000, "BAN:NOMBRE", "@s40") } },
            { 2800, "MONTO", { text(2800, 250, "RC2:MONCOD", "@s2"), amount(3050, 900, "RC2:TOTAL", "@n10.2") } },
            { 4000, "CHEQUE", { text(4000, 700, "RC2:NUMERO", "@p######p") } },
            { 4750, "PROVEEDOR", { text(4750, 3000, "CON:CONRAZ", "@s80") } },
            { 7800, "CONCEPTO", { text(7800, 3000, "RC2:OBSERVACION", "@s80") } },
        });
    ReportGroup byDate;
    byDate.breakOn = "RC2:FCHVEN";
    byDate.header.height = line + line / 2;
    byDate.header.controls = {
        C::label(0, 0, 1000, "DIFERIDO :"),
        C::field(1000, 0, 800, "RC2:FCHVEN", "@d06b"),
        C::field(1900, 0, 1000, "LD_DIA", "@s10"),
    };
    closeChequeGroups(layout, std::move(byDate));
    return layout;
}

ReportLayout chequesByBankLayout()
{
    ReportLayout layout = listLayout(arial(), "PAGINA :",
        {
            { 0, "FECHA", { text(0, 650, "RC2:FECHA", "@d06b") } },
            { 650, "MONTO", { text(650, 250, "RC2:MONCOD", "@s2"), amount(900, 800, "RC2:TOTAL", "@n10.2") } },
            { 1750, "CHEQUE", { text(1750, 650, "RC2:NUMERO", "@p######p") } },
            { 2400, "PROVEEDOR", { text(2400, 3000, "CON:CONRAZ", "@s80") } },
            { 5400, "CONCEPTO", { text(5400, 3000, "RC2:OBSERVACION", "@s80") } },
            { 8400, "DIFERIDO", { text(8400, 700, "RC2:FCHDEP", "@D06B") } },
            { 9100, "COBRADO", { text(9100, 700, "RC2:FCHDIS", "@D06B") } },
            { 9800, "ESTADO", { text(9800, 900, "RC2:NUMERO2", "@s10") } },
        });
    ReportGroup byBank;
    byBank.breakOn = "RC2:CODBAN";
    byBank.header.height = line + line / 2;
    byBank.header.controls = {
        C::label(0, 0, 700, "BANCO :"),
        C::field(700, 0, 2500, "BAN:NOMBRE", "@s40"),
        C::field(3300, 0, 4000, "LD_TIPO", "@s60"),
    };
    closeChequeGroups(layout, std::move(byBank));
    return layout;
}

std::pair<std::string, std::string> collectionHeadings(const WorkReportCall& call, StdDate today, StdTime now)
{
    std::string second = range(call, "     ");
    if (!clip(call.text).empty())
        second += " VENDEDOR : " + std::string(clip(call.text));
    return { printedAt("REPORTE DE COBRANZAS AL :", today, now), second };
}

std::pair<std::string, std::string> paymentHeadings(const WorkReportCall& call, StdDate today, StdTime now)
{
    return { printedAt("REPORTE DE PAGOS AL :", today, now), range(call, "     ") };
}

std::pair<std::string, std::string> supplierHeadings(const WorkReportCall& call, StdDate today, StdTime now)
{
    return { printedAt("ANALISIS CUENTAS POR PAGAR - AL :", today, now), range(call, "     ") };
}

std::pair<std::string, std::string> portfolioHeadings(const WorkReportCall& call, StdDate today, StdTime now)
{
    return { printedAt("REPORTE DE CHEQUES EN CARTERA AL :", today, now),
        "FECHA : " + pictured(call.date, "@d06b") + "  " + range(call, "    ") };
}

std::pair<std::string, std::string> availabilityHeadings(const WorkReportCall& call, StdDate today, StdTime now)
{
    return { printedAt("REPORTE DE DISPONIBILIDAD AL :", today, now), range(call, "     ") };
}

std::string chequeTitle(const char* title, StdDate today, StdTime now)
{
    return std::string(title) + pictured(today, "@D06B") + " A LAS : " + pictured(now, "@T04");
}

std::pair<std::string, std::string> chequeHeadings(const WorkReportCall& call, StdDate today, StdTime now)
{
    return { chequeTitle("REPORTE DE CHEQUES POR PAGAR AL :", today, now),
        std::string(clip(std::string(clip(call.text)) + " - DESDE : " + pictured(call.from, "@D06B")
            + "   HASTA : " + pictured(call.to, "@D06B"))) };
}

std::pair<std::string, std::string> chequeBankHeadings(const WorkReportCall& call, StdDate today, StdTime now)
{
    return { chequeTitle("REPORTE DE CHEQUES POR BANCO A PAGAR AL :", today, now),
        std::string(clip("DESDE : " + pictured(call.from, "@D06B") + "     HASTA : " + pictured(call.to, "@D06B"))) };
}

} // namespace

const WorkReportKind REPCOBRANZAS { "REPCOBRANZAS", "KeyFecha", false, collectionsLayout, collectionHeadings };
const WorkReportKind REPCOBRANZAS_CLIENTE { "REPCOBRANZAS_CLIENTE", "KeyConCod_Fecha", false, collectionsByClientLayout,
    collectionHeadings };
const WorkReportKind REPPAGOS { "REPPAGOS", "KeyFecha", false, paymentsLayout, paymentHeadings };
const WorkReportKind REPPAGOS_PROVEEDOR { "REPPAGOS_PROVEEDOR", "KeyConCod_Fecha", false, paymentsBySupplierLayout,
    supplierHeadings };
const WorkReportKind REPCARTERA { "REPCARTERA", "KeyFchDep", false, portfolioLayout, portfolioHeadings };
const WorkReportKind REPDISPONIBILIDAD { "REPDISPONIBILIDAD", "KeyDetalle_FchDis", false, availabilityLayout,
    availabilityHeadings };
const WorkReportKind REPCHEQUES { "REPCHEQUES", "KeyFchVen", false, chequesByDateLayout, chequeHeadings };
const WorkReportKind REPCHEQUES_BANCO { "REPCHEQUES_BANCO", "KeyCodBan", true, chequesByBankLayout,
    chequeBankHeadings };

std::span<const WorkReportKind* const> workReportKinds()
{
    static const WorkReportKind* const kinds[] = { &REPCOBRANZAS, &REPCOBRANZAS_CLIENTE, &REPPAGOS, &REPPAGOS_PROVEEDOR,
        &REPCARTERA, &REPDISPONIBILIDAD, &REPCHEQUES, &REPCHEQUES_BANCO };
    return kinds;
}

} // namespace vlm::accounts
