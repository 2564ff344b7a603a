#pragma once

#include "dictionary/engine/file.h"

#include <string_view>

namespace vlm {

// Reads `file` by `key` from what `fill` puts in its cleared buffer. A missing record leaves the buffer
// blank (and `found`, when asked, false); only a read that failed is not ok.
template <class R, class Fill> Status readOrBlank(File<R>& file, std::string_view key, Fill fill, bool* found = nullptr)
{
    file.clear();
    fill(file.rec);
    const Status read = file.get(key);
    if (found)
        *found = static_cast<bool>(read);
    if (read || read.code == ErrorCode::KeyNotFound) {
        if (!read)
            file.clear();
        return Status::ok();
    }
    return read;
}

} // namespace vlm
