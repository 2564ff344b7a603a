#pragma once

#include "shell/support/form/indexed_form_store.h"

namespace vlm {

// A movement header or line that a repair form writes as typed: a date or number typed there may part a
// line from its header's date, so each such write tells the cards to look over every line again, in the
// write's own transaction (warehouse::writeAsTyped).
class TypedMovementStore final : public IndexedFormStore {
public:
    // `addIsTyped`: an add writes what the user typed (a line). A header's add only numbers the record
    // as the form opens; what is typed comes with the numbered record's write.
    TypedMovementStore(FileHandle& file, bool addIsTyped)
        : IndexedFormStore(file)
        , file_(file)
        , addIsTyped_(addIsTyped)
    {
    }

    Status add() override;
    IntegrityResult update() override;
    IntegrityResult writeNumbered() override;

private:
    FileHandle& file_;
    bool addIsTyped_;
};

} // namespace vlm
