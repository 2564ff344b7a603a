/*
 * Counts how many FileUse objects each FileDecl has alive, keyed by the declaration's address,
 * under one mutex shared by all threads.
 */
#include "dictionary/engine/file_use.h"

#include <map>
#include <mutex>

namespace vlm {

namespace {

std::mutex countersMutex;
std::map<const FileDecl*, long>& counters()
{
    static std::map<const FileDecl*, long> map;
    return map;
}

} // namespace

long useCount(const FileDecl& decl)
{
    std::lock_guard lock(countersMutex);
    auto it = counters().find(&decl);
    return it == counters().end() ? 0 : it->second;
}

FileUse::FileUse(const FileDecl& decl)
    : decl_(decl)
{
    std::lock_guard lock(countersMutex);
    // The old count is compared: 0 gives true, 1 gives false.
    first_ = counters()[&decl_]++ == 0;
}

FileUse::~FileUse()
{
    std::lock_guard lock(countersMutex);
    --counters()[&decl_];
}

} // namespace vlm
