/*
 * Answers a Qt table view from the rows of a BrowsePage: cell texts, alignment, tool tips, text
 * colours and column headings. The model refers to the page and does not copy it, so the page must
 * outlive the model, and data() reads whatever rows the page holds at that moment. The row count
 * told to the view is kept apart in shownRows_. It moves only in pageChanged(), which has to be
 * called after the page is read for the view to follow.
 */
#include "shell/support/browse/browse_page_model.h"

#include <QColor>

#include "dictionary/fixed_string.h"
#include "shell/support/field_text.h"

#include <algorithm>

namespace vlm {

QColor BrowsePageModel::textColour(CellColour colour)
{
    switch (colour) {
    case CellColour::Red:
        return QColor(255, 0, 0);
    case CellColour::Grey:
        return QColor(0xC0, 0xC0, 0xC0);
    case CellColour::Blue:
        return QColor(0, 0, 255);
    case CellColour::Default:
        break;
    }
    return {};
}

BrowsePageModel::BrowsePageModel(const BrowsePage& page, std::vector<Column> columns, QObject* parent)
    : QAbstractTableModel(parent)
    , page_(page)
    , columns_(std::move(columns))
    , shownRows_(static_cast<int>(page.rows().size()))
{
}

int BrowsePageModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children. The count is
    // shownRows_, not the page's, because Qt requires it to change only between a begin and an end
    // call.
    return parent.isValid() ? 0 : shownRows_;
}

int BrowsePageModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QString BrowsePageModel::text(const Column& column, const FieldValue& value) const
{
    // The value counts as well as the column's type: a string held in a numeric column is shown as
    // it is, not converted to a number.
    if (column.type == FieldType::String || column.type == FieldType::Memo
        || std::holds_alternative<std::string>(value)) {
        const std::string shown = detail::asText(value);
        return fromStd(clip(column.picture ? column.picture->format(std::string_view(shown)) : shown));
    }
    const double number = detail::asReal(value);
    if (column.picture)
        return fromStd(column.picture->formatOnScreen(number)).trimmed();
    if (column.type == FieldType::Date)
        return fromStd(plainDate().format(number)).trimmed();
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 shows as 0.3.
    if (column.type == FieldType::Real)
        return QString::number(number, 'g', 15);
    return QString::number(static_cast<qlonglong>(detail::asInt(value)));
}

bool BrowsePageModel::holdsText(const Column& column) const
{
    // The picture decides before the type, so a Long column with a text picture counts as text.
    if (column.picture)
        return column.picture->kind() == Picture::Kind::Text;
    return column.type == FieldType::String || column.type == FieldType::Memo;
}

bool BrowsePageModel::rightAligned(const Column& column) const
{
    if (column.picture)
        return column.picture->kind() == Picture::Kind::Number;
    return column.type == FieldType::Real || column.type == FieldType::Long || column.type == FieldType::Byte;
}

QVariant BrowsePageModel::data(const QModelIndex& index, int role) const
{
    // The page may already have shrunk while the view still asks by the old count: with 20 rows
    // shown and 12 left, row 15 passes the first test and is stopped by the second.
    if (!index.isValid() || index.row() >= rowCount() || index.row() >= static_cast<int>(page_.rows().size())
        || index.column() >= columnCount())
        return {};
    const BrowseRow& row = page_.rows()[static_cast<std::size_t>(index.row())];
    const auto column = static_cast<std::size_t>(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return column < row.cells.size() ? text(columns_[column], row.cells[column]) : QString();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(
            Qt::Alignment(Qt::AlignVCenter) | (rightAligned(columns_[column]) ? Qt::AlignRight : Qt::AlignLeft));
    case Qt::ToolTipRole:
        // A name or a code narrowed to its column ends in an ellipsis; resting the pointer on it shows it
        // whole.
        if (column < row.cells.size() && holdsText(columns_[column]))
            return text(columns_[column], row.cells[column]);
        return {};
    case Qt::ForegroundRole:
        if (column < row.colours.size() && row.colours[column] != CellColour::Default)
            return textColour(row.colours[column]);
        return {};
    default:
        return {};
    }
}

QVariant BrowsePageModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount())
        return columns_[static_cast<std::size_t>(section)].header;
    return QAbstractTableModel::headerData(section, orientation, role);
}

// The view is told of the rows the page gained or lost and of the cells that changed, not reset: a reset
// has the table's header lay its columns out again and its selection start anew at every page.
void BrowsePageModel::pageChanged()
{
    const int rows = static_cast<int>(page_.rows().size());
    // Rows the view gains are read by it anyway: only those it already showed changed.
    const int kept = std::min(rows, shownRows_);
    // Rows come and go at the tail only: from 20 to 12, rows 12 to 19 are removed and 0 to 11 are
    // announced as changed below.
    if (rows < shownRows_) {
        beginRemoveRows({}, rows, shownRows_ - 1);
        shownRows_ = rows;
        endRemoveRows();
    } else if (rows > shownRows_) {
        beginInsertRows({}, shownRows_, rows - 1);
        shownRows_ = rows;
        endInsertRows();
    }
    if (kept > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(kept - 1, columnCount() - 1));
}

} // namespace vlm
