#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
// clang-format on

#include "dictionary/picture.h"
#include "shell/support/procedure.h"
#include "shell/support/siscont_table.h"
#include "shell/support/sized_controls.h"
#include "shell/support/standard_warning.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vlm {

// A list of a table of the outside accounting program, in the order of the table's one key, with the
// buttons that call its update form. The table is small and another program writes it too, so the
// list reads it whole each time it is shown, from the file as it stands.
//
// The layout's controls are given by name in `Controls`; the list's columns name the table's fields.
template <class R> class SisContBrowse : public Procedure {
public:
    struct Controls {
        int list = 0;
        int select = 0;
        int insert = 0;
        int change = 0;
        int remove = 0;
        int close = 0;
    };

    SisContBrowse(std::string name, WindowLayout layout, std::string form, Controls controls)
        : Procedure(std::move(name), layout)
        , form_(std::move(form))
        , controls_(controls)
    {
        model_ = new QStandardItemModel(this);
        const ControlDecl* list = namedControl(layout, controls.list);
        for (const ListColumn& column : list->columns) {
            const FileDecl& decl = sisContDecl<R>();
            const auto colon = column.use.find(':');
            columns_.push_back({ decl.fieldIndex(column.use.substr(colon + 1)), Picture::parse(column.picture) });
            headers_ << column.header;
        }
        model_->setHorizontalHeaderLabels(headers_);
        table()->setModel(model_);
        // The model's columns replace the layout's: each is sized again to its picture, once, so that
        // the window opens as wide as they are.
        if (auto* sized = dynamic_cast<ListTable*>(table()))
            sized->sizeColumns(list->columns);
        table()->setSelectionBehavior(QAbstractItemView::SelectRows);
        table()->setSelectionMode(QAbstractItemView::SingleSelection);
        table()->setEditTriggers(QAbstractItemView::NoEditTriggers);
        QObject::connect(table(), &QTableView::doubleClicked, this,
            [this] { press(selectMode() ? controls_.select : controls_.change); });
        connectButton(controls.select, [this] { selectHighlighted(); });
        connectButton(controls.insert, [this] { update(Request::Insert); });
        connectButton(controls.change, [this] { update(Request::Change); });
        connectButton(controls.remove, [this] { update(Request::Delete); });
        connectButton(controls.close, [this] { procedureReturn(); });
    }

    QTableView* table() const { return control<QTableView>(controls_.list); }
    // The records listed, in key order.
    const std::vector<R>& rows() const { return rows_; }
    // The highlighted row, from 0; -1 when the list is empty.
    int highlighted() const
    {
        const QModelIndex current = table()->currentIndex();
        return current.isValid() ? current.row() : -1;
    }
    void highlight(int row) { table()->selectRow(row); }

protected:
    bool selectMode() const { return originalRequest() == Request::Select; }

    bool prepareRecords() override
    {
        if (!openSisContTable<R>())
            return false;
        if (controls_.select)
            control(controls_.select)->setVisible(selectMode());
        return true;
    }

    void refreshWindow() override
    {
        const std::optional<R> kept
            = highlighted() >= 0 ? std::optional<R>(rows_[std::size_t(highlighted())]) : std::nullopt;
        readRows();
        showRows(kept);
        const bool any = !rows_.empty();
        if (controls_.change)
            setControlEnabled(controls_.change, any);
        if (controls_.remove)
            setControlEnabled(controls_.remove, any);
        if (controls_.select)
            setControlEnabled(controls_.select, any);
        Procedure::refreshWindow();
    }

private:
    struct Column {
        int field;
        ParseResult<Picture> picture;
    };

    template <class F> void connectButton(int number, F action)
    {
        if (number)
            QObject::connect(control<QPushButton>(number), &QPushButton::clicked, this, action);
    }

    // The whole table in key order; a table that cannot be read is told and shows what was read.
    void readRows()
    {
        rows_.clear();
        const FileDecl& decl = sisContDecl<R>();
        auto table = DbfFile<R>::open(hostPath(decl.name()), decl, DbfAccess::ReadOnly);
        if (!table) {
            STANDARDWARNING(36, std::string(decl.label));
            return;
        }
        auto order = table->inKeyOrder(0);
        if (!order) {
            STANDARDWARNING(36, std::string(decl.label));
            return;
        }
        for (const std::uint32_t recno : *order) {
            R record {};
            if (!table->read(recno, record)) {
                STANDARDWARNING(35, std::string(decl.label));
                return;
            }
            rows_.push_back(record);
        }
    }

    void showRows(const std::optional<R>& kept)
    {
        model_->removeRows(0, model_->rowCount());
        int keptRow = rows_.empty() ? -1 : 0;
        for (std::size_t r = 0; r < rows_.size(); ++r) {
            QList<QStandardItem*> items;
            for (const Column& column : columns_)
                items << item(rows_[r], column);
            model_->appendRow(items);
            if (kept && rows_[r] == *kept)
                keptRow = static_cast<int>(r);
        }
        if (keptRow >= 0)
            highlight(keptRow);
    }

    static QStandardItem* item(const R& record, const Column& column)
    {
        const FieldValue value = recordOps<R>().get(&record, column.field);
        std::string shown;
        bool number = false;
        if (const auto* text = std::get_if<std::string>(&value)) {
            shown = column.picture ? column.picture->format(std::string_view(*text)) : *text;
        } else {
            const double n = std::holds_alternative<double>(value) ? std::get<double>(value)
                                                                   : static_cast<double>(std::get<std::int64_t>(value));
            shown = column.picture ? column.picture->format(n) : std::to_string(n);
            number = !column.picture || column.picture->kind() == Picture::Kind::Number;
        }
        auto* cell = new QStandardItem(QString::fromStdString(shown).trimmed());
        cell->setTextAlignment(number ? (Qt::AlignRight | Qt::AlignVCenter) : (Qt::AlignLeft | Qt::AlignVCenter));
        return cell;
    }

    void selectHighlighted()
    {
        if (highlighted() < 0)
            return;
        complete(rows_[std::size_t(highlighted())]);
        procedureReturn();
    }

    // Calls the form with the highlighted record (a new one starts empty) and shows the table as the
    // form left it, on the record written.
    void update(Request request)
    {
        if (request != Request::Insert && highlighted() < 0)
            return;
        const R handed = request == Request::Insert ? R {} : rows_[std::size_t(highlighted())];
        const CallAnswer answer = call(form_, { request, handed });
        const R* written = answer.completed() ? answer.template recordAs<R>() : nullptr;
        readRows();
        showRows(written ? std::optional<R>(*written) : std::optional<R>(handed));
        refresh();
    }

    std::string form_;
    Controls controls_;
    QStandardItemModel* model_ = nullptr;
    QStringList headers_;
    std::vector<Column> columns_;
    std::vector<R> rows_;
};

} // namespace vlm
