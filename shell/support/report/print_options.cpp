/*
 * Turns the print options into the list of zero-based page indexes to print, first choosing and
 * ordering the pages, then multiplying them by the copies.
 */
#include "shell/support/report/print_options.h"

#include <algorithm>

namespace vlm {

std::vector<int> printSequence(int pageCount, const PrintOptions& options)
{
    const int copies = std::max(1, options.copies);
    const int first = std::max(1, options.fromPage);
    // Of 5 pages, a range of 4 to 9 gives indexes 3 and 4; a range starting past the last page
    // gives an empty sequence.
    const int last = options.toPage > 0 ? std::min(pageCount, options.toPage) : pageCount;
    std::vector<int> pages;
    for (int p = first; p <= last; ++p)
        pages.push_back(p - 1);
    if (options.reverse)
        std::reverse(pages.begin(), pages.end());

    std::vector<int> out;
    out.reserve(pages.size() * static_cast<std::size_t>(copies));
    if (options.collate) {
        for (int c = 0; c < copies; ++c)
            out.insert(out.end(), pages.begin(), pages.end());
    } else {
        for (int page : pages)
            out.insert(out.end(), static_cast<std::size_t>(copies), page);
    }
    return out;
}

} // namespace vlm
