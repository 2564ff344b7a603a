#pragma once

#include <cstdint>
#include <vector>

namespace vlm {

// What a handle holds of a record: where it stands and the version it saw there.
struct RecordToken {
    std::int64_t record = 0;
    std::int64_t version = 0;
};

// A handle whose hold on a record a rolled-back transaction may have to put right.
class JournaledHandle {
public:
    virtual ~JournaledHandle() = default;
    virtual RecordToken token() const = 0;
    // Called once the store is back where the transaction level began, while it is still held: the
    // handle takes `held` again and makes sure the store still has that version, or holds none.
    virtual void putBack(RecordToken held) = 0;
};

// The handles that read or wrote inside each open transaction level of one store. A write rolled back
// leaves nothing behind, so neither may the handle that made it: after a rollback each handle holds
// what it held before its first write of that level, and a handle that read a version the rollback
// undid no longer holds it, so that no later write of it lands on a record it never saw.
class HandleJournal {
public:
    void begin();
    // The innermost level's handles go on in the level around it.
    void commit();
    // Every handle of the innermost level gets back what it held before the level.
    void rollback();
    bool open() const { return !levels_.empty(); }

    // A read that leaves the handle on a record.
    void read(JournaledHandle& handle);
    // Just before the handle writes.
    void write(JournaledHandle& handle);
    // A closing handle is never called again.
    void forget(JournaledHandle& handle);

private:
    struct Entry {
        JournaledHandle* handle;
        RecordToken beforeWrite; // what it held before its first write of the level
        bool wrote;
    };
    using Level = std::vector<Entry>;
    static Entry& entryOf(Level& level, JournaledHandle& handle);

    std::vector<Level> levels_;
};

} // namespace vlm
