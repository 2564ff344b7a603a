/*
 * Works out the lowest number a document type and series may take next by reading the movement
 * headers backwards in key order. lowestNextNumber opens the file and runs highestIssued for the
 * type's own code and, when a different one is carried over, for that too; both passes raise the
 * same maximum. With 120 issued under one code and 95 under the other, the result is 121.
 */
#include "masters/document_types.h"

#include "dictionary/engine/file.h"
#include "dictionary/engine/nocase_collation.h"
#include "dictionary/globals.h"
#include "dictionary/records/cabmov.h"

#include <algorithm>
#include <limits>

namespace vlm::masters {

namespace {

bool sameCode(std::string_view a, std::string_view b)
{
    const auto clip = [](std::string_view s) {
        const auto end = s.find_last_not_of(' ');
        return end == std::string_view::npos ? std::string_view {} : s.substr(0, end + 1);
    };
    const std::string_view x = clip(a);
    const std::string_view y = clip(b);
    return compareNoCase(x, y) == 0;
}

bool issued(const CabMov& header)
{
    if (!sameCode(header.IMPRESO.view(), "SI"))
        return false;
    // A zero Gd_CFG_Compra excludes no type, so any printed header counts.
    return Gd_CFG_Compra == 0 || header.TRACOD != Gd_CFG_Compra;
}

// The highest issued number of one type and series: read from the top of its run of the key down to
// the first header whose number counts.
Status highestIssued(File<CabMov>& cab, std::string_view doccod, Long serie, Long& highest)
{
    cab.clear();
    cab.rec.DOCCOD = doccod;
    cab.rec.SERIE = serie;
    // The largest possible number puts the start at the top of the run, so previous() meets the
    // highest numbers first.
    cab.rec.NUMERO = std::numeric_limits<Long>::max();
    cab.setAtBuffer("KeyDocumento");
    for (;;) {
        const Status read = cab.previous();
        if (read.code == ErrorCode::NoMoreRecords)
            return Status::ok();
        if (!read)
            return read;
        if (!sameCode(cab.rec.DOCCOD.view(), doccod) || cab.rec.SERIE != serie)
            return Status::ok();
        if (issued(cab.rec)) {
            highest = std::max(highest, cab.rec.NUMERO);
            return Status::ok();
        }
    }
}

} // namespace

NextNumberFloor lowestNextNumber(std::string_view doccod, Long serie, std::string_view carriedCode)
{
    NextNumberFloor floor;
    File<CabMov> cab;
    floor.status = cab.open();
    if (!floor.status)
        return floor;
    floor.status = highestIssued(cab, doccod, serie, floor.highestIssued);
    if (floor.status && !carriedCode.empty() && !sameCode(carriedCode, doccod))
        floor.status = highestIssued(cab, carriedCode, serie, floor.highestIssued);
    // Set even after a failed read, so the status must be checked before this value is used.
    floor.lowest = floor.highestIssued + 1;
    return floor;
}

} // namespace vlm::masters
