#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/kardex.h"

namespace vlm::warehouse {

// Reads the stock sheets' rows of the Kardex work file by line name, then article name. A row with
// neither name (a balance whose line and article are gone, an article not found) comes first: the key
// leaves such rows out, and what they hold would vanish from the sheet (D50).
class LineArticleView {
public:
    explicit LineArticleView(File<Kardex>& kar)
        : KAR(kar)
    {
    }

    Status open();
    Status next();

private:
    File<Kardex>& KAR; // not owned
    bool unnamedFirst_ = true; // reading the rows the key leaves out, before the key's own
};

} // namespace vlm::warehouse
