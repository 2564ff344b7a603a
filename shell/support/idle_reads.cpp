#include "shell/support/idle_reads.h"

#include "dictionary/engine/connection.h"

#include <QAbstractEventDispatcher>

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
