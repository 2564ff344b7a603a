#pragma once

#include "dictionary/dbase/dbf_error.h"
#include "dictionary/siscont/journal_line.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vlm::siscont {

// The lines of one run of a journal, held in memory until the run is complete: a value that no slot can
// hold stops the run before the file is touched, and the file holds the previous run or the new one whole.
class JournalRun {
public:
    // Adds one voucher: its entries as lines under the next voucher number (1 for the first of the run).
    // False when a value does not fit its slot; refusal() names `document`, and the run takes nothing more.
    bool addVoucher(std::span<const JournalEntry> entries, std::string_view document);

    bool refused() const { return !refusal_.empty(); }
    const std::string& refusal() const { return refusal_; }
    std::span<const MSISCONT> lines() const { return lines_; }
    Long vouchers() const { return vouchers_; }

private:
    std::vector<MSISCONT> lines_;
    Long vouchers_ = 0;
    std::string refusal_;
};

// Writes the run as the whole journal file at `path`, in the DOS code page with CR LF, in one step; the
// folder is made when missing. A refused run writes nothing and answers its refusal (BadValue): the previous
// file stays as it was.
DbfStatus writeJournal(const std::filesystem::path& path, const JournalRun& run);

} // namespace vlm::siscont
