// Every report and printed document the program registers, each band of its layout printed with the
// largest values a ten-year firm's files hold and with ordinary ones: every figure whole (no "#", no
// digit, sign or separator lost), every code and name as it is held, every label and value within its
// box and the paper, measured with the face that paints it, and that face the one the program names; values of one line
// never touch. On stationery a figure keeps the form's face while its value fits; no figure anywhere is set below
// the smallest face.
// A report registered but missing from the table below fails, so a new report cannot escape the check.

#include <QtGui/QFontInfo>
#include <QtTest/QtTest>

#include "analysis/reports/document_analysis_report.h"
#include "dictionary/numbered_codes.h"
#include "dictionary/records/almacen.h"
#include "dictionary/records/transac.h"
#include "sales/documents/sale_print_values.h"
#include "shell/app/libraries.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/report/painted_face.h"
#include "shell/support/report/report_job.h"
#include "shell/support/report/report_procedure.h"
#include "shell/support/report/report_writer.h"
#include "shell/support/tests/printed_width.h"
#include "shell/support/tests/qt_test_program.h"
#include "warehouse/queries/reports/repalmacen.h"
#include "warehouse/queries/reports/repkardex_valorizado.h"
#include "warehouse/queries/reports/repmov_articulo.h"
#include "warehouse/queries/reports/repregularizacion.h"
#include "warehouse/queries/reports/reptoma_inventario.h"

#include <cmath>
#include <map>
#include <set>

