/*
 * Decides whether a document just printed needs a notice that PROFIT already took sales past its
 * day, and writes that notice. Cheap checks on the document itself come first; only then are the
 * headers of its month scanned, stopping at the first one that proves it. A failed read travels
 * through `status`, with an empty notice.
 */
#include "sales/admin/late_print.h"

#include "dictionary/code_list.h"
#include "dictionary/engine/file.h"
#include "dictionary/globals.h"
#include "dictionary/legal_number.h"
#include "dictionary/picture.h"
#include "dictionary/std_date.h"
#include "sales/admin/profit_export.h"

namespace vlm::sales {

namespace {

bool sentToProfit(const CabMov& header)
{
    return header.SISCONT_TRANSFERIDO.view() == "SI";
}

// Whether a run that sent `other` passed over the day of `printed`: `other` lies past that day, or was
// sent on or after it.
bool sentPast(const CabMov& other, const CabMov& printed)
{
    // For a document dated 10 March, one dated 8 March counts if sent on the 12th but not if sent
    // on the 9th; one dated the 11th counts whenever it was sent. The printed document itself is
    // left out by its NROMOV.
    return other.NROMOV != printed.NROMOV && other.TRACOD == printed.TRACOD && sentToProfit(other)
        && codeInList(other.DOCCOD.view(), ProfitCodes)
        && (other.FECHA > printed.FECHA || other.SISCONT_FECHA >= printed.FECHA);
}

// Whether a document of the month of `printed` was sent to PROFIT by a run that passed over its day.
bool monthSentPastItsDay(const CabMov& printed, Status& status)
{
    File<CabMov> cab;
    if (status = cab.open(); !status)
        return false;
    const std::chrono::year_month_day day = fromStdDate(printed.FECHA);
    // The scan runs from the first of the month up to, but not including, the first of the next.
    // Starting from day 1 keeps the added month a valid date, and December rolls into January of
    // the next year.
    const std::chrono::year_month_day first { day.year(), day.month(), std::chrono::day { 1 } };
    const StdDate nextMonth = toStdDate(first + std::chrono::months { 1 });
    cab.clear();
    cab.rec.FECHA = toStdDate(first);
    cab.setAtPrefix("CabMov02", 1, PrefixEdge::BeforeFirst);
    for (;;) {
        const Status read = cab.next();
        if (read.code == ErrorCode::NoMoreRecords || (read && cab.rec.FECHA >= nextMonth))
            return false;
        if (!read) {
            // The false returned here is not an answer: the caller has to look at `status` to tell
            // a failed scan from a month with nothing sent.
            status = read;
            return false;
        }
        if (sentPast(cab.rec, printed))
            return true;
    }
}

std::string dayText(StdDate day)
{
    static const Picture picture = *Picture::parse("@d06b");
    return picture.format(static_cast<double>(day));
}

} // namespace

LatePrintNotice latePrintNotice(const CabMov& printed, Status& status)
{
    status = Status::ok();
    // A document already sent to PROFIT needs no notice, and neither does one of another
    // transaction or type.
    if (printed.TRACOD != Gd_CFG_Venta || !codeInList(printed.DOCCOD.view(), ProfitCodes) || sentToProfit(printed))
        return {};
    if (!monthSentPastItsDay(printed, status))
        return {};
    const std::string day = dayText(printed.FECHA);
    return { LatePrintTitle,
        legalNumberText(NroLegal { 0, printed.DOCCOD, printed.SERIE, printed.NUMERO, 0 }) + " ES DEL " + day
            + " Y LAS VENTAS DE ESE DIA YA SE EXPORTARON AL PROFIT: NO IRA EN LA EXPORTACION DE OTRO MES. "
              "EXPORTE AL PROFIT DESDE EL "
            + day
            + " (SOLO SE ENVIA LO QUE NO SE ENVIO ANTES) Y VUELVA A GENERAR LOS DIARIOS DEL SISCONT Y EL REGISTRO DE "
              "VENTAS DE ESE MES ||" };
}

} // namespace vlm::sales
