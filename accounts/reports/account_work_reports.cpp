/*
 * Builds the page layouts and the two heading lines for eight printed lists, and pairs them with a
 * key name in the WorkReportKind constants at the end. Each layout starts in listLayout, which
 * turns a table of columns into captions and detail fields; the collection, payment and cheque
 * lists then add groups and totals through shared helpers. The heading functions work apart from
 * the layouts and format only the call's values with the date and time of printing. No record is
 * read here: controls name their data by strings such as "RC2:FECHA", so a misspelt name still
 * compiles.
 */
#include "accounts/reports/account_work_reports.h"

#include "dictionary/fixed_string.h"
#include "dictionary/picture.h"

namespace vlm::accounts {

namespace {

using C = ReportControl;

// Taken off both ends of the sheet: 14000 - 2 * 400 leaves 13200 for the columns. Column positions
// are absolute, so a larger margin shrinks the room without moving them; the widest list already
// ends at 13100.
constexpr Mils margin = 400;
// Legal landscape: room across for a ten-year firm's amounts beside names at full width.
constexpr Mils pageWidth = 14000 - 2 * margin;
// The height of one printed row. Band heights and row offsets are multiples or simple fractions of
// it, so changing it rescales them together.
constexpr Mils line = 160;

// The picture has to be one that parses, because the result is dereferenced at once; callers pass
// literals. Dates and times come in as plain numbers and the picture gives them their form.
std::string pictured(double value, const char* picture)
{
    return Picture::parse(picture)->format(value);
}

// "<title> <date> <time>", the way every list states when it was printed.
std::string printedAt(const char* title, StdDate today, StdTime now)
{
    return std::string(title) + " " + pictured(today, "@D06B") + " " + pictured(now, "@T04");
}

// The gap is the blanks between the two dates, which differ from list to list. The result is
// copied into a string in the same expression that builds the text, so nothing refers to the
// temporary afterwards.
std::string range(const WorkReportCall& call, const char* gap)
{
    return std::string(clip("DESDE : " + pictured(call.from, "@d06b") + gap + "HASTA : " + pictured(call.to, "@d06b")));
}

// A column of a list: its caption over the first of its fields, side by side.
struct Column {
    // Places the caption only. Each field carries its own x, so moving a column means changing
    // both.
    Mils x;
    const char* caption;
    std::vector<C> fields;
};

// Placed at y 0, because a detail band made by listLayout is a single row high.
C text(Mils x, Mils width, const char* name, const char* picture)
{
    return C::field(x, 0, width, name, picture);
}
// Right-aligned, so that amounts with the same number of decimals line up under each other
// whatever their size.
C amount(Mils x, Mils width, const char* name, const char* picture)
{
    return C::field(x, 0, width, name, picture, ReportAlign::Right);
}

// Sets up what the lists share: paper, font, page header and a one-row detail band. Groups and the
// report footer stay empty for the caller to fill in on the returned layout.
ReportLayout listLayout(const ReportFont& font, const char* pageCaption, const std::vector<Column>& columns)
{
    ReportLayout layout;
    layout.paper = { PaperSize::Legal, PaperOrientation::Landscape, margin, margin, margin };
    layout.font = font;
    ReportFont bold = font;
    bold.bold = true;
    // Six rows make 960: the company and the two titles take rows 0 to 2, the captions row 4, and
    // the rule lies at 880, just above the first detail line.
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
        // Every caption gets 1200 whatever its column's width. Over a column of 700 the box runs
        // into the next one, so the words themselves must be short.
        layout.pageHeader.controls.push_back(C::label(column.x, 4 * line, 1200, column.caption).withFont(bold));
        for (const C& field : column.fields)
            layout.detail.controls.push_back(field);
    }
    return layout;
}

ReportFont arial(double points = 7)
{
    return { "Arial", points };
}

// The collections and payments lists: the same columns under their own words, the contact's name
// when the list is not grouped by contact.
struct PaidWords {
    // Callers fill this struct by position and all six members have the same type, so swapping two
    // of them compiles and shows only on paper.
    const char* date;
    const char* voucher;
    const char* document;
    const char* applied;
    const char* reference;
    const char* contact; // null: grouped by contact
};

// A payment and what it settles, up to hundreds of millions with sign and separators.
constexpr const char* paidAmount = "@n-15.2";

// Builds the columns up to the reference at fixed places, then the optional contact, then the
// remarks, and last the general total under the applied amounts.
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
    // The left edge of the next free column: the reference ends at 5550 + 700 = 6250, and 50 more
    // keeps the texts apart. With a contact the remarks start at 9900 and end at 12300; without
    // one they start here and end at 8700.
    Mils x = 6300;
    if (words.contact) {
        columns.push_back({ x, words.contact, { text(x, 3600, "CON:CONRAZ", "@s60") } });
        x += 3600;
    }
    columns.push_back({ x, "Observaciones", { text(x, 2400, "RC2:OBSERVACION", "@s40") } });
    ReportLayout layout = listLayout(arial(), "Página", columns);
    layout.reportFooter.height = 2 * line;
    // The total ends at 3650 + 1200 = 4850, the same right edge as the applied column (4050 +
    // 800), and the rule above it stops there too. Move that column and these three controls must
    // follow.
    layout.reportFooter.controls = {
        C::line(3000, 0, 1850, 0),
        C::label(2450, line / 2, 1200, "Total General :"),
        C::field(3650, line / 2, 1200, "LD_TOTAL_GENERAL", "@N15.2", ReportAlign::Right),
    };
    return layout;
}

