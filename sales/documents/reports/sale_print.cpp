#include "sales/documents/reports/sale_print.h"

#include "sales/documents/credit_note_account.h"
#include "sales/documents/guide_invoicing.h"
#include "sales/documents/reports/note_heading.h"
#include "sales/documents/sale_print_values.h"
#include "shell/support/process/question_presenter.h"
#include "shell/support/report/draft_columns.h"

#include <cmath>

namespace vlm::sales {

namespace {

using Align = ReportAlign;
using C = ReportControl;

// The forms are filled by the dot-matrix printer's fixed-pitch face.
const ReportFont Curier { "Curier", 9, false, false, true };
// Where the form leaves a field less room than its picture takes in the form's face, a smaller size of
// the same face shows it whole between the columns the stationery prints.
const ReportFont NarrowCurier { "Curier", 7, false, false, true };
// The amount in words keeps the form's 8 points while it fits its line; the longest amounts narrow,
// each on its own, as the figures do.
const ReportFont WordsCurier { "Curier", 8, false, false, true };

// A form of `width` x `height` millimetres whose head takes `head` mm and whose foot starts `foot` mm
// from the bottom edge; the lines run between them.
ReportLayout saleSheet(double width, double height, double head, double foot)
{
    ReportLayout layout;
    layout.paper = ReportPaper::custom(mm(width), mm(height), mm(8), 0, 0);
    layout.font = Curier;
    layout.pageHeader.height = mm(head);
    layout.detail.height = mm(4.5);
    layout.pageFooter.height = mm(foot);
    return layout;
}

ReportControl amountInWords(double x, double y, double width)
{
    return C::field(mm(x), mm(y), mm(width), "LD_MONTO", AmountWordsPicture).withFont(WordsCurier).narrowedToFit();
}

ReportControl figure(double x, double y, double width, const char* name, const char* picture)
{
    return C::field(mm(x), mm(y), mm(width), name, picture, Align::Right);
}

// Where a note's stationery prints its closing rows (exempt, subtotal, tax, total, 6 mm apart from `top`),
// in millimetres: the labels, the tax's own label and rate, and the percent sign.
struct NoteTotalsAt {
    double labelX;
    double labelWidth;
    double taxLabelX;
    double rateX;
    double percentX;
    double top;
};

std::vector<ReportControl> noteTotals(const NoteTotalsAt& at)
{
    const auto amount = [&](double row, const char* name) {
        return wholeAmount(Curier, mm(168), mm(at.top + 6 * row), mm(22), name);
    };
    const auto label = [&](double row, const char* text) {
        return C::label(mm(at.labelX), mm(at.top + 6 * row), mm(at.labelWidth), text);
    };
    return {
        label(0, "EXONERADO :"),
        amount(0, "LD_BIOE"),
        label(1, "SUB TOTAL :"),
        amount(1, "LD_BIOG"),
        C::label(mm(at.taxLabelX), mm(at.top + 12), mm(10), "IGV :"),
        figure(at.rateX, at.top + 12, 12, "LD_PIGV", "@n5.2"),
        C::label(mm(at.percentX), mm(at.top + 12), mm(4), "%"),
        amount(2, "LD_IGV"),
        label(3, "TOTAL :"),
        amount(3, "LD_TOTAL"),
    };
}

} // namespace

ReportLayout boletaLayout()
{
    ReportLayout layout = saleSheet(148, 210, 66, 22);
    layout.pageHeader.controls = {
        figure(96, 24, 10, "CAB:SERIE", "@p###p"),
        figure(108, 24, 20, "CAB:NUMERO", "@p#######p"),
        figure(14, 34, 6, "LD_DIA", "@p##p"),
        C::field(mm(24), mm(34), mm(24), "LD_MES", "@s10"),
        figure(50, 34, 10, "LD_ANO", "@n4"),
        C::label(mm(70), mm(34), mm(16), "VENCE :"),
        C::field(mm(86), mm(34), mm(22), "LD_VENCE", "@d06b"),
        C::field(mm(14), mm(40), mm(116), "CON:CONRAZ", "@s60"),
        C::field(mm(14), mm(46), mm(116), "CON:CONDIR", "@s60"),
        C::label(mm(14), mm(52), mm(22), "VENDEDOR :"),
        figure(36, 52, 8, "CAB:VENCOD", "@p###p"),
        C::field(mm(50), mm(52), mm(78), "ZON:ZONNOM", "@s40"),
        C::label(mm(14), mm(58), mm(22), "COND.VTA :"),
        C::field(mm(36), mm(58), mm(78), "TVT:DESVTA", "@s40"),
    };
    layout.detail.controls = {
        wholeQuantity(Curier, mm(0), 0, mm(20), "DET:CANTID"),
        C::field(mm(22), 0, mm(16), "UNI:UNDABR", "@s10").withFont(NarrowCurier),
        C::field(mm(38), 0, mm(62), "ART:ARTNOM", "@s40").withFont(NarrowCurier),
        wholeAmount(Curier, mm(100), mm(0), mm(18), "DET:PRECIO"),
        wholeAmount(Curier, mm(118), mm(0), mm(20), "DET:TOTAL"),
    };
    layout.pageFooter.controls = { wholeAmount(Curier, mm(118), mm(6), mm(20), "LD_TOTAL") };
    return layout;
}

ReportLayout facturaLayout()
{
    ReportLayout layout = saleSheet(210, 280, 74, 40);
    layout.pageHeader.controls = {
        C::field(mm(150), mm(22), mm(22), "CAB:FECHA", "@d06b"),
        figure(150, 30, 10, "CAB:SERIE", "@p###p"),
        figure(162, 30, 20, "CAB:NUMERO", "@p#######p"),
        C::field(mm(150), mm(38), mm(6), "CAB:REFCOD", "@s2"),
        figure(156, 38, 10, "CAB:REFSER", "@p###p"),
        figure(167, 38, 20, "CAB:REFNUM", "@p#######p"),
        C::field(mm(16), mm(46), mm(120), "CON:CONRAZ", "@s60"),
        C::field(mm(16), mm(52), mm(120), "CON:CONDIR", "@s60"),
        C::field(mm(16), mm(58), mm(80), "ZON:ZONNOM", "@s40"),
        C::field(mm(16), mm(64), mm(26), "CON:CONRUC", "@p###########p"),
        C::field(mm(120), mm(64), mm(42), "CAB:ORDCOM", "@s20"),
    };
    layout.detail.controls = {
        // The widest quantity, in the smallest face a figure takes, runs a millimetre into the margin.
        unitsQuantity(mm(-1), mm(15), "DET:CANTID"),
        C::field(mm(16), 0, mm(22), "ART:UBICACION", "@s10"),
        C::field(mm(40), 0, mm(84), "ART:ARTNOM", "@s40"),
        // A price of a thousand soles or more has to show whole: the picture is as wide as the line total's.
        wholeAmount(Curier, mm(128), mm(0), mm(22), "DET:PRECIO"),
        wholeAmount(Curier, mm(168), mm(0), mm(22), "DET:TOTAL"),
    };
    layout.pageFooter.controls = {
        C::label(mm(0), mm(4), mm(12), "SON :"),
        amountInWords(12, 4, 180),
        C::label(mm(0), mm(10), mm(20), "S.E.U.O."),
        wholeAmount(Curier, mm(168), mm(16), mm(22), "LD_BIOG"),
        figure(150, 22, 12, "LD_PIGV", "@n5.2"),
        wholeAmount(Curier, mm(168), mm(22), mm(22), "LD_IGV"),
        wholeAmount(Curier, mm(168), mm(28), mm(22), "LD_TOTAL"),
    };
    return layout;
}

ReportLayout creditNoteLayout()
{
    ReportLayout layout = saleSheet(210, 148, 62, 36);
    layout.pageHeader.controls = noteHeading({ .number = { 150, 20 },
        .client = { 16, 34, 120 },
        .zoneWidth = 80,
        .date = { 16, 52 },
        .ruc = { 120, 52, 26 } });
    layout.detail.controls = {
        wholeQuantity(Curier, mm(0), 0, mm(20), "DET:CANTID"),
        C::field(mm(22), 0, mm(16), "UNI:UNDABR", "@s10").withFont(NarrowCurier),
        C::field(mm(40), 0, mm(84), "ART:ARTNOM", "@s40"),
        wholeAmount(Curier, mm(128), mm(0), mm(22), "DET:PRECIO"),
        wholeAmount(Curier, mm(168), mm(0), mm(22), "DET:TOTAL"),
    };
    layout.pageFooter.controls = noteTotals({ 140, 26, 124, 134, 147, 8 });
    layout.pageFooter.controls.insert(layout.pageFooter.controls.begin(), amountInWords(0, 2, 190));
    return layout;
}

ReportLayout textNoteLayout()
{
    ReportLayout layout = saleSheet(210, 148, 70, 40);
    layout.pageHeader.controls = noteHeading({ .number = { 150, 22 },
        .client = { 16, 38, 120 },
        .zoneWidth = 80,
        .date = { 120, 50 },
        .ruc = { 16, 56, 26 } });
    layout.detail.height = mm(4.5 * NoteTextLines);
    layout.detail.controls = {
        C::field(mm(16), 0, mm(170), "LD_OBSERVACION", "@s1000").wrapped(mm(4.5 * NoteTextLines)),
    };
    layout.pageFooter.controls = noteTotals({ 130, 30, 130, 142, 155, 10 });
    layout.pageFooter.controls.insert(
        layout.pageFooter.controls.begin(), { C::label(mm(0), mm(2), mm(12), "SON :"), amountInWords(12, 2, 180) });
    return layout;
}

warehouse::PrintStart boletaPrintSteps(warehouse::StockFiles& files, Long nromov)
{
    return FirstPrint(files, nromov, BoletaPrint);
}

warehouse::PrintStart facturaPrintSteps(warehouse::StockFiles& files, Long nromov)
{
    return FirstPrint(files, nromov, FacturaPrint, carryGuideLinks);
}

// The application writes the receivable inside the print's transaction; what it passed over is told once
// the note stands printed.
warehouse::PrintStart textNotePrintSteps(warehouse::StockFiles& files, Long nromov)
{
    ledger::LedgerFiles accounts;
    warehouse::PrintStart start;
    if (start.result.status = accounts.open(); !start.result.status)
        return start;
    CreditEffect applied;
    start = FirstPrint(files, nromov, TextNotePrint, creditNoteEffects(accounts, applied));
    accounts.close();
    if (start.result.done() && !applied.notice.empty())
        questionPresenter().tell({ CreditNoticeTitle, applied.notice });
    return start;
}

SalePrintJob::SalePrintJob(const warehouse::MovementPrint& print, Long nromov)
    : MovementPrintJob(print, nromov)
{
    bindings_.bindRecord("TVT", TVT.rec);
    bindings_.bindRecord("ZON", ZON.rec);
    bindings_.bind("LD_DIA", [this] { return ReportValue(static_cast<double>(LD_DIA)); });
    bindings_.bind("LD_MES", [this] { return ReportValue(LD_MES); });
    bindings_.bind("LD_ANO", [this] { return ReportValue(static_cast<double>(LD_ANO)); });
    bindings_.bind("LD_VENCE", [this] { return ReportValue(static_cast<double>(LD_VENCE)); });
    bindings_.bind("LD_MONTO", [this] { return ReportValue(LD_MONTO); });
    bindings_.bind("LD_MONTO_1", [this] { return ReportValue(LD_MONTO_LINES.first); });
    bindings_.bind("LD_MONTO_2", [this] { return ReportValue(LD_MONTO_LINES.second); });
    bindings_.bind("LD_BIOE", [this] { return ReportValue(CAB.BIOE); });
    bindings_.bind("LD_BIOG", [this] { return ReportValue(CAB.BIOG); });
    bindings_.bind("LD_PIGV", [this] { return ReportValue(CAB.PIGV); });
    bindings_.bind("LD_IGV", [this] { return ReportValue(CAB.IGV); });
    bindings_.bind("LD_BIOE", [this] { return ReportValue(CAB.BIOE); });
    if (print.bodyInHeader)
        bindings_.bind("LD_OBSERVACION", [this] { return ReportValue(LD_OBSERVACION); });
}

bool SalePrintJob::openFiles(ReportFrame& frame)
{
    return open(frame, TVT) && open(frame, ZON) && MovementPrintJob::openFiles(frame);
}

// The condition gives the due date (none without a condition); the client, read for the head, its zone.
void SalePrintJob::headerPrinted()
{
    TVT.clear();
    TVT.rec.CODVTA = CAB.CODVTA;
    std::optional<TipoVtas> condition;
    if (TVT.get("KeyCodVta"))
        condition = TVT.rec;
    else
        TVT.clear();
    ZON.clear();
    File<Contacto> client;
    client.rec.CONCOD = static_cast<Long>(std::trunc(CAB.CONCOD));
    if (client.open() && client.get("Contac01")) {
        ZON.rec.ZONCOD = client.rec.ZONCOD;
        if (!ZON.get("Zona01"))
            ZON.clear();
    }
    const PrintedDate date = printedDate(CAB.FECHA);
    LD_DIA = date.day;
    LD_MES = date.month;
    LD_ANO = date.year;
    LD_VENCE = printedDueDate(condition, CAB.FECHA);
    LD_MONTO = amountLine(CAB.TOTAL);
    LD_MONTO_LINES = amountLines(CAB.TOTAL, DebitNoteWordsPerLine);
    LD_OBSERVACION = firstLines(CAB.Observacion.view());
}

} // namespace vlm::sales
