#pragma once

#include "dictionary/records/cabmov.h"
#include "shell/support/form/indexed_form_store.h"

#include <functional>

namespace vlm {

// A movement header or line that a repair form writes as typed: a date or number typed there may part a
// line from its header's date, so each such write tells the cards to look over every line again, in the
// write's own transaction (warehouse::writeAsTyped). A header typed back to not printed keeps first the
// number its paper carries (warehouse::writeHeaderAsTyped).
class TypedMovementStore final : public IndexedFormStore {
public:
    // A header: an add only numbers the record as the form opens; what is typed comes with the numbered
    // record's write.
    explicit TypedMovementStore(File<CabMov>& header)
        : IndexedFormStore(header)
        , file_(header)
        , header_(&header)
    {
    }
    // A line: an add writes what the user typed.
    explicit TypedMovementStore(FileHandle& line)
        : IndexedFormStore(line)
        , file_(line)
    {
    }

    Status add() override;
    IntegrityResult update() override;
    IntegrityResult writeNumbered() override;

private:
    IntegrityResult writeTyped(const std::function<IntegrityResult()>& write);

    FileHandle& file_;
    File<CabMov>* header_ = nullptr; // not owned; none for a line
};

} // namespace vlm
