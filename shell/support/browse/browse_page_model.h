#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
#include <QAbstractTableModel>

#include "dictionary/picture.h"
#include "shell/support/browse/browse_page.h"

#include <optional>
#include <vector>

namespace vlm {

// The rows of a list's page as its table view shows them: each cell through its column's picture,
// numbers to the right, the cells a colour rule marks in its colour (also in the highlighted row).
class BrowsePageModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString header;
        FieldType type = FieldType::String;
        std::optional<Picture> picture;
    };
    // The text colour of a marked cell; an invalid colour for the list's own.
    static QColor textColour(CellColour colour);

    BrowsePageModel(const BrowsePage& page, std::vector<Column> columns, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The page was read again: the view shows it afresh.
    void pageChanged();

private:
    QString text(const Column& column, const FieldValue& value) const;
    bool holdsText(const Column& column) const;
    bool rightAligned(const Column& column) const;

    const BrowsePage& page_;
    std::vector<Column> columns_;
    int shownRows_ = 0; // the rows the view was last told of
};

} // namespace vlm
