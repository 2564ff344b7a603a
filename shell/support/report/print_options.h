#pragma once

#include <string>
#include <vector>

namespace vlm {

// The choices of the print options: look at the pages first or print them at once, and how.
struct PrintOptions {
    bool preview = true;
    int copies = 1;
    bool collate = true;
    bool reverse = false;
    std::string printer; // empty: the default printer
    int fromPage = 0; // 1-based; 0: from the first
    int toPage = 0; // 1-based; 0: to the last
};

// The order pages go to the printer in, as indexes into the document: every copy of the document in
// turn when collated (1 2 3 1 2 3), each page's copies together when not (1 1 2 2 3 3); last page first
// when reversed; only the pages from..to when a range is given. Fewer than one copy counts as one.
std::vector<int> printSequence(int pageCount, const PrintOptions& options);

} // namespace vlm
