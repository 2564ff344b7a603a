/*
 * Keeps the last record image of each form under its name, in one map shared by the whole process
 * and used only under its mutex.
 */
#include "shell/support/form/form_history.h"

#include <map>
#include <mutex>
#include <string>

namespace vlm {

namespace {

struct Histories {
    std::mutex lock;
    std::map<std::string, RecordImage, std::less<>> records;
};

Histories& histories()
{
    static Histories all;
    return all;
}

} // namespace

RecordImage FormHistory::last(std::string_view form)
{
    Histories& h = histories();
    std::lock_guard guard(h.lock);
    const auto it = h.records.find(form);
    // Returns a copy made while the lock is held; an unknown form gets a default image.
    return it == h.records.end() ? RecordImage {} : it->second;
}

void FormHistory::remember(std::string_view form, const RecordImage& record)
{
    Histories& h = histories();
    std::lock_guard guard(h.lock);
    h.records.insert_or_assign(std::string(form), record);
}

void FormHistory::forgetAll()
{
    Histories& h = histories();
    std::lock_guard guard(h.lock);
    h.records.clear();
}

} // namespace vlm
