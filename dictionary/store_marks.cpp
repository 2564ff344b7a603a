/*
 * Looks a mark up through the key Estado01 and turns a missing key into success with `found`
 * false.
 */
#include "dictionary/store_marks.h"

namespace vlm {

Status findStoreMark(File<Estado>& est, const char* marca, bool& found)
{
    found = false;
    est.clear();
    est.rec.MARCA = marca;
    const Status read = est.get("Estado01");
    if (read.code == ErrorCode::KeyNotFound)
        return Status::ok();
    found = read.isOk();
    return read;
}

} // namespace vlm
