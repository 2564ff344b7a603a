/*
 * Prints a price list, one line for a row of the Kardex work file, in the order of that file's
 * KeyArtNom key. The constructor fixes the titles and ties the field names used in the layout to
 * the records. The files must be open before the view is walked, and closeFiles undoes what
 * openFiles did. For each row beforeDetail fetches the unit, contact and article its codes point
 * to, and the detail band prints from those records.
 */
#include "warehouse/queries/reports/repprecios_compra.h"

#include "dictionary/picture.h"
#include "shell/support/report/report_frame.h"
#include "warehouse/queries/reports/draft_columns.h"

namespace vlm::warehouse {

namespace {

using C = ReportControl;

// Columns in characters of the draft face, with a blank between neighbours: the supplier takes 60
// from 17 to 77, so the unit starts at 78. The right edge, 146, is the article's 106 plus its 40.
constexpr int priceDateCol = 0;
constexpr int priceMovementCol = 9;
constexpr int priceSupplierCol = 17;
constexpr int priceUnitCol = 78;
constexpr int priceAmountCol = 89;
constexpr int priceArticleCol = 106;
constexpr int priceLastCol = 146;

} // namespace

// KAR is declared before view_ in the class, so it is already built when the view receives it;
// keep that order. The title getters capture this, so the report must stay at one address while
// they are in use.
REPPRECIOS_COMPRA::REPPRECIOS_COMPRA(PurchasePriceHeading heading)
    : view_(KAR, "KeyArtNom")
    , layout_(makeLayout())
{
    const Picture date = *Picture::parse("@D06B");
    LD_TITULO1 = "REPORTE DE PRECIOS DE COMPRA AL : " + date.format(static_cast<double>(heading.printed));
    LD_TITULO2 = "DESDE : " + date.format(static_cast<double>(heading.from))
        + "  HASTA : " + date.format(static_cast<double>(heading.to));
    // Cuts trailing blanks, so a second title whose last date comes out blank ends at the colon of
    // HASTA.
    for (std::string* title : { &LD_TITULO1, &LD_TITULO2 })
        title->resize(title->find_last_not_of(' ') + 1);
    // These prefixes are the ones the layout's field names start with, as in KAR:COSTO; change
    // both together.
    bindings_.bindRecord("KAR", KAR.rec);
    bindings_.bindRecord("UNI", UNI.rec);
    bindings_.bindRecord("CON", CON.rec);
    bindings_.bindRecord("ART", ART.rec);
    bindings_.bind("LD_TITULO1", [this] { return ReportValue(LD_TITULO1); });
    bindings_.bind("LD_TITULO2", [this] { return ReportValue(LD_TITULO2); });
}

ReportLayout REPPRECIOS_COMPRA::makeLayout()
{
    ReportLayout layout;
    layout.paper = ReportPaper::custom(15000, 11000, 250, 400, 400);
    layout.font = draftFont();

    // The heads stand on the fourth of five lines. The price head starts 6 characters in, so its
    // 10 characters end at 16, the right edge of the prices below.
    layout.pageHeader.height = 5 * draftLine;
    layout.pageHeader.controls = {
        C::pageNumber(draftColumn(priceLastCol - 14), 0, draftRoom(14), "@pPAGINA :  <<<#p", ReportAlign::Right),
        C::field(0, 0, draftRoom(60), "LD_TITULO1", "@s60"),
        C::field(0, draftLine, draftRoom(60), "LD_TITULO2", "@s60"),
        C::line(0, 3 * draftLine - 20, draftColumn(priceLastCol), 0),
        C::label(draftColumn(priceDateCol), 3 * draftLine, draftRoom(5), "FECHA"),
        C::label(draftColumn(priceMovementCol), 3 * draftLine, draftRoom(5), "# MOV"),
        C::label(draftColumn(priceSupplierCol), 3 * draftLine, draftRoom(9), "PROVEEDOR"),
        C::label(draftColumn(priceUnitCol), 3 * draftLine, draftRoom(3), "UND"),
        C::label(draftColumn(priceAmountCol + 6), 3 * draftLine, draftRoom(10), "PRECIO S/."),
        C::label(draftColumn(priceArticleCol), 3 * draftLine, draftRoom(8), "ARTICULO"),
        C::line(0, 5 * draftLine - 20, draftColumn(priceLastCol), 0),
    };
    layout.detail.height = draftLine;
    // The price's 16 characters hold -999,999,999.999. The movement number is listed last but
    // prints second, because its column places it.
    layout.detail.controls = {
        C::field(draftColumn(priceDateCol), 0, draftRoom(8), "KAR:FECHA", "@D05B"),
        C::field(draftColumn(priceSupplierCol), 0, draftRoom(60), "CON:CONRAZ", "@s60"),
        C::field(draftColumn(priceUnitCol), 0, draftRoom(10), "UNI:UNDABR", "@s10"),
        C::field(draftColumn(priceAmountCol), 0, draftRoom(16), "KAR:COSTO", "@n-16.3", ReportAlign::Right),
        C::field(draftColumn(priceArticleCol), 0, draftRoom(40), "ART:ARTNOM", "@s40"),
        C::field(draftColumn(priceMovementCol), 0, draftRoom(7), "KAR:NROMOV", "@p#######p"),
    };
    return layout;
}

bool REPPRECIOS_COMPRA::openFiles(ReportFrame& frame)
{
    for (const FileDecl* decl : { &Kardex_file, &Unidades_file, &Contacto_file, &Articulo_file })
        uses_.push_back(std::make_unique<FileUse>(*decl));
    // Stops at the first file that does not open; the uses, and the files opened before it, are
    // held until closeFiles.
    for (FileHandle* file : std::initializer_list<FileHandle*> { &KAR, &UNI, &CON, &ART })
        if (!frame.openFile(*file))
            return false;
    return true;
}

void REPPRECIOS_COMPRA::closeFiles()
{
    for (FileHandle* file : std::initializer_list<FileHandle*> { &KAR, &UNI, &CON, &ART })
        file->close();
    // The uses go after the files are closed, the reverse of openFiles.
    uses_.clear();
}

// A unit, supplier or article that is gone prints blank.
bool REPPRECIOS_COMPRA::beforeDetail()
{
    // The code is put in the key field of a cleared record and get searches by it. When that
    // fails, the second clear removes the code and anything else left there, so nothing of an
    // earlier row prints.
    UNI.clear();
    UNI.rec.UNDCOD = KAR.rec.UNDCOD;
    if (!UNI.get("KeyUndCod"))
        UNI.clear();
    CON.clear();
    CON.rec.CONCOD = KAR.rec.CONCOD;
    if (!CON.get("Contac01"))
        CON.clear();
    ART.clear();
    ART.rec.ARTCOD = KAR.rec.ARTCOD;
    if (!ART.get("Articu06"))
        ART.clear();
    // The result does not depend on the lookups: a missing record costs the line a name, not the
    // line itself.
    return true;
}

} // namespace vlm::warehouse