namespace report_fit_cases {

using namespace vlm;
using namespace vlm::test;

namespace {

// What a field holds at its largest. Quantities: a ten-year firm's stock of its busiest article in the
// smallest unit stays below ten million, with three decimals.
enum class Extreme {
    Amount, // ±999,999,999.99
    Quantity, // ±9,999,999.999
    Rate, // an exchange rate: ±99.999
    Percent, // a margin or a share: ±999.99
    Code, // `width` nines
    Name, // `width` characters, accents and Ñ among them
    Date, // the first and the last day of the calendar the program accepts
    Left, // printed as the report sets it (a count, a page number, a heading built of checked fields)
    // A document's amount in words, as the program writes it for ±999,999,999.99: whole on its line,
    // or the first or second of the two lines of a narrower box.
    AmountInWords,
    AmountInWordsFirst,
    AmountInWordsSecond,
};

struct FieldExtreme {
    std::string field; // the bound name, "KAR:TOTVAL", or the field after its prefix, "ARTCOD"
    Extreme extreme;
    int width = 0;
};

// The digits of the widest code the program's numbering gives `file`: its codes go no wider.
int numberedDigits(const FileDecl& file)
{
    return static_cast<int>(std::to_string(largestShownBy(numberedPicture(file))).size());
}

// Codes by their field, whatever file holds them, at the widest the firm's files carry.
const std::vector<FieldExtreme> codeWidths = {
    { "ALMCOD", Extreme::Code, numberedDigits(Almacen_file) },
    { "ARTCOD", Extreme::Code, 4 },
    { "UNDCOD", Extreme::Code, 3 },
    { "TRACOD", Extreme::Code, numberedDigits(Transac_file) },
    // Contacts are numbered in four digits by every entry and list of the program.
    { "CONCOD", Extreme::Code, 4 },
    { "SERIE", Extreme::Code, 3 },
    { "NUMERO", Extreme::Code, 7 },
    { "NROMOV", Extreme::Code, 7 },
    { "REFSER", Extreme::Code, 3 },
    { "REFNUM", Extreme::Code, 7 },
    { "VENCOD", Extreme::Code, 3 },
    { "ARTCOD2", Extreme::Code, 4 },
    { "MENCOD", Extreme::Code, 4 },
    { "PEDIDO", Extreme::Code, 6 },
    { "NROCJA", Extreme::Code, 4 },
    { "Gd_CFG_RUC", Extreme::Code, 11 },
    { "ANNIO", Extreme::Code, 4 },
    { "LD_ANO", Extreme::Code, 4 },
    { "SEMANA", Extreme::Code, 2 },
    { "DIAS", Extreme::Code, 3 },
    // Rations of a menu as its entry takes them; one worker's meals of a kind over ten years.
    { "RACIONES", Extreme::Code, 4 },
    { "DESAYUNO", Extreme::Code, 4 },
    { "ALMUERZO", Extreme::Code, 4 },
    { "CENA", Extreme::Code, 4 },
    { "CANTID", Extreme::Quantity },
    { "TC", Extreme::Rate },
    { "PORUTI", Extreme::Percent },
    { "PORCENTAJE", Extreme::Percent },
    { "LD_PORCE", Extreme::Percent },
    { "PIEZAS", Extreme::Quantity },
    // Unit costs and prices are amounts, whatever decimals their pictures write.
    { "COSTO", Extreme::Amount },
    { "COSPRO", Extreme::Amount },
    { "PRECIO", Extreme::Amount },
    // Times, a day's name, a memo wrapped in its box and the sales tax rate the law sets: printed as the
    // report sets them.
    { "PIGV", Extreme::Left },
    { "LD_PIGV", Extreme::Left },
    { "LD_HORA", Extreme::Left },
    { "HORA", Extreme::Left },
    { "LD_DIA", Extreme::Left },
    { "Observacion", Extreme::Left },
};

// Texts whose file holds more than anything writes into it: a contact's name and address are typed in
// sixty characters, by its form alone.
const std::vector<FieldExtreme> typedNames = {
    { "CONRAZ", Extreme::Name, 60 },
    { "CONDIR", Extreme::Name, 60 },
};

// The site's personnel file numbers its workers in seven digits.
const std::vector<FieldExtreme> workerCodes = { { "TRACOD", Extreme::Code, 7 } };

// The amount in words the sales documents print, bound as the program writes it.
const std::vector<FieldExtreme> amountInWords = {
    { "LD_MONTO", Extreme::AmountInWords },
    { "LD_MONTO_1", Extreme::AmountInWordsFirst },
    { "LD_MONTO_2", Extreme::AmountInWordsSecond },
};

// The collections' and payments' lists copy the remark of the payment's line: forty characters, in a work
// file's column of eighty.
const std::vector<FieldExtreme> paidLineRemark = { { "RC2:OBSERVACION", Extreme::Name, 40 } };

// The outline of the fixture: every report procedure, with the fields whose extreme is not read from
// their declaration or their picture.
struct ReportFit {
    std::string procedure;
    std::vector<FieldExtreme> fields;
    // Fields (a label as «text») known not to hold their extremes yet, left for a later change: each is
    // still checked, and fails once it fits, so that it leaves this list.
    std::set<std::string> leftOpen = {};
    // Pre-printed stationery: the smallest face, in points, the form lays its figures out in (none on
    // plain paper). A figure whose value fits its box prints in its laid-out face.
    double formFace = 0;
    // Bands the report prints only for names that fit their boxes, measured with the face that paints
    // them: their names are tried at an ordinary length, another band of the report taking the longer.
    std::set<std::string> bandsForNamesThatFit = {};
};

const std::vector<ReportFit> reports = {
    { "PRINT_BOLETA", {}, {}, 9 },
    { "PRINT_COMPRA", {}, {}, 8 },
    { "PRINT_DOCUMENTO", {}, {}, 8 },
    // The statement's collections carry the day's exchange rate beside each payment.
    { "PRINT_ESTADO_CTACTE", { { "DOLAR", Extreme::Rate } } },
    { "PRINT_FACTURA", amountInWords, {}, 9 },
    { "PRINT_GUIA", {}, {}, 8 },
    { "PRINT_GUIA_COSTO", {}, {}, 8 },
    { "PRINT_GUIA_LX810", {}, {}, 8 },
    { "PRINT_NC_ITEMS", amountInWords, {}, 9 },
    { "PRINT_NC_TEXTO", amountInWords, {}, 9 },
    { "PRINT_ND", amountInWords, {}, 9 },
    { "PRINT_PEDIDO", {} },
    { "REPACUMULADO_MENSUAL", {} },
    { "REPALMACEN_DETALLADO", {} },
    { "REPALMACEN_RESUMIDO", {} },
    { "REPANALISIS_VENTAS", {} },
    { "REPASISTENCIA_FECHA_TIPO", workerCodes },
    { "REPASISTENCIA_TRABAJADOR_DETALLADO", workerCodes },
    { "REPASISTENCIA_TRABAJADOR_RESUMIDO", workerCodes },
    { "REPAVANCE_LINEAS", {} },
    { "REPCARTERA", {} },
    { "REPCHEQUES", {} },
    { "REPCHEQUES_BANCO", {} },
    { "REPCJA_DIARIO", {} },
    { "REPCLIENTES_ACTIVOS", {} },
    { "REPCLIENTES_DESACTIVOS", {} },
    { "REPCOBRANZAS", paidLineRemark },
    { "REPCOBRANZAS_CLIENTE", paidLineRemark },
    { "REPCOMISIONES", {} },
    { "REPCTACTE", {} },
    // The collector's sheet numbers its clients in their order on it: as many as the contacts' four digits.
    { "REPCTACTE_CONTROL", { { "KAR:PIEZAS", Extreme::Code, 4 } } },
    { "REPCTACTE_FECHA", {} },
    { "REPCTACTE_NORMAL", {} },
    { "REPCUENTAS_CODIGO", {} },
    { "REPDISPONIBILIDAD", {} },
    { "REPKARDEX_VALORIZADO", {}, {}, 0, { "detail", "detail 3" } },
    { "REPLINEAS", {} },
    { "REPLISTA_PRECIOS", {} },
    { "REPMENUS", {} },
    { "REPMENUS_RESUMIDO", {} },
    { "REPMENUS_TOTALIZADO", {} },
    { "REPMENUS_VALORIZADO", {} },
    { "REPMOV_ARTICULO", {} },
    { "REPNC_DET", {} },
    // The document a note corrects, as the summary writes it: "FA 002-0000345".
    { "REPNC_RES", { { "KAR:LINEA2", Extreme::Name, 14 } } },
    { "REPPAGOS", paidLineRemark },
    { "REPPAGOS_PROVEEDOR", paidLineRemark },
    { "REPPEDIDO", {} },
    { "REPPEDIDO_VALORIZADO", {} },
    { "REPPEDIDO_VALORIZADO_CONCESIONARIO", {} },
    { "REPPRECIOS_COMPRA", {} },
    { "REPPROVEEDORES", {} },
    { "REPPROVEEDORES_ACTIVOS", {} },
    { "REPPROVEEDORES_DESACTIVOS", {} },
    { "REPREGULARIZACION", {} },
    { "REPREG_COMPRAS", {} },
    { "REPREG_VENTAS", {} },
    { "REPSALDOS", {} },
    { "REPTOMA_INVENTARIO", {} },
    { "REPTRABAJADORES_NOMBRE", workerCodes },
    { "REPUTILIDAD", {} },
    { "REPVENTASCOMPRAS", {} },
};

const std::string accentedName = "ÑUÑOA ÁVILA CÉSPEDES E HIJOS DISTRIBUIDORA DE ABARROTES PERÚ S.A.C. ";

// A name of `characters` characters taken from the accented one, repeated as needed.
std::string nameOf(int characters)
{
    std::string name;
    int taken = 0;
    for (std::size_t i = 0; taken < characters; i = (i + 1) % accentedName.size()) {
        const auto byte = static_cast<unsigned char>(accentedName[i]);
        if ((byte & 0xC0) != 0x80 && taken++ == characters)
            break;
        name += accentedName[i];
    }
    while (!name.empty() && (static_cast<unsigned char>(name.back()) & 0xC0) == 0xC0)
        name.pop_back();
    return name;
}

// The turns each band prints: the field's largest value, its other end, and an ordinary one of a sale.
constexpr std::size_t turns = 3;

std::vector<ReportValue> valuesOf(const FieldExtreme& extreme)
{
    switch (extreme.extreme) {
    case Extreme::Amount:
        return { 999999999.99, -999999999.99, 10807.29 };
    case Extreme::Quantity:
        return { 9999999.999, -9999999.999, 12.125 };
    case Extreme::Rate:
        return { 99.999, -99.999, 3.456 };
    case Extreme::Percent:
        return { 999.99, -999.99, 18.25 };
    case Extreme::Code:
        return { std::pow(10.0, extreme.width) - 1 };
    case Extreme::Name:
        return { nameOf(extreme.width), nameOf(extreme.width), nameOf(std::min(extreme.width, 12)) };
    case Extreme::Date:
        return { static_cast<double>(toStdDate(1801, 1, 1)), static_cast<double>(toStdDate(9999, 12, 31)),
            static_cast<double>(toStdDate(2026, 12, 18)) };
    case Extreme::AmountInWords:
    case Extreme::AmountInWordsFirst:
    case Extreme::AmountInWordsSecond: {
        // The longest words of the range are those of a negative amount of 454s.
        std::vector<ReportValue> words;
        for (const double amount : { -454454454.77, 999999999.99, 10807.29 }) {
            const sales::AmountLines lines = sales::amountLines(amount, sales::DebitNoteWordsPerLine);
            words.emplace_back(extreme.extreme == Extreme::AmountInWords ? sales::amountLine(amount)
                    : extreme.extreme == Extreme::AmountInWordsFirst     ? lines.first
                                                                         : lines.second);
        }
        return words;
    }
    case Extreme::Left:
        break;
    }
    return {};
}

const FieldExtreme* listed(const std::vector<FieldExtreme>& fields, const std::string& name)
{
    const std::string bare = name.substr(name.rfind(':') + 1);
    for (const FieldExtreme& field : fields)
        if (field.field == name || field.field == bare)
            return &field;
    return nullptr;
}

// The decimals a number picture writes ("@n-15.2" writes 2).
int placesOf(const std::string& picture)
{
    const std::size_t point = picture.find('.');
    return point == std::string::npos ? 0 : std::atoi(picture.c_str() + point + 1);
}

// The extreme of a bound name: the report's table first, a text or a date as declared, the codes'
// table, then what its picture says it holds. Empty when nothing says.
std::optional<FieldExtreme> extremeOf(
    const ReportFit& fit, const std::string& name, const std::string& picture, const ReportBindings& bindings)
{
    if (const FieldExtreme* own = listed(fit.fields, name))
        return *own;
    if (const FieldExtreme* typed = listed(typedNames, name))
        return *typed;
    const FieldDef* declared = bindings.findField(name);
    if (declared && declared->type == FieldType::String)
        return FieldExtreme { name, Extreme::Name, declared->width };
    if (declared && declared->type == FieldType::Date)
        return FieldExtreme { name, Extreme::Date };
    if (const FieldExtreme* code = listed(codeWidths, name))
        return *code;
    const auto read = Picture::parse(picture.empty() ? std::string("@s1") : picture);
    if (!read || picture.empty())
        return {};
    switch (read->kind()) {
    case Picture::Kind::Date:
        return FieldExtreme { name, Extreme::Date };
    case Picture::Kind::Text:
        return FieldExtreme { name, Extreme::Name, read->width() };
    case Picture::Kind::Number: {
        const int places = placesOf(picture);
        if (places == 2)
            return FieldExtreme { name, Extreme::Amount };
        if (places == 3)
            return FieldExtreme { name, Extreme::Quantity };
        if (places >= 4)
            return FieldExtreme { name, Extreme::Rate };
        return {};
    }
    default:
        return {};
    }
}

std::string bandName(const ReportLayout& layout, const ReportBand& band)
{
    if (&band == &layout.pageHeader)
        return "page header";
    if (&band == &layout.detail)
        return "detail";
    if (&band == &layout.pageFooter)
        return "page footer";
    if (&band == &layout.reportFooter)
        return "report footer";
    for (std::size_t g = 0; g < layout.groups.size(); ++g) {
        if (&band == &layout.groups[g].header)
            return "header of group " + std::to_string(g + 1) + " (" + layout.groups[g].breakOn + ")";
        if (&band == &layout.groups[g].footer)
            return "footer of group " + std::to_string(g + 1) + " (" + layout.groups[g].breakOn + ")";
    }
    for (std::size_t d = 0; d < layout.alternativeDetails.size(); ++d)
        if (&band == &layout.alternativeDetails[d])
            return "detail " + std::to_string(d + 1);
    return "band";
}

std::vector<const ReportBand*> bandsOf(const ReportLayout& layout)
{
    std::vector<const ReportBand*> bands { &layout.pageHeader };
    for (const ReportGroup& group : layout.groups)
        bands.push_back(&group.header);
    bands.push_back(&layout.detail);
    for (const ReportBand& band : layout.alternativeDetails)
        bands.push_back(&band);
    for (const ReportGroup& group : layout.groups)
        bands.push_back(&group.footer);
    bands.push_back(&layout.pageFooter);
    bands.push_back(&layout.reportFooter);
    return bands;
}

bool isBound(const ReportControl& control)
{
    return control.kind == ReportControlKind::Field
        || (control.kind == ReportControlKind::Total && control.total == ReportTotal::Sum);
}

// The figure of a number as a whole, grouped by thousands: what a picture may not drop anything of.
std::string wholeFigure(double value, int places)
{
    const auto picture = Picture::parse("@n-30." + std::to_string(places));
    const std::string text = picture->format(value);
    return text.substr(text.find_first_not_of(' '));
}

std::string without(std::string text, std::string_view characters)
{
    std::erase_if(text, [&](char c) { return characters.find(c) != std::string_view::npos; });
    return text;
}

// The decimals a figure of the kind keeps: cents of an amount, thousandths of a quantity; a rate is
// written to the decimals its picture chose.
int leastPlaces(Extreme extreme)
{
    return extreme == Extreme::Amount || extreme == Extreme::Percent ? 2 : extreme == Extreme::Quantity ? 3 : 0;
}

// The fault of a printed figure, or empty: "#", a digit, the sign or a separator lost.
std::string figureFault(
    const std::string& printed, const std::string& picture, const FieldExtreme& extreme, double value)
{
    if (printed.find('#') != std::string::npos)
        return "shows #";
    if (extreme.extreme == Extreme::Code) {
        const std::string digits = without(printed, " ,");
        return digits.substr(std::min(digits.find_first_not_of('0'), digits.size()))
                == std::to_string(static_cast<long long>(value))
            ? std::string()
            : "loses digits";
    }
    const int places = std::max(placesOf(picture), leastPlaces(extreme.extreme));
    const std::string whole = wholeFigure(value, places);
    if (without(printed, " -()") != without(whole, "-"))
        return "loses a digit or a separator (whole: " + whole + ")";
    if (value < 0 && printed.find_first_of("-(") == std::string::npos)
        return "loses its sign";
    return {};
}

struct Misfit {
    std::string where;
    std::string field;
    std::string what;
};

std::string_view withoutTrailingBlanks(std::string_view text)
{
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// The fault of a bound text as printed, or empty: cut by its picture.
std::string textFault(const std::string& printed, const std::string& bound)
{
    const std::string_view held = withoutTrailingBlanks(bound);
    if (withoutTrailingBlanks(printed) == held)
        return {};
    return "«" + printed + "» printed of «" + std::string(held) + "»";
}

std::string points(double size)
{
    std::string text = std::to_string(size);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.'))
        text.pop_back();
    return text + " pt";
}

// The fault of a figure's face, or empty: below the smallest face a figure takes anywhere; on stationery,
// laid out below the form's face, or narrowed while its value fits the box in the face it was laid out in.
std::string figureFaceFault(
    const ReportFit& fit, const ReportFont& laidOut, const ReportFont& printed, const PlacedItem& item)
{
    if (printed.pointSize < smallestFigureFace)
        return "is set in " + points(printed.pointSize) + ", below the smallest face of " + points(smallestFigureFace);
    if (fit.formFace == 0)
        return {};
    if (laidOut.pointSize < fit.formFace)
        return "is laid out in " + points(laidOut.pointSize) + ", below the form's " + points(fit.formFace);
    const std::string_view text = withoutTrailingBlanks(
        std::string_view(item.text).substr(std::min(item.text.find_first_not_of(' '), item.text.size())));
    if (printed.pointSize < laidOut.pointSize && printedWidth(laidOut, text) <= item.width)
        return "is set in " + points(printed.pointSize) + " though it fits its box in the form's "
            + points(laidOut.pointSize);
    return {};
}

// Every face of a printed document is the one the program names: a face the machine substituted would
// paint other widths than those measured.
void checkFaces(const std::string& where, const PageDocument& document, std::vector<Misfit>& misfits)
{
    for (const ReportFont& font : document.fonts) {
        const QString painted = QFontInfo(paintedFont(font)).family();
        if (painted != paintedFamily(font))
            misfits.push_back({ where, font.family,
                "is painted in " + painted.toStdString() + ", not in " + paintedFamily(font).toStdString() });
    }
}

class ExtremeBindings {
public:
    // Each bound name of the band gets its extreme; `turn` picks which of its values (the largest,
    // its negative, the other end of the calendar).
    void bind(const std::string& name, const FieldExtreme& extreme, std::size_t turn)
    {
        std::vector<ReportValue> values = valuesOf(extreme);
        if (values.empty())
            values = { ReportValue(1.0) };
        value_[name] = values[turn % values.size()];
        const ReportValue* held = &value_[name];
        bindings_.bind(name, [held] { return *held; });
        extremes_[name] = extreme;
    }
    const ReportBindings& bindings() const { return bindings_; }
    const ReportValue& value(const std::string& name) const { return value_.at(name); }
    const FieldExtreme& extreme(const std::string& name) const { return extremes_.at(name); }

private:
    ReportBindings bindings_;
    std::map<std::string, ReportValue> value_;
    std::map<std::string, FieldExtreme> extremes_;
};

// Where a placed text's last letter ends, from the paper's left edge.
Mils rightEdgeOf(const PlacedItem& item, Mils printed)
{
    if (item.width <= 0 || item.align == ReportAlign::Left)
        return item.x + printed;
    if (item.align == ReportAlign::Right)
        return item.x + item.width;
    return item.x + (item.width + printed) / 2;
}

// Where a placed text's ink runs on its line, from the paper's left edge: its blanks before and after
// print nothing.
std::pair<Mils, Mils> inkOf(const PageDocument& document, const PlacedItem& item)
{
    const ReportFont& font = document.fonts.at(static_cast<std::size_t>(item.font));
    const std::string_view text = item.text;
    const std::size_t first = std::min(text.find_first_not_of(' '), text.size());
    const Mils before = printedWidth(font, text.substr(0, first));
    const Mils printed = printedWidth(document, item);
    const Mils right = rightEdgeOf(item, printed);
    return { item.align == ReportAlign::Left ? item.x + before : right - (printed - before), right };
}

// Values of one line that the reader must tell apart: at least half a blank of the narrower face between
// their ink, so that a code never runs into its name nor a quantity into its unit.
void checkNeighbours(
    const std::string& where, const ReportBand& band, const PageDocument& document, std::vector<Misfit>& misfits)
{
    const std::vector<PlacedItem>& items = document.pages.front().items;
    const auto shown = [&](std::size_t i) {
        return i < band.controls.size() && isBound(band.controls[i]) && items[i].kind == PlacedKind::Text
            && !items[i].wrap && items[i].text.find_first_not_of(' ') != std::string::npos;
    };
    for (std::size_t a = 0; a < items.size(); ++a)
        for (std::size_t b = 0; b < items.size(); ++b) {
            if (a == b || !shown(a) || !shown(b) || items[a].y != items[b].y)
                continue;
            const auto [aLeft, aRight] = inkOf(document, items[a]);
            const auto [bLeft, bRight] = inkOf(document, items[b]);
            if (aLeft > bLeft || (aLeft == bLeft && a > b))
                continue;
            const Mils blank = std::min(printedWidth(document.fonts.at(static_cast<std::size_t>(items[a].font)), "0"),
                printedWidth(document.fonts.at(static_cast<std::size_t>(items[b].font)), "0"));
            // Boxes laid over each other belong to rows of different kinds, of which one prints.
            if (items[a].width <= 0 || items[a].x + items[a].width - items[b].x > blank)
                continue;
            if (bLeft - aRight < blank / 2)
                misfits.push_back({ where, band.controls[a].text,
                    "«" + items[a].text + "» runs into «" + items[b].text + "» (" + band.controls[b].text + ")" });
        }
}

// One band alone on a page, its bound names at their extremes, printed by the report writer.
void checkBand(const ReportFit& fit, const ReportLayout& layout, const ReportBand& band,
    const ReportBindings& reportBindings, std::vector<Misfit>& misfits, std::set<std::string>& fieldsSeen)
{
    const std::string where = fit.procedure + " / " + bandName(layout, band);
    const bool namesThatFit = fit.bandsForNamesThatFit.contains(bandName(layout, band));
    for (std::size_t turn = 0; turn < turns; ++turn) {
        ExtremeBindings extremes;
        bool boundEverything = true;
        for (const ReportControl& control : band.controls) {
            if (!isBound(control))
                continue;
            const auto extreme = extremeOf(fit, control.text, control.picture, reportBindings);
            if (!extreme) {
                misfits.push_back({ where, control.text, "has no extreme in the table" });
                boundEverything = false;
                continue;
            }
            fieldsSeen.insert(control.text);
            extremes.bind(control.text, *extreme, namesThatFit && extreme->extreme == Extreme::Name ? turns - 1 : turn);
        }
        if (!boundEverything)
            return;
        ReportLayout alone;
        alone.paper = layout.paper;
        alone.font = layout.font;
        alone.detail = band;
        for (const ReportGroup& group : layout.groups) // a group's break name may be bound only in its bands
            if (!extremes.bindings().find(group.breakOn))
                extremes.bind(group.breakOn, FieldExtreme { group.breakOn, Extreme::Left }, turn);
        ReportWriter writer(alone, extremes.bindings(), fit.procedure);
        writer.printDetail();
        const PageDocument document = writer.finish();
        checkFaces(where, document, misfits);
        checkNeighbours(where, band, document, misfits);
        const std::vector<PlacedItem>& items = document.pages.front().items;
        for (std::size_t i = 0; i < items.size() && i < band.controls.size(); ++i) {
            const ReportControl& control = band.controls[i];
            const PlacedItem& item = items[i];
            if (item.kind != PlacedKind::Text)
                continue;
            const std::string field = control.kind == ReportControlKind::Text ? "«" + control.text + "»" : control.text;
            const Mils printed = printedWidth(document, item);
            if (item.width > 0 && !item.wrap && printed > item.width)
                misfits.push_back({ where, field,
                    "«" + item.text + "» is " + std::to_string(printed) + " wide in a box of "
                        + std::to_string(item.width) });
            if (!item.wrap && rightEdgeOf(item, printed) > layout.paper.width())
                misfits.push_back({ where, field, "«" + item.text + "» runs past the paper's edge" });
            if (!isBound(control))
                continue;
            const FieldExtreme& extreme = extremes.extreme(control.text);
            const ReportValue& value = extremes.value(control.text);
            if (const std::string* bound = std::get_if<std::string>(&value)) {
                const std::string fault = textFault(item.text, *bound);
                if (!fault.empty())
                    misfits.push_back({ where, field, fault });
            }
            const bool figure = extreme.extreme != Extreme::Name && extreme.extreme != Extreme::Date
                && extreme.extreme != Extreme::Left;
            if (!figure || !std::holds_alternative<double>(value))
                continue;
            const std::string text = item.text.substr(std::min(item.text.find_first_not_of(' '), item.text.size()));
            const std::string fault = figureFault(text, control.picture, extreme, std::get<double>(value));
            if (!fault.empty())
                misfits.push_back({ where, field, "«" + item.text + "» " + fault });
            const ReportFont& laidOut = control.font.value_or(layout.font);
            const std::string faceFault
                = figureFaceFault(fit, laidOut, document.fonts.at(static_cast<std::size_t>(item.font)), item);
            if (!faceFault.empty())
                misfits.push_back({ where, field, "«" + item.text + "» " + faceFault });
        }
    }
}

const ReportFit* fitOf(const std::string& procedure)
{
    const auto fit = std::find_if(
        reports.begin(), reports.end(), [&](const ReportFit& listed) { return listed.procedure == procedure; });
    return fit == reports.end() ? nullptr : &*fit;
}

// The misfits of fields not on their report's open list, and each field of an open list that now fits.
std::vector<Misfit> outsideTheOpenList(const std::vector<Misfit>& misfits)
{
    std::vector<Misfit> faults;
    std::set<std::pair<std::string, std::string>> stillOpen;
    for (const Misfit& misfit : misfits) {
        const std::string procedure = misfit.where.substr(0, misfit.where.find(" / "));
        const ReportFit* fit = fitOf(procedure);
        if (fit && fit->leftOpen.contains(misfit.field)) {
            stillOpen.insert({ procedure, misfit.field });
            qInfo("left open: %s / %s: %s", misfit.where.c_str(), misfit.field.c_str(), misfit.what.c_str());
        } else
            faults.push_back(misfit);
    }
    for (const ReportFit& fit : reports)
        for (const std::string& field : fit.leftOpen)
            if (!stillOpen.contains({ fit.procedure, field }))
                faults.push_back({ fit.procedure, field, "fits now: take it off the open list" });
    return faults;
}

// The first heading of a report whose job builds it from the warehouse code its window was given.
std::string headingOf(const ReportJob& job)
{
    const ReportBindings::Getter* heading = job.bindings().find("LD_TITULO1");
    return heading ? std::get<std::string>((*heading)()) : std::string();
}

// The headings that name a warehouse by its code, each built for a code the numbering gives.
struct CodeHeading {
    const char* caption;
    std::function<std::string(Long)> heading;
};

const std::vector<CodeHeading> codeHeadings = {
    { "KARDEX VALORIZADO DEL ALMACEN",
        [](Long code) {
            return headingOf(warehouse::REPKARDEX_VALORIZADO({ code, 1, 2 }));
        } },
    { "MOVIMIENTOS DEL ALMACEN",
        [](Long code) {
            return headingOf(warehouse::REPMOV_ARTICULO({ code, 1, 2 }));
        } },
    { "TOMA FISICA DEL INVENTARIO - ALMACEN",
        [](Long code) {
            return headingOf(warehouse::REPTOMA_INVENTARIO({ code, 1, 0 }));
        } },
    { "REPORTE PARA REGULARIZAR DOCUMENTOS DEL ALMACEN",
        [](Long code) {
            return headingOf(warehouse::REPREGULARIZACION({ code, 1, 2 }));
        } },
    { "REPORTE DE SALIDA DEL ALMACEN - COMPRAS",
        [](Long code) {
            return headingOf(warehouse::REPALMACEN(true, { 1, "SALIDA", code, 1, 2 }));
        } },
    { "REPORTE DE VENTAS - COMPRAS DEL ALMACEN",
        [](Long code) {
            analysis::DocumentChoice choice;
            choice.warehouse = code;
            return headingOf(
                analysis::DocumentAnalysisReport(analysis::DocumentAnalysisReport::Kind::SalesAgainstPurchase, choice));
        } },
};

} // namespace

class ReportFitTest : public QObject {
    Q_OBJECT
private slots:
    void everyReportPrintsItsExtremesWhole();
    void everyHeadingPrintsItsWarehouseCodeWhole();
};

// Each heading with a warehouse code of one digit, of two, of three and the widest the numbering gives:
// the code whole after its caption, never "#"; the codes below 100 as they always printed, in two digits.
void ReportFitTest::everyHeadingPrintsItsWarehouseCodeWhole()
{
    const Long widest = largestShownBy(numberedPicture(Almacen_file));
    QCOMPARE(widest, 9999);
    const std::pair<Long, std::string> codes[] = { { 5, "05" }, { 42, "42" }, { 100, "100" }, { widest, "9999" } };
    std::vector<std::string> faults;
    for (const CodeHeading& row : codeHeadings)
        for (const auto& [code, shown] : codes) {
            const std::string heading = row.heading(code);
            const std::size_t at = heading.find(" : " + shown);
            const std::size_t after = at == std::string::npos ? 0 : at + 3 + shown.size();
            if (heading.find('#') != std::string::npos || at == std::string::npos
                || (after != heading.size() && heading[after] != ' '))
                faults.push_back(std::string(row.caption) + " with " + std::to_string(code) + ": «" + heading + "»");
        }
    for (const std::string& fault : faults)
        qWarning("%s", fault.c_str());
    QVERIFY2(faults.empty(), qPrintable(QString::number(faults.size()) + " headings, each named above"));
}

void ReportFitTest::everyReportPrintsItsExtremesWhole()
{
    ProcedureRegistry registry;
    registerAllLibraries(registry);
    std::vector<Misfit> misfits;
    std::set<std::string> walked;
    for (const std::string& name : registry.names()) {
        const auto made = registry.make(name);
        const auto* report = dynamic_cast<const ReportProcedure*>(made.get());
        if (!report)
            continue;
        walked.insert(name);
        const ReportFit* fit = fitOf(name);
        if (!fit) {
            misfits.push_back({ name, {}, "is a report missing from the table" });
            continue;
        }
        const std::unique_ptr<ReportJob> job = report->makeJob();
        const ReportLayout& layout = job->layout();
        std::set<std::string> fields;
        for (const ReportBand* band : bandsOf(layout))
            checkBand(*fit, layout, *band, job->bindings(), misfits, fields);
        qInfo("%s: %zu fields", name.c_str(), fields.size());
    }
    for (const ReportFit& fit : reports)
        if (!walked.contains(fit.procedure))
            misfits.push_back({ fit.procedure, {}, "is in the table but no report is registered under it" });
    const std::vector<Misfit> faults = outsideTheOpenList(misfits);
    for (const Misfit& misfit : faults)
        qWarning("%s / %s: %s", misfit.where.c_str(), misfit.field.c_str(), misfit.what.c_str());
    QVERIFY2(faults.empty(), qPrintable(QString::number(faults.size()) + " misfits, each named above"));
}

} // namespace report_fit_cases

VELMOR_QT_TEST_MAIN(tst_report_fit, report_fit_cases::ReportFitTest)
#include "report_fit_test.moc"
