/*
 * Writes one prefixed line to stderr, put together first so that it goes out in one call.
 */
#include "dictionary/support_log.h"

#include <cstdio>
#include <string>

namespace vlm {

void noteForSupport(std::string_view line)
{
    const std::string whole = "velmor: " + std::string(line) + "\n";
    std::fwrite(whole.data(), 1, whole.size(), stderr);
}

} // namespace vlm
