/*
 * Fills a table view with the child records whose link field matches the form's code, and finds or
 * prepares single children. Each listed row adds one entry to the model, to the record copies and
 * to the file positions, so one row number serves all three. The scans and the blank child work in
 * the child file's own record buffer, so whatever it held before may be overwritten.
 */
#include "shell/support/form/form_child_list.h"

#include "dictionary/picture.h"
#include "shell/support/form/link_scan.h"

#include <QStandardItemModel>
#include <QTableView>
#include <algorithm>

namespace vlm {

namespace {

QString shown(const FieldDef& field, const FieldValue& value, const std::string& picture)
{
    const bool text = field.type == FieldType::String || field.type == FieldType::Memo;
    std::string out = detail::asText(value);
    // Text goes through the picture as a string, other types as a real number; a picture that does
    // not parse leaves the plain text.
    if (!picture.empty())
        if (const auto parsed = Picture::parse(picture))
            out = text ? parsed->format(std::string_view(out)) : parsed->format(detail::asReal(value));
    return QString::fromStdString(out).trimmed();
}

// The field of the child a column names ("EQU:UNDCOD"); -1 for a column of another file.
int fieldOf(const FileDecl& child, const std::string& use)
{
    const auto colon = use.find(':');
    if (colon == std::string::npos)
        return -1;
    const QString prefix = QString::fromStdString(use.substr(0, colon));
    if (prefix.compare(
            QString::fromUtf8(child.prefix.data(), static_cast<qsizetype>(child.prefix.size())), Qt::CaseInsensitive)
        != 0)
        return -1;
    return child.fieldIndex(use.substr(colon + 1));
}

} // namespace

// The link is the first part of the key, so in key order the children of one code stand together;
// the scans below rely on it. `key` is not range-checked.
FormChildList::FormChildList(ChildListSpec spec, FileHandle& child, int key)
    : spec_(std::move(spec))
    , child_(&child)
    , key_(key)
    , linkField_(child.decl().keys[static_cast<std::size_t>(key)].parts[0].field)
{
}

void FormChildList::fill(QTableView* view, const std::vector<ListColumn>& columns, const FieldValue& code)
{
    auto* model = qobject_cast<QStandardItemModel*>(view->model());
    // Taken before the rows are removed, since that loses the view's current index and the old
    // positions; 0 stands for no highlighted child.
    const int highlighted = view->currentIndex().isValid() ? view->currentIndex().row() : 0;
    const std::int64_t highlightedChild
        = highlighted < static_cast<int>(positions_.size()) ? positions_[static_cast<std::size_t>(highlighted)] : 0;
    records_.clear();
    positions_.clear();
    model->removeRows(0, model->rowCount());
    if (!blankCode(code)) {
        const FileDecl& decl = child_->decl();
        aimAtCode(*child_, key_, linkField_, code);
        // The first child with another code ends the scan.
        while (child_->next() && sameCode(child_->field(linkField_), code)) {
            QList<QStandardItem*> row;
            for (const ListColumn& column : columns) {
                const int field = fieldOf(decl, column.use);
                row.append(new QStandardItem(field < 0
                        ? QString()
                        : shown(decl.fields[static_cast<std::size_t>(field)], child_->field(field), column.picture)));
            }
            model->appendRow(row);
            records_.push_back(current_());
            positions_.push_back(child_->currentRecord());
        }
    }
    if (model->rowCount() == 0)
        return;
    const auto same = std::find(positions_.begin(), positions_.end(), highlightedChild);
    // If the child on row 2 of three was deleted, its position is not found and min(2, 1)
    // highlights row 1, now the last.
    const int row = highlightedChild != 0 && same != positions_.end() ? static_cast<int>(same - positions_.begin())
                                                                      : std::min(highlighted, model->rowCount() - 1);
    view->setCurrentIndex(model->index(row, 0));
}

std::any FormChildList::highlighted(const QTableView* view) const
{
    if (records_.empty())
        return {};
    const int row = view->currentIndex().isValid() ? view->currentIndex().row() : 0;
    return records_[static_cast<std::size_t>(std::clamp(row, 0, rows() - 1))];
}

std::optional<std::int64_t> FormChildList::placeOf(const std::any& record, const FieldValue& code) const
{
    if (!record.has_value() || blankCode(code))
        return std::nullopt;
    aimAtCode(*child_, key_, linkField_, code);
    // Compares whole records, so of several equal children the first in key order is given.
    while (child_->next() && sameCode(child_->field(linkField_), code))
        if (isCurrent_(record))
            return child_->currentRecord();
    return std::nullopt;
}

std::any FormChildList::fresh(const FieldValue& code) const
{
    // Clearing first keeps fields of the last child read out of the new one.
    child_->clearRecord();
    child_->setField(linkField_, code);
    return current_();
}

} // namespace vlm
