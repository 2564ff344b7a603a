/*
 * Ties letGoOfReads to the event dispatcher's aboutToBlock signal; on a thread without a
 * dispatcher, neither the connection nor steps_ is set up.
 */
#include "shell/support/idle_reads.h"

#include <QAbstractEventDispatcher>

#include "dictionary/engine/connection.h"

namespace vlm {

ReadsLetGoWhenIdle::ReadsLetGoWhenIdle()
{
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
        waiting_ = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [] { letGoOfReads(); });
        steps_.emplace();
    }
}

ReadsLetGoWhenIdle::~ReadsLetGoWhenIdle()
{
    QObject::disconnect(waiting_);
}

} // namespace vlm
