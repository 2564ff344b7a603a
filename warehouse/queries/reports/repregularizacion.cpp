/*
 * Lists documents from the Kardex work file in the order of its KeyFecha_Linea_Articulo key, with
 * a count and a total at the foot of each page. The constructor builds the titles and binds the
 * names the layout uses; openFiles must succeed before the view is walked. For each row
 * beforeDetail brings in the transaction and contact by code, and the detail band prints them
 * beside the row's own fields. The foot's figures build up from row to row across pages, so they
 * depend on the rows being read once, from start to end.
 */
#include "warehouse/queries/reports/repregularizacion.h"

#include "dictionary/globals.h"
#include "dictionary/numbered_codes.h"
#include "dictionary/picture.h"
#include "dictionary/records/almacen.h"
#include "shell/support/report/report_frame.h"

namespace vlm::warehouse {

namespace {

using C = ReportControl;

// Columns in thousandths of an inch on letter paper across, in a face small enough for a contact's and a
// transaction's names at their full width.
constexpr Mils regDateX = 0;
constexpr Mils regMovementX = 850;
// The document takes three fields inside this column: the code at 1600, the series at 1900 and the
// number at 2300, which ends at 3050, short of the total at 3200.
constexpr Mils regDocumentX = 1600;
constexpr Mils regTotalX = 3200;
constexpr Mils regPrintedX = 4150;
constexpr Mils regContactX = 4650;
constexpr Mils regTransactionX = 8200;
constexpr Mils regLineHeight = 190;
// Letter paper across is 11000 wide; less 250 at either side, that leaves 10500. The transaction's
// name gets what remains after 8200, which is 2300.
constexpr Mils regWidth = 10500;
// Totals and their sum up to hundreds of millions, sign and separators included.
constexpr const char* regAmount = "@n15.2";
constexpr Mils regAmountRoom = 900;
// The foot's label whole, and the count after it.
constexpr Mils regLabelRoom = 1000;
// The count ends where the movement numbers end, 850 + 700 = 1550. It starts after the label's
// 1000, so it has 550 to print in.
constexpr Mils regCountEnd = regMovementX + 700;

// The documents counted from the report's start: a count that printing never resets.
C documentsSoFar(Mils x, Mils y, Mils width, std::string picture)
{
    C c = C::count(x, y, width, std::move(picture));
    c.running = true;
    return c;
}

} // namespace

// view_ keeps to the work file's own key, so the order of the lines is settled by that key and not
// by the names looked up later. KAR comes before view_ in the class and has to, since the view is
// built from it.
REPREGULARIZACION::REPREGULARIZACION(RegularizationHeading heading)
    : view_(KAR, "KeyFecha_Linea_Articulo")
    , layout_(makeLayout())
{
    const Picture date = *Picture::parse("@d06b");
    LD_TITULO1 = "REPORTE PARA REGULARIZAR DOCUMENTOS DEL ALMACEN : " + codeInHeading(Almacen_file, heading.warehouse);
    LD_TITULO2 = "DESDE EL : " + date.format(static_cast<double>(heading.from))
        + "     HASTA EL : " + date.format(static_cast<double>(heading.to));
    bindings_.bindRecord("KAR", KAR.rec);
    bindings_.bindRecord("TRA", TRA.rec);
    bindings_.bindRecord("CON", CON.rec);
    // The titles are fixed by now, but their getters read the members through this, so the report
    // must not move while they are in use.
    bindings_.bind("LD_TITULO1", [this] { return ReportValue(LD_TITULO1); });
    bindings_.bind("LD_TITULO2", [this] { return ReportValue(LD_TITULO2); });
    // Read from the global when the getter is called, not copied here, so a change made before
    // printing shows.
    bindings_.bind("Gd_CFG_Empresa", [] { return ReportValue(Gd_CFG_Empresa.str()); });
}

ReportLayout REPREGULARIZACION::makeLayout()
{
    ReportLayout layout;
    layout.paper = { PaperSize::Letter, PaperOrientation::Landscape, 250, 400, 400 };
    layout.font = { "Arial", 7 };

    // Six lines of 190 make 1140. The heads stand at 760, between rules at 740 and 970, and the
    // rest is the gap before the first document.
    layout.pageHeader.height = 6 * regLineHeight;
    layout.pageHeader.controls = {
        C::field(0, 0, 6000, "Gd_CFG_Empresa", "@s60"),
        C::pageNumber(regWidth - 1500, 0, 1500, "@pPágina <<<#p", ReportAlign::Right),
        C::field(0, regLineHeight, 8000, "LD_TITULO1", "@s80"),
        C::field(0, 2 * regLineHeight, 8000, "LD_TITULO2", "@s80"),
        C::line(0, 4 * regLineHeight - 20, regWidth, 0),
        C::label(regDateX, 4 * regLineHeight, 800, "Fecha"),
        C::label(regMovementX, 4 * regLineHeight, 700, "# Mov"),
        C::label(regDocumentX, 4 * regLineHeight, 1500, "Documento"),
        C::label(regTotalX, 4 * regLineHeight, regAmountRoom, "Total", ReportAlign::Right),
        C::label(regPrintedX, 4 * regLineHeight, 600, "Impreso"),
        C::label(regContactX, 4 * regLineHeight, regTransactionX - regContactX, "PROVEEDOR / CLIENTE"),
        C::label(regTransactionX, 4 * regLineHeight, regWidth - regTransactionX, "Transaccion"),
        C::line(0, 5 * regLineHeight + 20, regWidth, 0),
    };

    layout.detail.height = regLineHeight;
    // Controls are placed by their x, not by their order here. The contact's room stops 20 short
    // of the transaction, so two long names do not touch. KAR:MONCOD prints under Impreso, 150 in
    // and 300 wide, which centres its room in the head's 600.
    layout.detail.controls = {
        C::field(regContactX, 0, regTransactionX - regContactX - 20, "CON:CONRAZ", "@s60"),
        C::field(regDateX, 0, 800, "KAR:FECHA", "@d06b"),
        C::field(regMovementX, 0, 700, "KAR:NROMOV", "@p#######p"),
        C::field(regDocumentX, 0, 250, "KAR:DOCCOD", "@s2"),
        C::field(regDocumentX + 300, 0, 350, "KAR:SERIE", "@p###p"),
        C::field(regDocumentX + 700, 0, 750, "KAR:NUMERO", "@p#######p"),
        C::field(regTotalX, 0, regAmountRoom, "KAR:TOTAL", regAmount, ReportAlign::Right),
        C::field(regPrintedX + 150, 0, 300, "KAR:MONCOD", "@s2"),
        C::field(regTransactionX, 0, regWidth - regTransactionX, "TRA:TRANOM", "@s40"),
    };

    // The documents listed and their totals from the first page to this one: the last page's are the
    // report's (D35).
    ReportFont bold = layout.font;
    // Set on a copy, so layout.font stays plain for the rest of the report.
    bold.bold = true;
    layout.pageFooter.height = 2 * regLineHeight;
    // The rule runs from the movement column to the end of the totals, 850 to 4100, over both the
    // count and the sum. The sum has the same x and room as the detail's total, so it falls under
    // the figures it adds.
    layout.pageFooter.controls = {
        C::line(regMovementX, 20, regTotalX + regAmountRoom - regMovementX, 0),
        C::label(0, regLineHeight / 2, regLabelRoom, "TOTAL GENERAL :"),
        documentsSoFar(regLabelRoom, regLineHeight / 2, regCountEnd - regLabelRoom, "@n7").withFont(bold),
        C::runningSum(regTotalX, regLineHeight / 2, regAmountRoom, "KAR:TOTAL", regAmount),
    };
    return layout;
}

bool REPREGULARIZACION::openFiles(ReportFrame& frame)
{
    for (const FileDecl* decl : { &Kardex_file, &Transac_file, &Contacto_file })
        uses_.push_back(std::make_unique<FileUse>(*decl));
    // Opens in this order and stops at the first failure, so a file after it is not tried.
    return frame.openFile(KAR) && frame.openFile(TRA) && frame.openFile(CON);
}

void REPREGULARIZACION::closeFiles()
{
    KAR.close();
    TRA.close();
    CON.close();
    // Dropped last, once the files they were taken for are closed. Clearing also keeps a second
    // openFiles from adding to an old list.
    uses_.clear();
}

// A transaction or contact that is gone prints blank.
bool REPREGULARIZACION::beforeDetail()
{
    // The record is emptied before its code is set, so the search starts from that code alone. A
    // failed get is followed by another clear, otherwise the code would stay in the record.
    TRA.clear();
    TRA.rec.TRACOD = KAR.rec.TRACOD;
    if (!TRA.get("Transa01"))
        TRA.clear();
    CON.clear();
    CON.rec.CONCOD = KAR.rec.CONCOD;
    if (!CON.get("Contac01"))
        CON.clear();
    // A row is kept whether or not its lookups succeed, so the foot's count and sum include
    // documents whose contact is gone.
    return true;
}

} // namespace vlm::warehouse
