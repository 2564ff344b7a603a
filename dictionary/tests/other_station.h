#pragma once

#include "dictionary/engine/file.h"

#include <functional>
#include <sys/types.h>

namespace vlm::test {

// Another station's part in a test: done by handles of this process, by handles of a thread of its own
// (its own connection to each store, as another station's: it neither sees nor joins a transaction this
// thread has open, and can act while one is), or by a process of its own made before this one opens
// anything (a child must never use a store its parent had open), which waits until told to do it.
class OtherStation {
public:
    enum class Kind { ThisProcess, OwnThread, OwnProcess };
    OtherStation(Kind kind, std::function<bool()> part);
    ~OtherStation();
    OtherStation(const OtherStation&) = delete;
    OtherStation& operator=(const OtherStation&) = delete;

    // Does the part now; true when it succeeded.
    bool act();

private:
    Kind kind_;
    std::function<bool()> part_;
    pid_t child_ = -1;
    int go_ = -1; // writing end of the pipe the child waits on
};

const char* kindName(OtherStation::Kind kind);

// A write another station makes to the record of movement `nromov` that `key` finds (a header, its
// receivable, the first of its lines): `change` applied and written back, or the record deleted when
// `change` is empty. True when the write went through.
template <class R> bool writeMovementRecord(const char* key, Long nromov, const std::function<void(R&)>& change)
{
    File<R> file;
    if (!file.open())
        return false;
    file.rec.NROMOV = nromov;
    if (!file.get(key))
        return false;
    if (!change)
        return file.remove().isOk();
    change(file.rec);
    return file.put().isOk();
}

// Another station removes the first payment line of movement `nromov` as the payment windows do: the
// line and its account's payments in one action. True when it was removed.
bool removePaymentOf(Long nromov);

} // namespace vlm::test
