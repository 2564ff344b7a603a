/*
 * Feeds a report from the Kardex work file and four companion files. openFiles asks the derived
 * class for its headings and opens the files, openView rewinds, and nextRecord gives first the
 * rows the key leaves out, then the others in key order. beforeDetail fills the companion records
 * for the row about to print. The bindings made in the constructor let a layout name fields of all
 * five records.
 */
#include "sales/admin/reports/sales_kardex_report.h"

#include "dictionary/globals.h"
#include "dictionary/picture.h"
#include "shell/support/report/report_frame.h"

#include <initializer_list>

namespace vlm::sales {

namespace {

std::string clippedHeading(std::string text)
{
    // For a text all blank find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is
    // empty.
    text.resize(text.find_last_not_of(' ') + 1);
    return text;
}

std::string shownDate(StdDate date)
{
    static const Picture picture = *Picture::parse("@D06B");
    return picture.format(static_cast<double>(date));
}

template <class R, class Code> void readOrClear(File<R>& file, Code R::*code, Code value, const char* key)
{
    // Cleared first so nothing of the previous row's record remains, and again after a failed read
    // so the code just set does not print.
    file.clear();
    file.rec.*code = value;
    if (!file.get(key))
        file.clear();
}

} // namespace

bool outsideDateLineArticle(const Kardex& row)
{
    // All three must be empty: a row with a date but no line or article is left to the view.
    return row.FECHA == 0 && row.LINCOD.blank() && row.ARTCOD == 0;
}

SalesKardexReport::SalesKardexReport(
    std::string title, std::string key, RowTest unkeyed, ReportLayout layout, SalesReportRange range)
    : title_(std::move(title))
    , unkeyed_(std::move(unkeyed))
    , view_(KAR, std::move(key))
    , layout_(std::move(layout))
    , range_(range)
{
    bindings_.bindRecord("KAR", KAR.rec);
    bindings_.bindRecord("UNI", UNI.rec);
    bindings_.bindRecord("ART", ART.rec);
    bindings_.bindRecord("TRA", TRA.rec);
    bindings_.bindRecord("CON", CON.rec);
    // The headings are read when asked for, since they are still empty at this point.
    bindings_.bind("LD_TITULO1", [this] { return ReportValue(LD_TITULO1); });
    bindings_.bind("LD_TITULO2", [this] { return ReportValue(LD_TITULO2); });
    bindings_.bind("Gd_CFG_Empresa", [] { return ReportValue(Gd_CFG_Empresa.str()); });
}

std::string SalesKardexReport::stampedRange(StdDate day, StdTime now) const
{
    static const Picture time = *Picture::parse("@T04B");
    return clippedHeading("FECHA : " + shownDate(day) + " HORA : " + time.format(static_cast<double>(now))
        + " DESDE : " + shownDate(range_.from) + " HASTA : " + shownDate(range_.to));
}

std::string SalesKardexReport::rangeAfter(const std::string& lead) const
{
    return lead + "DESDE : " + shownDate(range_.from) + "   HASTA : " + shownDate(range_.to);
}

bool SalesKardexReport::openFiles(ReportFrame& frame)
{
    // The headings come from virtual methods, which a base constructor could not call on the
    // derived class; hence here.
    LD_TITULO1 = clippedHeading(firstHeading());
    LD_TITULO2 = clippedHeading(secondHeading(today(), clockNow()));
    for (const FileDecl* decl : { &Kardex_file, &Unidades_file, &Articulo_file, &Transac_file, &Contacto_file })
        uses_.push_back(std::make_unique<FileUse>(*decl));
    // The first file that fails ends the loop; files already opened and the uses stay held until
    // closeFiles.
    for (FileHandle* file : std::initializer_list<FileHandle*> { &KAR, &UNI, &ART, &TRA, &CON })
        if (!frame.openFile(*file))
            return false;
    return true;
}

void SalesKardexReport::closeFiles()
{
    // The files close before the uses that cover them are dropped.
    for (FileHandle* file : std::initializer_list<FileHandle*> { &KAR, &UNI, &ART, &TRA, &CON })
        file->close();
    uses_.clear();
}

Status SalesKardexReport::openView()
{
    unkeyedDone_ = false;
    KAR.set();
    return Status::ok();
}

Status SalesKardexReport::nextRecord()
{
    // At the end of the first pass the view is opened and the loop ends. An error or an unkeyed
    // row is returned at once; a keyed row is skipped, since the view will bring it.
    while (!unkeyedDone_) {
        const Status read = KAR.next();
        if (read.code == ErrorCode::NoMoreRecords) {
            unkeyedDone_ = true;
            if (Status opened = view_.open(); !opened)
                return opened;
        } else if (!read || unkeyed_(KAR.rec))
            return read;
    }
    return view_.next();
}

// Whatever no longer exists prints blank; a row of a note carries its client, a row of a line none.
bool SalesKardexReport::beforeDetail()
{
    readOrClear(UNI, &Unidades::UNDCOD, KAR.rec.UNDCOD, "KeyUndCod");
    readOrClear(ART, &Articulo::ARTCOD, KAR.rec.ARTCOD, "Articu06");
    readOrClear(TRA, &Transac::TRACOD, KAR.rec.TRACOD, "Transa01");
    readOrClear(CON, &Contacto::CONCOD, KAR.rec.CONCOD, "Contac01");
    // A missing companion never drops the row.
    return true;
}

} // namespace vlm::sales
