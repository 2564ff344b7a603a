/*
 * Reads the texts back out of a laid-out page, passing over lines and boxes.
 */
#include "shell/support/report/page_document.h"

#include <algorithm>
#include <map>

namespace vlm {

std::vector<std::string> Page::texts() const
{
    std::vector<std::string> out;
    for (const auto& item : items)
        if (item.kind == PlacedKind::Text)
            out.push_back(item.text);
    return out;
}

std::vector<std::vector<std::string>> Page::rows() const
{
    // The map's key order gives the rows top to bottom. Heights must be equal to share a row:
    // texts at 500 and 501 form two.
    std::map<Mils, std::vector<const PlacedItem*>> byHeight;
    for (const auto& item : items)
        if (item.kind == PlacedKind::Text)
            byHeight[item.y].push_back(&item);
    std::vector<std::vector<std::string>> out;
    for (auto& [y, row] : byHeight) {
        // Stable, so texts at the same x keep the order they were placed in.
        std::stable_sort(row.begin(), row.end(), [](const PlacedItem* a, const PlacedItem* b) { return a->x < b->x; });
        std::vector<std::string> texts;
        for (const PlacedItem* item : row)
            texts.push_back(item->text);
        out.push_back(std::move(texts));
    }
    return out;
}

bool Page::contains(std::string_view text) const
{
    // Matches a whole text, not a part: "Total" does not find "Total 5".
    return std::any_of(items.begin(), items.end(),
        [&](const PlacedItem& item) { return item.kind == PlacedKind::Text && item.text == text; });
}

} // namespace vlm
