#include "sales/admin/profit_run.h"

#include "dictionary/dbase/dbf_file.h"
#include "dictionary/dbase/user_wording.h"
#include "dictionary/engine/file.h"
#include "dictionary/globals.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/rv435mm.h"
#include "sales/admin/profit_export.h"
#include "sales/admin/profit_month_file.h"

#include <charconv>
#include <system_error>

namespace vlm::sales {

namespace {

// The name of the hold: one for every month's file, as a run that finds another month's pending file
// puts it right.
constexpr const char* ProfitRunName = "PROFIT.run";

Long numberIn(std::string_view text)
{
    Long value = 0;
    const auto first = text.find_first_not_of(' ');
    if (first != std::string_view::npos)
        std::from_chars(text.data() + first, text.data() + text.size(), value);
    return value;
}

// Whether the header a row was written from carries the marks of the run stamped `day` and `time`. A
// row names its document by type, series and number on its date, which the sales transaction's key
// reaches.
Status markedByItsRun(File<CabMov>& cab, const RV435MM& row, StdDate day, StdTime time, bool& marked)
{
    cab.clear();
    cab.rec.TRACOD = Gd_CFG_Venta;
    cab.rec.DOCCOD = row.TDOC.str();
    cab.rec.SERIE = numberIn(row.SERIE.view());
    cab.rec.NUMERO = numberIn(row.DOCUMENTO.view());
    cab.setAtPrefix("KeyTransaccion_Documento", 4, PrefixEdge::Within);
    Status read;
    while ((read = cab.next()))
        if (cab.rec.FECHA == row.FECHA.value && cab.rec.SISCONT_TRANSFERIDO.view() == "SI"
            && cab.rec.SISCONT_FECHA == day && cab.rec.SISCONT_HORA == time) {
            marked = true;
            return Status::ok();
        }
    return read.code == ErrorCode::NoMoreRecords ? Status::ok() : read;
}

// A pending file as the firm names its folder, not as this machine's disk does.
std::string firmName(const PendingProfitFile& pending)
{
    return pendingProfitName(pending.monthFile, pending.day, pending.time);
}

// Whether the run that wrote a pending file committed its marks: one document of it carrying them is
// enough (the marks were committed together), and none when they were rolled back or never written.
Status committed(const PendingProfitFile& pending, bool& sent)
{
    sent = false;
    const auto rows = DbfFile<RV435MM>::readAll(pending.path, RV435MM_file);
    if (!rows)
        return Status::error(ErrorCode::FileSystemError,
            "NO SE PUDO LEER EL ARCHIVO PENDIENTE " + firmName(pending) + ": " + rows.message());
    File<CabMov> cab;
    if (Status opened = cab.open(); !opened)
        return opened;
    for (const RV435MM& row : *rows)
        if (Status s = markedByItsRun(cab, row, pending.day, pending.time, sent); !s || sent)
            return s;
    return Status::ok();
}

} // namespace

std::unique_ptr<ProfitRunHold> ProfitRunHold::take(Status& status)
{
    File<CabMov> cab;
    if (status = cab.open(); !status)
        return nullptr;
    auto run = std::make_unique<ProfitRunHold>();
    run->store_ = cab.sharedConnection();
    run->hold_ = run->store_->holdFile(ProfitRunName, true, status);
    if (run->hold_)
        return run;
    if (status.code == ErrorCode::AccessDenied)
        status.message = ProfitRunInUse;
    return nullptr;
}

Status mendProfitLeftovers(std::string_view fileName, const std::function<void(ProfitStep)>& reached)
{
    removeProfitWriterLeftovers(fileName);
    for (const PendingProfitFile& pending : pendingProfitFiles(fileName)) {
        bool sent = false;
        if (Status s = committed(pending, sent); !s)
            return s;
        std::string kept;
        if (sent) {
            if (Status placed = putProfitFileInPlace(pending, kept, reached); !placed)
                return placed;
            continue;
        }
        std::error_code error;
        if (std::filesystem::remove(pending.path, error); error)
            return Status::error(ErrorCode::FileSystemError,
                "NO SE PUDO BORRAR EL ARCHIVO PENDIENTE " + firmName(pending) + ": "
                    + systemReasonInWords(error.value()));
    }
    return Status::ok();
}

} // namespace vlm::sales