// Takes a finished list by value and returns it with one group added. The caller passes the
// group's header controls and its closing words; the total's position is common to both lists.
ReportLayout groupedByContact(ReportLayout layout, std::vector<C> header, const char* closing)
{
    ReportGroup group;
    // A break comes when the contact code changes, so rows of one contact must arrive together.
    // The kinds that use this layout name KeyConCod_Fecha for that; with a key by date alone one
    // contact would get several headers and partial totals.
    group.breakOn = "RC2:CONCOD";
    group.header.height = line + line / 2;
    group.header.controls = std::move(header);
    group.footer.height = 2 * line;
    // Ends at 4850 like the general total, so contact totals, general total and applied amounts
    // share one right edge.
    group.footer.controls = {
        C::label(2450, line / 4, 1500, closing),
        C::field(3650, line / 4, 1200, "LD_TOTAL_CONTACTO", "@n15.2", ReportAlign::Right),
    };
    layout.groups.push_back(std::move(group));
    // Gives the general total the same picture as the contact totals. Only fields are touched, as
    // the rule and the label have no value to format; a field added to the report footer later
    // would be changed too.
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
    // The null contact drops the client column, since the name stands once in the group header,
    // and the remarks move left into its place.
    return groupedByContact(paidLineLayout({ "Fecha", "Ing.Cja", "Documento", "Cobrado", "Doc.Ref", nullptr }),
        { C::label(0, 0, 900, "CLIENTE :"), C::field(900, 0, 6000, "CON:CONRAZ", "@s80") }, "Total por Cliente :");
}

ReportLayout paymentsLayout()
{
    return paidLineLayout({ "Fecha", "Egr.Cja", "Documento", "Pagado", "Doc.Ref", "Proveedor" });
}

ReportLayout paymentsBySupplierLayout()
{
    // The header shows the supplier's code at 1000 to 1500 and the name from 1600, so two
    // suppliers with the same name can still be told apart.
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
            { 1750, "Importe", { text(1750, 250, "RC2:MONCOD", "@s2"), amount(2000, 950, "RC2:PAGOS", "@n15.2") } },
            { 3050, "Doc.Ref",
                { text(3050, 250, "CCC:DOCCOD", "@s2"), text(3300, 350, "CCC:SERIE", "@p###p"),
                    text(3650, 700, "CCC:NUMERO", "@p#######p") } },
            { 4400, "Cliente", { text(4400, 3600, "CON:CONRAZ", "@s60") } },
            { 8050, "Deposito", { text(8050, 700, "RC2:FCHDEP", "@D06B") } },
            { 8750, "Disponible", { text(8750, 700, "RC2:FCHDIS", "@D06B") } },
            { 9450, "Egr.Cja", { text(9450, 700, "RC2:NUMERO", "@p#######p") } },
            { 10200, "Banco", { text(10200, 2400, "BAN:NOMBRE", "@s40") } },
        });
    // Soles and dollars are totalled apart, as amounts in two currencies cannot be added. Their
    // rows start at 80 and 240 inside a band of 480.
    layout.reportFooter.height = 3 * line;
    layout.reportFooter.controls = {
        C::label(0, line / 2, 1500, "Total en Soles :"),
        C::field(1500, line / 2, 1300, "LD_SOLES", "@n15.2", ReportAlign::Right),
        C::label(0, line + line / 2, 1500, "Total en Dolares :"),
        C::field(1500, line + line / 2, 1300, "LD_DOLAR", "@n15.2", ReportAlign::Right),
    };
    return layout;
}

