/*
 * Joins message items with commas and puts " y " before the last; no items give an empty text.
 */
#include "dictionary/listed_text.h"

namespace vlm {

std::string listedText(const std::vector<std::string>& items)
{
    std::string told;
    for (std::size_t i = 0; i < items.size(); ++i)
        told += (i == 0 ? "" : i + 1 == items.size() ? " y " : ", ") + items[i];
    return told;
}

} // namespace vlm
