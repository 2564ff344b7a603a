#pragma once

#include <QMetaObject>

namespace vlm {

// While it lives, the thread's stores let go of the reads its windows left open each time the thread's
// event loop waits (for the user, a timer, another window): what another station wrote meanwhile is
// what the station's windows read next (see letGoOfReads).
class ReadsLetGoWhenIdle {
public:
    ReadsLetGoWhenIdle();
    ~ReadsLetGoWhenIdle();
    ReadsLetGoWhenIdle(const ReadsLetGoWhenIdle&) = delete;
    ReadsLetGoWhenIdle& operator=(const ReadsLetGoWhenIdle&) = delete;

private:
    QMetaObject::Connection waiting_;
};

} // namespace vlm