// The fields come in three sets, R1, R2 and R3, that share one detail band. The columns place the
// R1 set with its captions; the other two are added afterwards without captions.
ReportLayout availabilityLayout()
{
    // Six amounts beside the client's name take a 6-point face.
    ReportLayout layout = listLayout(arial(6), "Página",
        {
            { 0, "Emitido", { text(0, 600, "R1:CCC:FECHA", "@d06b") } },
            { 600, "Factura",
                { text(600, 220, "R1:CCC:DOCCOD", "@s2"), text(820, 260, "R1:CCC:SERIE", "@p###p"),
                    text(1080, 500, "R1:CCC:NUMERO", "@p#######p") } },
            { 1600, "Cliente", { text(1600, 3100, "R1:CON:CONRAZ", "@s60") } },
            { 4750, "Total", { amount(4750, 850, "R1:CCC:DEUDA", "@n15.2") } },
            { 5650, "Pagos", { amount(5650, 850, "R1:RC2:PAGOS", "@n15.2") } },
            { 6550, "NC", { amount(6550, 850, "R1:RC2:NC", "@n15.2") } },
            { 7450, "RE", { amount(7450, 850, "R1:RC2:RE", "@n15.2") } },
            { 8350, "Cobrado", { amount(8350, 850, "R1:RC2:COBRADO", "@n15.2") } },
            { 9250, "Saldo", { amount(9250, 850, "R1:RC2:SALDO", "@n15.2") } },
            { 10200, "Cobro", { text(10200, 600, "R1:RC2:FECHA", "@d06b") } },
            { 10850, "Documento",
                { text(10850, 220, "R1:RC2:DOCCOD", "@s2"), text(11070, 700, "R1:RC2:NUMERO2", "@s10") } },
            { 11800, "Deposito", { text(11800, 600, "R1:RC2:FCHDEP", "@d06b") } },
            { 12450, "Disponible", { text(12450, 600, "R1:RC2:FCHDIS", "@d06b") } },
        });
    // These lie over R1 columns: the R2 remark covers 4750 to 7250, where Total, Pagos and NC
    // print, and all three COBRADO fields share 8350. A row is readable only when the sets that do
    // not belong to it print blank.
    for (C control : { text(4750, 2500, "R2:RC2:OBSERVACION", "@s40"), amount(8350, 850, "R2:RC2:COBRADO", "@n15.2"),
             text(4750, 900, "R3:LABEL", "@s10"), text(5650, 600, "R3:RC2:FCHDIS", "@d06b"),
             amount(8350, 850, "R3:RC2:COBRADO", "@n15.2") })
        layout.detail.controls.push_back(control);
    return layout;
}

// The cheque lists: a fixed-pitch face at 15 characters to the inch (the list by date) and Arial (the
// list by bank), each small enough for the supplier and the concept at full width beside the amount.
ReportFont condensed()
{
    // The 8.0 keeps the division in floating point and gives 6.4 points; in whole numbers 96 / 15
    // would drop to 6.
    return { "Courier New", 8.0 * 12 / 15, false, false, true };
}

// A group's or the list's cheque total, up to hundreds of millions with sign and separators.
constexpr const char* chequeAmount = "@n15.2";

// Finishes a cheque list. The caller sets the group's break and header; this adds the group's
// totals, moves the group into the layout and writes the general totals below, with soles and
// dollars on separate rows.
void closeChequeGroups(ReportLayout& layout, ReportGroup group)
{
    // The two rows start at 40 and 200, so a height of 400 leaves a little room before the next
    // group's header.
    group.footer.height = 2 * line + line / 2;
    group.footer.controls = {
        C::label(5000, line / 4, 1400, "TOTAL EN SOLES"),
        C::field(6400, line / 4, 1000, "LD_PARPAGSOL", chequeAmount, ReportAlign::Right),
        C::label(5000, line + line / 4, 1400, "TOTAL EN DOLARES"),
        C::field(6400, line + line / 4, 1000, "LD_PARPAGDOL", chequeAmount, ReportAlign::Right),
    };
    layout.groups.push_back(std::move(group));
    layout.reportFooter.height = 3 * line;
    layout.reportFooter.controls = {
        C::label(5000, line / 2, 1400, "GENERAL EN SOLES"),
        C::field(6400, line / 2, 1000, "LD_TOTPAGSOL", chequeAmount, ReportAlign::Right),
        C::label(5000, line + line / 2, 1400, "GENERAL EN DOLARES"),
        C::field(6400, line + line / 2, 1000, "LD_TOTPAGDOL", chequeAmount, ReportAlign::Right),
    };
}

