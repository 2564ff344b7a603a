#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/almacen.h"
#include "warehouse/documents/balance_months.h"
#include "warehouse/documents/balance_replay.h"
#include "warehouse/documents/movement_rules.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace vlm::warehouse {

// The files that stock documents write through, opened together by one window or pass.
struct StockFiles {
    File<CabMov> cab;
    File<DetMov> det;
    File<KrdexRes> kre;
    File<KrdexMes> krm; // the balances kept at some month ends, to replay a pair from there
    File<Almacen> alm;
    File<CabMov> walk; // headers met while walking other movements, so that `cab` keeps the action's own;
                       // a replay's joinScan() reads only the fields it needs of them (readOnly)
    File<DetMov> lineKeys; // the lines of headers met while walking, their keys alone
    // A pair's lines by article and date, each with its header, as a posting reads them to keep a
    // month's eve: opened and joined by the first such posting, and kept so while the files stay open,
    // so that the scan is made once.
    File<DetMov> pairLines;
    File<CabMov> pairLineHeaders;
    StockCodes codes = StockCodes::configured();

    Status open();
    void close();
    // Opens and joins `pairLines` and `pairLineHeaders` unless they are.
    Status openPairLines();
};

// A line as read, with where it stands.
struct StoredLine {
    DetMov line;
    std::int64_t record = 0;
};

// Whether a header's lines count in the stock replay: dated from its first day, counted by the codes,
// with a direction.
bool movesStock(const CabMov& header, const StockCodes& codes);
// The lines of a movement in their key order.
std::vector<StoredLine> linesOf(File<DetMov>& det, Long nromov);
// Whether the warehouse keeps an average cost; a missing warehouse keeps none.
bool costingWarehouse(File<Almacen>& alm, Long warehouse);
// Rereads the record at `record` into the handle's buffer.
Status reread(FileHandle& file, std::int64_t record);

// What a replay of pairs stores: their balances with the month ends it keeps (the postings), or the month
// ends alone (a repair's save, which leaves the balances to the rebuild).
enum class Replayed { BalancesAndMonthEnds, MonthEndsOnly };

// Replays each pair's counted movements and stores what they come to, with the month ends it keeps; a
// pair left without movements keeps its record at zero with its last cost. `changedFrom` is the
// earliest date whose movements changed: a pair with a month end kept before that date's month is
// replayed from there; 0 replays every pair from its first movement.
Status recomputePairs(StockFiles& files, const std::set<PairKey>& pairs, StdDate changedFrom = 0,
    Replayed replayed = Replayed::BalancesAndMonthEnds);
// Posts one line just stored under `header`: one step of the replay when nothing of its pair comes
// after it, else its pair replayed again.
Status postLine(StockFiles& files, const CabMov& header, std::int64_t headerRecord, const StoredLine& line);
// Writes a balance as a replay left it.
Status storeBalance(File<KrdexRes>& kre, const PairKey& pair, const ReplayedBalance& balance);

} // namespace vlm::warehouse
