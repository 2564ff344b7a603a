/*
 * Turns the few anchor points of a note's stationery into placed heading controls, so that the
 * credit and debit note layouts share one set of offsets, widths and pictures.
 */
#include "sales/documents/reports/note_heading.h"

namespace vlm::sales {

namespace {

ReportControl numberAt(double x, double y, double width, const char* name, const char* picture)
{
    return ReportControl::field(mm(x), mm(y), mm(width), name, picture, ReportAlign::Right);
}

} // namespace

std::vector<ReportControl> noteHeading(const NoteHeadingPlaces& at)
{
    using C = ReportControl;
    const double x = at.number.x;
    const double y = at.number.y;
    // With the number at (150, 20), the series stands at 150 and the number at 162; on the row at
    // 28 the document code takes the first 6 mm, which pushes the reference's series to 156 and
    // its number to 167. Only the client and the RUC use the width of their place.
    return {
        numberAt(x, y, 10, "CAB:SERIE", "@p###p"),
        numberAt(x + 12, y, 20, "CAB:NUMERO", "@p#######p"),
        C::field(mm(x), mm(y + 8), mm(6), "CAB:REFCOD", "@s2"),
        numberAt(x + 6, y + 8, 10, "CAB:REFSER", "@p###p"),
        numberAt(x + 17, y + 8, 20, "CAB:REFNUM", "@p#######p"),
        C::field(mm(at.client.x), mm(at.client.y), mm(at.client.width), "CON:CONRAZ", "@s60"),
        C::field(mm(at.client.x), mm(at.client.y + 6), mm(at.client.width), "CON:CONDIR", "@s60"),
        C::field(mm(at.client.x), mm(at.client.y + 12), mm(at.zoneWidth), "ZON:ZONNOM", "@s40"),
        numberAt(at.date.x, at.date.y, 6, "LD_DIA", "@p##p"),
        C::field(mm(at.date.x + 10), mm(at.date.y), mm(24), "LD_MES", "@s10"),
        numberAt(at.date.x + 36, at.date.y, 10, "LD_ANO", "@n4"),
        C::field(mm(at.ruc.x), mm(at.ruc.y), mm(at.ruc.width), "CON:CONRUC", "@p###########p"),
    };
}

} // namespace vlm::sales
