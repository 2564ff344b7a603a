#pragma once

#include "dictionary/records/cabmov.h"
#include "dictionary/records/detmov.h"
#include "shell/support/form/indexed_form_store.h"
#include "warehouse/documents/typed_write.h"

#include <functional>

namespace vlm {

// A movement header or line that a repair form writes, adds or deletes as typed: each such write takes
// away the month ends of the pairs it touches and keeps every line on its header's date, in the write's
// own transaction (warehouse::writeAsTyped). A header typed back to not printed keeps first the number
// its paper carries (warehouse::writeHeaderAsTyped).
class TypedMovementStore final : public IndexedFormStore {
public:
    // A header: an add only numbers the record as the form opens; what is typed comes with the numbered
    // record's write.
    explicit TypedMovementStore(File<CabMov>& header)
        : IndexedFormStore(header)
        , header_(&header)
    {
    }
    // A line: an add writes what the user typed.
    explicit TypedMovementStore(File<DetMov>& line)
        : IndexedFormStore(line)
        , line_(&line)
    {
    }

    Status add() override;
    IntegrityResult update() override;
    IntegrityResult writeNumbered() override;
    IntegrityResult erase() override;

private:
    IntegrityResult writeTyped(const std::function<IntegrityResult()>& write, warehouse::TypedWrite kind);

    File<CabMov>* header_ = nullptr; // not owned; none for a line
    File<DetMov>* line_ = nullptr; // not owned; none for a header
};

} // namespace vlm
