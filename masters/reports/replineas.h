#pragma once

#include "dictionary/records/linea.h"
#include "shell/support/report/list_report.h"

namespace vlm::masters {

// The list of product lines by name, every line of the file.
class REPLINEAS final : public ListReport<Linea> {
public:
    REPLINEAS();
};

} // namespace vlm::masters