// The widest of the lists: the concept ends at 8800 + 4300 = 13100, only 100 short of the page's
// 13200, so no column can grow without taking room from another.
ReportLayout chequesByDateLayout()
{
    ReportLayout layout = listLayout(condensed(), "PAGINA :",
        {
            { 0, "FECHA", { text(0, 600, "RC2:FECHA", "@d06b") } },
            { 650, "BANCO", { text(650, 2200, "BAN:NOMBRE", "@s40") } },
            { 2900, "MONTO", { text(2900, 150, "RC2:MONCOD", "@s2"), amount(3050, 850, "RC2:TOTAL", chequeAmount) } },
            { 3950, "CHEQUE", { text(3950, 450, "RC2:NUMERO", "@p#######p") } },
            { 4450, "PROVEEDOR", { text(4450, 4300, "CON:CONRAZ", "@s80") } },
            { 8800, "CONCEPTO", { text(8800, 4300, "RC2:OBSERVACION", "@s80") } },
        });
    ReportGroup byDate;
    // Groups by due date, which needs the rows in that order; REPCHEQUES names KeyFchVen. The date
    // printed in each line is another field, RC2:FECHA.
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

// The bank's name moves from the lines to the group header, which frees room for the deferred and
// collected dates and the state.
ReportLayout chequesByBankLayout()
{
    ReportLayout layout = listLayout(arial(6), "PAGINA :",
        {
            { 0, "FECHA", { text(0, 600, "RC2:FECHA", "@d06b") } },
            { 600, "MONTO", { text(600, 200, "RC2:MONCOD", "@s2"), amount(800, 850, "RC2:TOTAL", chequeAmount) } },
            { 1700, "CHEQUE", { text(1700, 550, "RC2:NUMERO", "@p#######p") } },
            { 2300, "PROVEEDOR", { text(2300, 3900, "CON:CONRAZ", "@s80") } },
            { 6250, "CONCEPTO", { text(6250, 3900, "RC2:OBSERVACION", "@s80") } },
            { 10200, "DIFERIDO", { text(10200, 600, "RC2:FCHDEP", "@D06B") } },
            { 10800, "COBRADO", { text(10800, 600, "RC2:FCHDIS", "@D06B") } },
            { 11400, "ESTADO", { text(11400, 800, "RC2:NUMERO2", "@s10") } },
        });
    ReportGroup byBank;
    // Breaks on the bank's code and not on the printed name, so two banks of the same name stay
    // apart as long as the rows come by code.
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
    // The salesman is named only when the text is not blank, so a list for no one in particular
    // does not end in an empty "VENDEDOR :".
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

// The one heading that also shows the call's single date, ahead of the range, so it depends on
// three dates of the call being filled.
std::pair<std::string, std::string> portfolioHeadings(const WorkReportCall& call, StdDate today, StdTime now)
{
    return { printedAt("REPORTE DE CHEQUES EN CARTERA AL :", today, now),
        "FECHA : " + pictured(call.date, "@d06b") + "  " + range(call, "    ") };
}

std::pair<std::string, std::string> availabilityHeadings(const WorkReportCall& call, StdDate today, StdTime now)
{
    return { printedAt("REPORTE DE DISPONIBILIDAD AL :", today, now), range(call, "     ") };
}

// Unlike printedAt, this puts no blank between title and date: the date follows the title's colon
// directly.
std::string chequeTitle(const char* title, StdDate today, StdTime now)
{
    return std::string(title) + pictured(today, "@D06B") + " A LAS : " + pictured(now, "@T04");
}

// The call's text leads the line here, and its separator is written whether or not the text is
// blank.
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

// The key must deliver rows in the order the layout breaks on. Layout and headings are stored as
// functions, so nothing is built until they are called. The header's extern declarations give
// these const objects external linkage; without that include they would be local to this source.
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
// The only kind whose flag is true; when copying a line to make a new kind, check that value as
// well.
const WorkReportKind REPCHEQUES_BANCO { "REPCHEQUES_BANCO", "KeyCodBan", true, chequesByBankLayout,
    chequeBankHeadings };

// The array is static, so the returned span stays valid after the call. A new kind has to be added
// here by hand as well as declared in the header, or code that walks this list will not meet it.
std::span<const WorkReportKind* const> workReportKinds()
{
    static const WorkReportKind* const kinds[] = { &REPCOBRANZAS, &REPCOBRANZAS_CLIENTE, &REPPAGOS, &REPPAGOS_PROVEEDOR,
        &REPCARTERA, &REPDISPONIBILIDAD, &REPCHEQUES, &REPCHEQUES_BANCO };
    return kinds;
}

} // namespace vlm::accounts
