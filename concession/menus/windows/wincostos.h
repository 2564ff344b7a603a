#pragma once

#include "dictionary/records/articulo.h"
#include "dictionary/records/precios.h"
#include "shell/support/process/process_window.h"

namespace vlm::concession {

// Gives every article without one a price row for its own line and unit at 0, the row the valued
// kitchen orders price it by; rows already there are left as they are. All rows or none are added.
class WINCOSTOS final : public ProcessWindow {
public:
    enum Control { Process = FirstControlName, Cancel };

    WINCOSTOS();
    static WindowLayout layout();

    File<Articulo> articles;
    File<Precios> prices;

protected:
    std::vector<std::string> runPass() override;
};

} // namespace vlm::concession
