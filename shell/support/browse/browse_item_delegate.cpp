/*
 * Puts a cell's own foreground into the palette's highlighted text, after the base class has
 * filled the option; cells without one keep the usual colour.
 */
#include "shell/support/browse/browse_item_delegate.h"

#include <QBrush>

namespace vlm {

void BrowseItemDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant foreground = index.data(Qt::ForegroundRole);
    if (foreground.isValid())
        option->palette.setBrush(QPalette::HighlightedText, foreground.value<QBrush>());
}

} // namespace vlm
