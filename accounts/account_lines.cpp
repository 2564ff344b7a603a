/*
 * Walks the payment lines by date and pairs each with the account it pays, keeping the pairs of
 * one account kind that pass the caller's test. The account is looked up by movement number for
 * each line read. A failed open or read ends the walk with its status set, while a missing account
 * only drops its line.
 */
#include "accounts/account_lines.h"

#include "dictionary/engine/file.h"
#include "dictionary/fixed_string.h"
#include "dictionary/picture.h"

namespace vlm::accounts {

namespace {

std::string lineProgress(const DCtaCte& line)
{
    static const Picture date = *Picture::parse("@d06b");
    return "CUENTA " + std::to_string(line.NROMOV) + " PAGO DEL " + date.format(line.FECHA);
}

} // namespace

bool isReadError(const Status& status)
{
    return !status && status.code != ErrorCode::KeyNotFound && status.code != ErrorCode::NoMoreRecords;
}

LineSelection linesOfKind(StdDate from, StdDate to, std::string_view kind, const LineTest& keep, PassProgress* progress)
{
    LineSelection out;
    File<DCtaCte> lines;
    File<CCtaCte> accounts;
    for (FileHandle* file : std::initializer_list<FileHandle*> { &lines, &accounts })
        if (Status opened = file->open(); !opened) {
            out.status = opened;
            return out;
        }
    lines.rec.FECHA = from;
    lines.setAtPrefix("KeyFecha", 1, PrefixEdge::BeforeFirst);
    for (;;) {
        const Status read = lines.next();
        if (read.code == ErrorCode::NoMoreRecords)
            break;
        if (!read) {
            out.status = read;
            break;
        }
        if (lines.rec.FECHA > to)
            break;
        // Told only after the range check, so the position stays within the span: from 100 to 110,
        // a line dated 103 reports 3 of 10.
        if (progress
            && !progress->goOn(
                lineProgress(lines.rec), static_cast<int>(lines.rec.FECHA - from), static_cast<int>(to - from))) {
            out.stopped = true;
            break;
        }
        accounts.clear();
        accounts.rec.NROMOV = lines.rec.NROMOV;
        if (const Status found = accounts.get("KeyNroMov"); !found) {
            if (isReadError(found)) {
                out.status = found;
                break;
            }
            // A blank kind matches neither VENTAS nor COMPRAS, so a line without its account falls
            // out at the next test.
            accounts.clear();
        }
        if (clip(accounts.rec.TIPO.view()) != kind)
            continue;
        // Both records are copied, because the next reads overwrite the file buffers.
        AccountLine candidate { lines.rec, accounts.rec };
        if (!keep || keep(candidate))
            out.lines.push_back(std::move(candidate));
    }
    return out;
}

} // namespace vlm::accounts
