/*
 * Builds a journal run voucher by voucher in memory and hands its lines to the text file writer in
 * one call; the first refusal stays in the run, and later vouchers and the write both stop on it.
 */
#include "dictionary/siscont/journal_run.h"

#include "dictionary/dbase/text_record_file.h"

namespace vlm::siscont {

bool JournalRun::addVoucher(std::span<const JournalEntry> entries, std::string_view document)
{
    if (refused())
        return false;
    const Long voucher = vouchers_ + 1;
    // Lines gather here first, so a refusal at the third entry leaves neither the first two lines
    // nor a used voucher number in the run.
    std::vector<MSISCONT> formatted;
    formatted.reserve(entries.size());
    for (const JournalEntry& entry : entries) {
        FormattedLine line = formatLine(entry, voucher, document);
        if (!line.ok()) {
            refusal_ = std::move(line.refusal);
            return false;
        }
        formatted.push_back(std::move(line.line));
    }
    lines_.insert(lines_.end(), formatted.begin(), formatted.end());
    vouchers_ = voucher;
    return true;
}

DbfStatus writeJournal(const std::filesystem::path& path, const JournalRun& run)
{
    if (run.refused())
        return DbfStatus(DbfCode::BadValue, run.refusal());
    return TextRecordFile<MSISCONT>::writeAll(path, MSISCONT_file, run.lines());
}

} // namespace vlm::siscont
