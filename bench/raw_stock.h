#pragma once

#include "dictionary/records/krdexmes.h"
#include "warehouse/documents/balance_replay.h"
#include "warehouse/documents/movement_rules.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vlm::bench {

// The stock work written straight against SQLite over the store the engine made: the same reads, the
// same replay (the domain's own arithmetic, so that only the storage differs) and the same writes.
class RawStock {
public:
    explicit RawStock(const std::filesystem::path& databaseFile);
    ~RawStock();
    RawStock(const RawStock&) = delete;
    RawStock& operator=(const RawStock&) = delete;

    // The rebuild into an empty balance file: one read in date and legal-number order, the replay, one
    // transaction of writes.
    void rebuild(StdDate cutoff, const warehouse::StockCodes& codes);
    // The rebuild over the stored balances, written as a hand-made program would: one joined scan of
    // headers and lines in the rebuild's order, the warehouses' flags kept in memory, and only the
    // balances, values and totals that changed written.
    void rebuildOverBalances(StdDate cutoff, const warehouse::StockCodes& codes);
    // Adds a header and its lines, each line in its own transaction as the line action does.
    void postDocument(const CabMov& header, const std::vector<DetMov>& lines, const warehouse::StockCodes& codes);
    // A sale posted in one transaction: the header, each line with its totals and balance, and the last
    // sale of each line's unit.
    void postSale(const CabMov& header, const std::vector<DetMov>& lines, const warehouse::StockCodes& codes);
    // Gives the line of `article` in the movement `nromov` the quantity `quantity`, valued as the line
    // form values it, with its header's totals, and replays the line's pair as the engine does: from the
    // month end kept before the line's month (from its first movement when there is none), in one joined
    // scan of the pair's lines with their headers since then, keeping the month ends the replay passes;
    // all in one transaction.
    void changeLine(Long nromov, Long article, Real quantity, const warehouse::StockCodes& codes);
    // Every balance, in warehouse and article order, to tell that both sides wrote the same.
    std::map<warehouse::PairKey, KrdexRes> balances();
    void exec(const std::string& sql);

private:
    struct Stored {
        std::int64_t pos = 0;
        CabMov header;
    };
    using Lines = std::vector<std::pair<std::int64_t, DetMov>>;
    struct RebuildPlan {
        std::map<warehouse::PairKey, warehouse::ReplayedBalance> balances;
        std::vector<std::pair<std::int64_t, Real>> lineValues;
        std::vector<std::pair<std::int64_t, CabMov>> headers;
    };
    bool planHeader(RebuildPlan& plan, std::int64_t pos, const CabMov& h, const Lines& lines, bool costed,
        StdDate cutoff, const warehouse::StockCodes& codes);
    void writeValuesAndTotals(const RebuildPlan& plan);
    sqlite3_stmt* addBalance();
    void insertBalance(sqlite3_stmt* add, const warehouse::PairKey& pair, const KrdexRes& balance);
    sqlite3_stmt* prepare(const std::string& sql);
    void check(int rc, const char* what) const;
    static CabMov headerFrom(sqlite3_stmt* s);
    Lines linesOf(Long nromov);
    bool costing(Long warehouse);
    void addHeader(const CabMov& header);
    Stored storedHeader(Long nromov);
    void writeTotals(const Stored& header);
    // The pair's stored balance and where it stands (0 when it has none), through the key the engine reads
    // it by.
    std::pair<std::int64_t, warehouse::ReplayedBalance> storedBalance(const warehouse::PairKey& pair);
    void writeBalance(std::int64_t pos, const KrdexRes& balance);
    // A line with its header totals and its balance, inside the caller's transaction.
    void addLine(const CabMov& header, const DetMov& line, const warehouse::StockCodes& codes);
    void postLine(const Stored& header, const DetMov& line, const warehouse::StockCodes& codes);
    std::optional<KrdexMes> monthEndBefore(const warehouse::PairKey& pair, Long month, bool& endsAMonthMoved);
    warehouse::ReplayedBalance replayFromMonthEnd(
        const warehouse::PairKey& pair, StdDate changed, const warehouse::StockCodes& codes);
    // Makes the pair's month ends after `afterMonth` those `kept`, writing only when they differ.
    void keepMonthEnds(const warehouse::PairKey& pair, Long afterMonth, const std::vector<KrdexMes>& kept);
    bool laterMovement(const Stored& header, const DetMov& line, const warehouse::StockCodes& codes);

    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*> statements_;
};

} // namespace vlm::bench
