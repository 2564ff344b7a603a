#pragma once

#include <QString>

#include "dictionary/engine/record_ops.h"

namespace vlm {

// The characters typed over a list with an incremental locator: at most 30, Backspace takes the last
// one back. What they stand for depends on the key field they are copied into: a text field takes
// them as they are, a number field (dates are day numbers) the number they spell.
class BrowseLocator {
public:
    static constexpr int MaxCharacters = 30;

    const QString& text() const { return text_; }
    void clear() { text_.clear(); }
    // Takes a key typed over the list. Answers whether it belongs to the locator (Backspace, Space, a
    // printable character); `changed` tells whether the text changed with it.
    bool type(int key, const QString& typed, bool* changed);
    // The value for a key field of this type.
    FieldValue value(FieldType type) const;

    // Whether a key is one a locator takes: a printable character.
    static bool printable(const QString& typed);

private:
    QString text_;
};

} // namespace vlm
