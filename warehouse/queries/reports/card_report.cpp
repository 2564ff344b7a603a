/*
 * Prints the Kardex work file row by row in the order of KeyArticulo_Tipo_Fecha, joining four
 * lookup records to each row. The bindings point at the record buffers, so beforeDetail has to
 * refill those buffers and choose the band before a row is printed.
 */
#include "warehouse/queries/reports/card_report.h"

#include "dictionary/picture.h"
#include "shell/support/report/report_frame.h"

namespace vlm::warehouse {

CardReport::CardReport(ReportLayout layout, std::string heading1, std::string heading2)
    : view_(KAR, "KeyArticulo_Tipo_Fecha")
    , layout_(std::move(layout))
    , LD_TITULO1(clipped(std::move(heading1)))
    , LD_TITULO2(clipped(std::move(heading2)))
{
    bindings_.bindRecord("KAR", KAR.rec);
    bindings_.bindRecord("UNI", UNI.rec);
    bindings_.bindRecord("CON", CON.rec);
    bindings_.bindRecord("TRA", TRA.rec);
    bindings_.bindRecord("ART", ART.rec);
    // The heading bindings capture `this`, so they hold only while the report stays at its
    // address.
    bindings_.bind("LD_TITULO1", [this] { return ReportValue(LD_TITULO1); });
    bindings_.bind("LD_TITULO2", [this] { return ReportValue(LD_TITULO2); });
}

std::string CardReport::clipped(std::string text)
{
    // For a text of blanks alone the search gives npos, and npos + 1 wraps to 0, leaving an empty
    // string.
    text.resize(text.find_last_not_of(' ') + 1);
    return text;
}

std::string CardReport::formatted(const char* picture, double value)
{
    // The parse result is dereferenced unchecked, so `picture` must be a valid one.
    return Picture::parse(picture)->format(value);
}

bool CardReport::openFiles(ReportFrame& frame)
{
    for (const FileDecl* decl : { &Kardex_file, &Unidades_file, &Contacto_file, &Transac_file, &Articulo_file })
        uses_.push_back(std::make_unique<FileUse>(*decl));
    for (FileHandle* file : std::initializer_list<FileHandle*> { &KAR, &UNI, &CON, &TRA, &ART })
        if (!frame.openFile(*file))
            return false;
    return true;
}

void CardReport::closeFiles()
{
    for (FileHandle* file : std::initializer_list<FileHandle*> { &KAR, &UNI, &CON, &TRA, &ART })
        file->close();
    uses_.clear();
}

template <class R, class Code> void CardReport::lookUp(File<R>& file, Code R::*code, Code value, const char* key)
{
    file.clear();
    file.rec.*code = value;
    // After a failed read the buffer still holds the code sought; clearing it makes the row print
    // blanks.
    if (!file.get(key))
        file.clear();
}

// The records beside the row are read for every row; an opening carries no unit, so a group header
// printed from it shows a blank unit.
bool CardReport::beforeDetail()
{
    lookUp(UNI, &Unidades::UNDCOD, KAR.rec.UNDCOD, "KeyUndCod");
    lookUp(CON, &Contacto::CONCOD, KAR.rec.CONCOD, "Contac01");
    lookUp(TRA, &Transac::TRACOD, KAR.rec.TRACOD, "Transa01");
    lookUp(ART, &Articulo::ARTCOD, KAR.rec.ARTCOD, "Articu06");
    // A "D" row with INGRESO 5 takes Inflow even if SALIDA is also above 0; with INGRESO 0 and
    // SALIDA 3 it takes Outflow.
    const bool movement = KAR.rec.TIPO == "D";
    if (movement && KAR.rec.INGRESO > 0)
        band_ = Inflow;
    else if (KAR.rec.TIPO == "A")
        band_ = Opening;
    else if (KAR.rec.TIPO == "R")
        band_ = Closing;
    else if (movement && KAR.rec.SALIDA > 0)
        band_ = Outflow;
    else
        return false;
    return true;
}

} // namespace vlm::warehouse
