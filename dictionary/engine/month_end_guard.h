#pragma once

#include "dictionary/engine/status.h"
#include "dictionary/field_types.h"
#include "dictionary/std_date.h"

#include <compare>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vlm {

class FileHandle;
struct FileDecl;

// The month ends (`KrdexMes`) sum each pair's movements as the postings and the rebuild replayed them,
// so that a kardex or a card opens at the month before its range instead of the first day. Every write
// of a movement header or line passes here, in the storage engine's write path, whoever writes: the
// postings, a print taking its number, the record editors, a master's code carried into the movements,
// a repair or batch tool, an upgrade. Kept here and not in triggers of the two stores: one piece of code
// for both, which knows the calendar of a month end and the store's marks in their own folder, and no
// writer of this system reaches the movement files but through the engine.
//
// A write of a field a walk reads takes away, in the write's own transaction, the month ends of every
// (warehouse, article) pair it touches, as the records stood and as they are written, from the month of
// the earliest date touched on, and leaves the pair's gap row (KrdexMesGap) where some are left before:
// the months before still hold what the movements say, and a walk reads the pair's lines since the last
// of them. The postings' own writes are left to the postings, which keep every pair they write again
// from its movements in the same transaction; a repair's own save keeps those it took away the same way;
// otherwise the pair's next posting does. A line carries its header's date (the system's
// copy for reading an article's lines by date): a line written takes its header's, a header whose date
// or number is written takes its lines along. A pair written outside the postings without a balance
// record marks its warehouse, whose month then reads every header until a rebuild.
enum class GuardedWrite { Add, Change, Delete };

struct GuardedPair {
    Long warehouse = 0;
    Long article = 0;
    auto operator<=>(const GuardedPair&) const = default;
};

// What the guard took away while a watch was on: the pairs and the earliest date touched (0: none).
struct MonthEndsTakenAway {
    std::set<GuardedPair> pairs;
    StdDate from = 0;
    void touch(const GuardedPair& pair, StdDate date);
};

// Sees, on this thread and for as long as it lives, what the guard takes away: a writer that knows how
// keeps those month ends again from the movements before it commits.
class MonthEndsTakenAwayWatch {
public:
    MonthEndsTakenAwayWatch();
    ~MonthEndsTakenAwayWatch();
    MonthEndsTakenAwayWatch(const MonthEndsTakenAwayWatch&) = delete;
    MonthEndsTakenAwayWatch& operator=(const MonthEndsTakenAwayWatch&) = delete;
    const MonthEndsTakenAway& seen() const { return seen_; }

private:
    friend class MonthEndGuard;
    MonthEndsTakenAway seen_;
    MonthEndsTakenAwayWatch* outer_ = nullptr;
};

// For as long as it lives on this thread, the writes are the postings', which give every pair they move
// its balance record in the same transaction: a pair found without one is not marked.
class PostingsKeepBalances {
public:
    PostingsKeepBalances();
    ~PostingsKeepBalances();
    PostingsKeepBalances(const PostingsKeepBalances&) = delete;
    PostingsKeepBalances& operator=(const PostingsKeepBalances&) = delete;
};

// The fields of a header and of a line that a walk of the movements reads (a line's date aside: it is
// its header's, kept so here); a write that changes none of them leaves every month end as it stood.
const std::vector<int>& movementHeaderFieldsWalked();
const std::vector<int>& movementLineFieldsWalked();

// The store's mark that a warehouse holds a pair without a balance record (0: the mark an older version
// put for every warehouse).
std::string pairsWithoutBalanceMark(Long warehouse);

// One handle's guard: the files it reads and writes beside the movement file written, opened at its
// first guarded write and kept while the handle stays open.
class MonthEndGuard {
public:
    MonthEndGuard();
    ~MonthEndGuard();
    MonthEndGuard(const MonthEndGuard&) = delete;
    MonthEndGuard& operator=(const MonthEndGuard&) = delete;

    // Whether writes of files declared so pass here: the firm's movement headers and lines.
    static bool guards(const FileDecl& decl);
    // Makes `write` of the record in `written`'s buffer as `kind` says, guarded.
    Status write(FileHandle& written, GuardedWrite kind, const std::function<Status()>& write);

private:
    struct Files;
    Status writeHeader(FileHandle& written, GuardedWrite kind, const std::function<Status()>& write);
    Status writeLine(FileHandle& written, GuardedWrite kind, const std::function<Status()>& write);
    Status takeAway(const MonthEndsTakenAway& touched);

    std::unique_ptr<Files> files_;
};

} // namespace vlm
