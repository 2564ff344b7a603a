#pragma once

#include "dictionary/field_types.h"
#include "shell/support/field_bindings.h"
#include "shell/support/window_layout.h"

#include <array>
#include <vector>

namespace vlm {

// The five rows in which the movement tools take the numbers of the movements to work on, each a
// prompt and an entry bound to LD_NROMOV1 .. LD_NROMOV5.
class MovementNumberRows {
public:
    static constexpr int Count = 5;
    // The controls of the rows: prompt and entry, five times; the entries are named `firstEntry` and the
    // four names after it.
    static std::vector<ControlDecl> controls(int firstEntry);

    void bind(FieldBindings& bindings);
    void clear() { numbers_.fill(0); }
    const std::array<Long, Count>& numbers() const { return numbers_; }

private:
    std::array<Long, Count> numbers_ {};
};

} // namespace vlm
