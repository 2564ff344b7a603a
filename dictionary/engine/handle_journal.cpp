/*
 * Keeps a stack of transaction levels, each listing once the handles that read or wrote in it.
 * Reads and writes are noted in the top level; commit merges it into the one below, rollback pops
 * it and calls putBack on its handles. With no level open these do nothing.
 */
#include "dictionary/engine/handle_journal.h"

#include <algorithm>

namespace vlm {

void HandleJournal::begin()
{
    levels_.emplace_back();
}

void HandleJournal::commit()
{
    if (levels_.empty())
        return;
    Level inner = std::move(levels_.back());
    levels_.pop_back();
    if (levels_.empty())
        return;
    for (const Entry& e : inner) {
        Entry& outer = entryOf(levels_.back(), *e.handle);
        // The outer level's own first write came earlier, so its token stays.
        if (e.wrote && !outer.wrote) {
            outer.beforeWrite = e.beforeWrite;
            outer.wrote = true;
        }
    }
}

void HandleJournal::rollback()
{
    if (levels_.empty())
        return;
    Level inner = std::move(levels_.back());
    levels_.pop_back();
    for (const Entry& e : inner) {
        e.handle->putBack(e.wrote ? e.beforeWrite : e.handle->token());
        // What it holds now may be a version the level around this one wrote: that level's rollback
        // must look at it again.
        if (!levels_.empty())
            entryOf(levels_.back(), *e.handle);
    }
}

void HandleJournal::read(JournaledHandle& handle)
{
    if (!levels_.empty())
        entryOf(levels_.back(), handle);
}

void HandleJournal::write(JournaledHandle& handle)
{
    if (levels_.empty())
        return;
    Entry& e = entryOf(levels_.back(), handle);
    // Only the first write's token is kept: versions 3 to 4 to 5 roll back to 3.
    if (!e.wrote) {
        e.beforeWrite = handle.token();
        e.wrote = true;
    }
}

void HandleJournal::forget(JournaledHandle& handle)
{
    for (Level& level : levels_)
        std::erase_if(level, [&](const Entry& e) { return e.handle == &handle; });
}

HandleJournal::Entry& HandleJournal::entryOf(Level& level, JournaledHandle& handle)
{
    const auto found = std::find_if(level.begin(), level.end(), [&](const Entry& e) { return e.handle == &handle; });
    if (found != level.end())
        return *found;
    // The reference is good only until the level next grows or shrinks.
    return level.emplace_back(Entry { &handle, {}, false });
}

} // namespace vlm
