#pragma once

#include <QStyledItemDelegate>

namespace vlm {

// Draws a cell's own text colour in the highlighted row too: a marked cell stays red when selected.
class BrowseItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace vlm
