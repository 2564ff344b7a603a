#include "shell/support/browse/browse_locator.h"

namespace vlm {

bool BrowseLocator::printable(const QString& typed)
{
    return typed.size() == 1 && typed.at(0).isPrint();
}

bool BrowseLocator::type(int key, const QString& typed, bool* changed)
{
    const QString before = text_;
    if (key == Qt::Key_Backspace)
        text_.chop(1);
    else if (key == Qt::Key_Space)
        text_ += QLatin1Char(' ');
    else if (printable(typed))
        text_ += typed;
    else
        return false;
    text_.truncate(MaxCharacters);
    if (changed)
        *changed = text_ != before;
    return true;
}

FieldValue BrowseLocator::value(FieldType type) const
{
    if (type == FieldType::String || type == FieldType::Memo)
        return text_.toStdString();
    // What a number field's locator holds is read as far as it spells a number: "12A" is 12.
    const QString typed = text_.trimmed();
    qsizetype end = 0;
    if (end < typed.size() && (typed[end] == QLatin1Char('-') || typed[end] == QLatin1Char('+')))
        ++end;
    bool point = false;
    while (end < typed.size() && (typed[end].isDigit() || (typed[end] == QLatin1Char('.') && !point))) {
        point = point || typed[end] == QLatin1Char('.');
        ++end;
    }
    return typed.left(end).toDouble(); // 0 when nothing spells a number
}

} // namespace vlm
