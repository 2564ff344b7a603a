#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/detmov.h"
#include "dictionary/records/krdexmes.h"
#include "warehouse/documents/balance_replay.h"
#include "warehouse/queries/stock_walk.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace vlm::warehouse {

// Where a walk of one pair opens: the balance its latest kept month end before a day holds, and the first
// day of that day's month where the pair keeps every month end the postings keep (it does not move in
// between), else the first day after that month end's; with none kept, no balance and the first day 0
// (its first movement), or the day's month where the pair keeps month ends only after it.
struct PairOpening {
    ReplayedBalance balance;
    StdDate first = 0;
};

PairOpening pairOpeningBefore(File<KrdexMes>& krm, const PairKey& pair, StdDate day);

// Reads an article's lines by article and date (KeyArticulo_Fecha), each with its header: those an older
// version left without a date, and those dated from a first day to a last. A store whose lines carry
// their headers' dates (dateLinesOfOlderVersions) gives every line of a header dated in that span, in
// every warehouse; the caller keeps what it counts.
class ArticleLines {
public:
    using Take = std::function<void(const ArticleMovement&)>;

    Status open();
    // Tells `take` of each line whose header is there, the blank ones first when `first` is after the
    // first movement; `read` counts every line read.
    Status each(Long article, StdDate first, StdDate last, std::int64_t& read, const Take& take);

private:
    Status scan(Long article, StdDate first, StdDate last, bool blankOnes, std::int64_t& read, const Take& take);

    File<CabMov> cab_;
    File<DetMov> det_;
};

} // namespace vlm::warehouse
