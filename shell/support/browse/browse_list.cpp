#include "shell/support/browse/browse_list.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QWheelEvent>

#include "dictionary/engine/reads_together.h"
#include "shell/support/browse/browse_item_delegate.h"
#include "shell/support/browse/browse_page_model.h"
#include "shell/support/procedure.h"
#include "shell/support/procedure_call.h"
#include "shell/support/sized_controls.h"
#include "shell/support/standard_warning.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

namespace vlm {

namespace {

constexpr int ThumbTop = 0;
constexpr int ThumbMiddle = 50;
constexpr int ThumbBottom = 100;
// However short its window, a list shows this many rows (or the fewer it declares).
constexpr int LeastRowsShown = 3;

bool sameName(std::string_view a, std::string_view b)
{
    return QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size()))
               .compare(QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())), Qt::CaseInsensitive)
        == 0;
}

QString shown(const FieldValue& value)
{
    return QString::fromStdString(detail::asText(value));
}

std::vector<FieldValue> bufferFields(const FileHandle& file)
{
    std::vector<FieldValue> values;
    for (std::size_t i = 0; i < file.decl().fields.size(); ++i)
        values.push_back(file.field(static_cast<int>(i)));
    return values;
}

} // namespace

BrowseList::BrowseList(Procedure& procedure, BrowseListDecl decl)
    : procedure_(procedure)
    , decl_(std::move(decl))
    , view_(*decl_.file.handle, decl_.file.ops, decl_.file.buffer)
    , page_(view_, [this](BrowseRow& row) { makeRow(row); })
{
    if (decl_.sorts.empty())
        throw std::invalid_argument("Una lista necesita al menos un orden");
    for (const BrowseSort& sort : decl_.sorts) {
        sortKeys_.push_back(keyOf(sort));
        if (!sort.key.empty() && sortKeys_.back() < 0)
            throw std::invalid_argument(
                "El archivo " + std::string(decl_.file.handle->decl().label) + " no tiene la clave " + sort.key);
    }
    filesRead_.push_back(decl_.file.handle);
    for (const BrowseLookup& lookup : decl_.lookups) {
        view_.addLookup(lookup);
        filesRead_.push_back(lookup.handle);
    }
    const std::size_t sorts = decl_.sorts.size();
    locators_.resize(sorts);
    stops_.resize(sorts);
    savedRanges_.resize(sorts);
    page_.setCapacity(decl_.rows);

    resolveColumns();
    readOnlyWhatIsShown();
    attachTable();
    attachButtons();
    buildMenu();
    tabs_ = procedure_.control<QTabWidget>(decl_.sheet);
    if (tabs_) {
        connect(tabs_, &QTabWidget::currentChanged, this, [this] { procedure_.refresh(); });
        // Tabs that only choose the order keep their own height; a taller window shows more rows.
        if (!tabs_->isAncestorOf(table_))
            tabs_->setSizePolicy(tabs_->sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
        // The Tab key goes from list to entry to button; the order is chosen from the list with
        // Ctrl+Right and Ctrl+Left, or by a click on its tab.
        tabs_->setFocusPolicy(Qt::ClickFocus);
        tabs_->tabBar()->setFocusPolicy(Qt::ClickFocus);
    }
    locatorEntry_ = procedure_.control<QLineEdit>(decl_.locatorEntry);
    if (!locatorEntry_)
        makeTypedLocator();
}

// The typed text stands over the list, so that showing it never changes how many rows the list holds.
void BrowseList::makeTypedLocator()
{
    const bool incremental = std::any_of(decl_.sorts.begin(), decl_.sorts.end(),
        [](const BrowseSort& sort) { return sort.locator == LocatorKind::Incremental; });
    if (!incremental)
        return;
    typedLocator_ = new QLabel(table_->viewport());
    typedLocator_->setObjectName(QStringLiteral("locator"));
    typedLocator_->setAutoFillBackground(true);
    typedLocator_->setFrameShape(QFrame::Box);
    typedLocator_->setMargin(2);
    typedLocator_->hide();
}

// The label is sized by its characters' advances, which the font keeps once looked up, around the room
// its frame and margins take (measured by the label itself once for its font): laying the text out
// anew at each letter, as the label's own size hint does, cost a typed letter a sixth of its time.
void BrowseList::placeTypedLocator()
{
    if (!typedLocator_ || typedLocator_->text().isEmpty())
        return; // hidden while nothing is typed
    const QString typed = typedLocator_->text();
    const QFontMetrics metrics = typedLocator_->fontMetrics();
    if (typedLocator_->font() != locatorFont_ || !locatorChrome_.isValid()) {
        typedLocator_->adjustSize();
        locatorFont_ = typedLocator_->font();
        locatorChrome_ = typedLocator_->size() - QSize(metrics.horizontalAdvance(typed), 0);
        measuredText_ = typed;
        measuredWidth_ = metrics.horizontalAdvance(typed);
    } else if (typed != measuredText_) {
        const bool longer = typed.startsWith(measuredText_);
        int width = longer ? measuredWidth_ : 0;
        for (qsizetype i = longer ? measuredText_.size() : 0; i < typed.size(); ++i)
            width += metrics.horizontalAdvance(typed[i]);
        measuredText_ = typed;
        measuredWidth_ = width;
    }
    typedLocator_->resize(locatorChrome_.width() + measuredWidth_, locatorChrome_.height());
    const QRect area = table_->viewport()->rect();
    typedLocator_->move(area.left() + 2, area.bottom() - typedLocator_->height() - 1);
}

BrowseList::~BrowseList() = default;

QTableView* BrowseList::table() const
{
    return table_;
}

QScrollBar* BrowseList::scrollBar() const
{
    return scrollBar_;
}

QMenu* BrowseList::popupMenu() const
{
    return menu_;
}

// Columns name what they show once, here; a name that is neither a field of the list's files nor a
// local value is a mistake in the window, found as soon as it is built.
void BrowseList::resolveColumns()
{
    for (const ListColumn& column : procedure_.controls().decl(decl_.list).columns) {
        ColumnSource source = sourceOf(column.use);
        const auto [first, last] = decl_.colours.equal_range(column.use);
        for (auto rule = first; rule != last; ++rule)
            source.colours.push_back(rule->second);
        columns_.push_back(std::move(source));
    }
}

// A list reads only the fields its rows show (and what positioning and its lookups need) when nothing
// else looks at its records while the page is read, or when what else does (a local value, a colour
// rule, a filter, a computed lookup code) says which fields it looks at; otherwise it reads whole
// records. The highlighted record is read whole again before anything else uses it (before a button
// acts, for a list whose highlighted row is read as shown).
void BrowseList::readOnlyWhatIsShown()
{
    const bool rules = !decl_.locals.empty() || !decl_.colours.empty()
        || std::any_of(decl_.sorts.begin(), decl_.sorts.end(), [](const BrowseSort& sort) { return bool(sort.filter); })
        || std::any_of(decl_.lookups.begin(), decl_.lookups.end(), [](const BrowseLookup& l) { return bool(l.link); });
    if (rules && !decl_.rulesRead)
        return;
    std::map<const FileHandle*, std::vector<int>> read;
    for (const ColumnSource& column : columns_)
        if (column.file)
            read[column.file].push_back(column.field);
    for (const std::string& use : decl_.rulesRead.value_or(std::vector<std::string> {})) {
        const ColumnSource source = sourceOf(use);
        if (!source.file)
            throw std::invalid_argument("La regla de la lista lee " + use + ", que no es un campo de sus archivos");
        read[source.file].push_back(source.field);
    }
    for (const BrowseLookup& lookup : decl_.lookups)
        view_.showOnly(*lookup.handle, read[lookup.handle]);
    view_.showOnly(read[decl_.file.handle]);
}

BrowseList::ColumnSource BrowseList::sourceOf(const std::string& use) const
{
    if (const auto local = decl_.locals.find(use); local != decl_.locals.end())
        return { nullptr, -1, local->second, {} };
    const auto colon = use.find(':');
    if (colon != std::string::npos) {
        const std::string_view prefix = std::string_view(use).substr(0, colon);
        const std::string_view name = std::string_view(use).substr(colon + 1);
        std::vector<FileHandle*> files { decl_.file.handle };
        for (const BrowseLookup& lookup : decl_.lookups)
            files.push_back(lookup.handle);
        for (FileHandle* file : files)
            if (sameName(file->decl().prefix, prefix))
                if (const int field = file->decl().fieldIndex(name); field >= 0)
                    return { file, field, {}, {} };
    }
    throw std::invalid_argument("La columna " + use + " no nombra un campo de la lista ni un valor de la ventana");
}

void BrowseList::attachTable()
{
    table_ = procedure_.control<QTableView>(decl_.list);
    if (!table_)
        throw std::invalid_argument("El control " + std::to_string(decl_.list) + " no es una lista");
    const ControlDecl& list = procedure_.controls().decl(decl_.list);

    std::vector<BrowsePageModel::Column> columns;
    for (std::size_t i = 0; i < list.columns.size(); ++i) {
        const ListColumn& column = list.columns[i];
        BrowsePageModel::Column shown { column.header, FieldType::Real, std::nullopt };
        if (const FileHandle* file = columns_[i].file)
            shown.type = file->decl().fields[static_cast<std::size_t>(columns_[i].field)].type;
        if (!column.picture.empty()) {
            auto picture = Picture::parse(column.picture);
            if (!picture)
                throw std::invalid_argument("Imagen no válida en " + column.use + ": " + picture.error());
            shown.picture = *picture;
        }
        columns.push_back(std::move(shown));
    }
    QAbstractItemModel* built = table_->model();
    model_ = new BrowsePageModel(page_, std::move(columns), this);
    table_->setModel(model_);
    delete built;

    if (auto* sized = dynamic_cast<ListTable*>(table_.data()))
        sized->sizeColumns(list.columns);
    table_->setItemDelegate(new BrowseItemDelegate(table_));
    table_->setTabKeyNavigation(false);
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The header would lay out its sections for the new model at the event loop's next turn; a list read
    // before that turn has it done at its first page, over its rows. Done now, over none, the first
    // page's rows are only appended.
    table_->verticalHeader()->doItemsLayout();
    // The list opens with the rows it declares where the window has room for them; where the window's
    // other controls (its totals, its buttons, a second list) would otherwise leave the window's sight,
    // it gives way down to a few rows, which still page through the whole file.
    const int rowHeight = table_->verticalHeader()->defaultSectionSize();
    const int rowless = table_->horizontalHeader()->sizeHint().height()
        + table_->horizontalScrollBar()->sizeHint().height() + 2 * table_->frameWidth();
    const int opening = rowless + rowHeight * std::max(decl_.rows, 1);
    const int least = rowless + rowHeight * std::clamp(decl_.rows, 1, LeastRowsShown);
    if (auto* sized = dynamic_cast<ListTable*>(table_.data()))
        sized->setHeights(opening, least);
    else
        table_->setMinimumHeight(opening);
    table_->installEventFilter(this);
    table_->viewport()->installEventFilter(this);
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& now) {
        if (!showing_ && now.isValid())
            chooseRow(now.row());
    });
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { selectedRow_ = -1; });

    // The list's own scroll bar stands for the whole order, not for the page the table holds.
    scrollBar_ = new QScrollBar(Qt::Vertical);
    scrollBar_->setRange(ThumbTop, ThumbBottom);
    scrollBar_->setPageStep(10);
    scrollBar_->hide();
    auto* holder = new QWidget;
    if (QWidget* parent = table_->parentWidget(); parent && parent->layout()) {
        // The holder takes the list's place in the window and its share of the window's height.
        auto* column = qobject_cast<QBoxLayout*>(parent->layout());
        const int place = column ? column->indexOf(table_) : -1;
        const int stretch = place >= 0 ? column->stretch(place) : 0;
        delete parent->layout()->replaceWidget(table_, holder);
        if (place >= 0)
            column->setStretch(place, stretch);
    }
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(table_);
    row->addWidget(scrollBar_);
    // Polished now, as the window's other controls are when it first shows: a list read before its window
    // shows would otherwise polish the bar with its first full page.
    scrollBar_->ensurePolished();
    connect(scrollBar_, &QScrollBar::actionTriggered, this, [this](int action) {
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
            move(Move::RowDown);
            break;
        case QAbstractSlider::SliderSingleStepSub:
            move(Move::RowUp);
            break;
        case QAbstractSlider::SliderPageStepAdd:
            move(Move::PageDown);
            break;
        case QAbstractSlider::SliderPageStepSub:
            move(Move::PageUp);
            break;
        case QAbstractSlider::SliderToMinimum:
            move(Move::Top);
            break;
        case QAbstractSlider::SliderToMaximum:
            move(Move::Bottom);
            break;
        default:
            return; // a drag acts when the thumb is let go
        }
        updateScrollBar();
    });
    connect(scrollBar_, &QScrollBar::sliderReleased, this, [this] { dragThumb(scrollBar_->sliderPosition()); });
}

void BrowseList::attachButtons()
{
    auto onClick = [this](int number, auto action) {
        if (number == 0)
            return;
        auto* button = procedure_.control<QAbstractButton>(number);
        if (!button)
            throw std::invalid_argument("El control " + std::to_string(number) + " no es un botón");
        connect(button, &QAbstractButton::clicked, this, action);
    };
    // As every button of the window, they first re-read the highlighted records.
    onClick(decl_.insert, [this] {
        procedure_.syncWindow();
        buttonInsert();
    });
    onClick(decl_.change, [this] {
        procedure_.syncWindow();
        buttonChangeOrDelete(Request::Change);
    });
    onClick(decl_.remove, [this] {
        procedure_.syncWindow();
        buttonChangeOrDelete(Request::Delete);
    });
    onClick(decl_.select, [this] {
        procedure_.syncWindow();
        buttonSelect();
    });
}

void BrowseList::buildMenu()
{
    const bool updates = decl_.insert || decl_.change || decl_.remove;
    if (!updates && !decl_.select)
        return;
    menu_ = new QMenu(table_);
    if (decl_.insert)
        menu_->addAction(procedure_.menuRoute(decl_.menu.insert, decl_.insert));
    if (decl_.change)
        menu_->addAction(procedure_.menuRoute(decl_.menu.change, decl_.change));
    if (decl_.remove)
        menu_->addAction(procedure_.menuRoute(decl_.menu.remove, decl_.remove));
    if (decl_.select) {
        if (updates)
            menu_->addSeparator();
        selectItem_ = menu_->addAction(decl_.menu.select);
        connect(selectItem_, &QAction::triggered, this, [this] { procedure_.press(decl_.select); });
    }
}

void BrowseList::makeRow(BrowseRow& row) const
{
    row.cells.resize(columns_.size());
    row.colours.assign(decl_.colours.empty() ? 0 : columns_.size(), CellColour::Default);
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const ColumnSource& column = columns_[i];
        if (column.local)
            row.cells[i] = column.local();
        else if (column.file == decl_.file.handle)
            copyValue(row.cells[i], view_.values()[static_cast<std::size_t>(column.field)]);
        else
            column.file->readField(column.field, row.cells[i]);
        if (!row.colours.empty())
            row.colours[i] = colourOf(column);
    }
}

CellColour BrowseList::colourOf(const ColumnSource& column)
{
    for (const ColourRule& rule : column.colours)
        if (rule.holds())
            return rule.colour;
    return CellColour::Default;
}

QString BrowseList::locatorText() const
{
    return sort_ > 0 ? locators_[static_cast<std::size_t>(sort_ - 1)].text() : QString();
}

const BrowseSort& BrowseList::currentSort() const
{
    return decl_.sorts[static_cast<std::size_t>(std::max(sort_, 1) - 1)];
}

int BrowseList::keyOf(const BrowseSort& sort) const
{
    return sort.key.empty() ? -1 : decl_.file.handle->decl().keyIndex(sort.key);
}

int BrowseList::sortFromSheet() const
{
    const int count = static_cast<int>(decl_.sorts.size());
    if (!tabs_ || count == 1)
        return 1;
    const int tab = tabs_->currentIndex() + 1;
    return tab >= 1 && tab < count ? tab : count;
}

int BrowseList::rowsThatFit() const
{
    const int rowHeight = std::max(table_->verticalHeader()->defaultSectionSize(), 1);
    return std::max(1, table_->viewport()->height() / rowHeight);
}

void BrowseList::updateCapacity()
{
    page_.setCapacity(table_->isVisible() ? rowsThatFit() : decl_.rows);
}

void BrowseList::prepareRequest(bool selectMode)
{
    selectMode_ = selectMode;
    if (!decl_.select)
        return;
    if (auto* button = procedure_.control<QPushButton>(decl_.select)) {
        button->setVisible(selectMode);
        button->setDefault(selectMode);
    }
    procedure_.setControlEnabled(decl_.select, selectMode);
}

void BrowseList::selectSort(bool forceRefresh)
{
    if (failed_)
        return;
    const ReadsTogether together(filesRead_);
    const int last = sort_;
    sort_ = sortFromSheet();
    const auto index = static_cast<std::size_t>(sort_ - 1);
    const BrowseSort& sort = decl_.sorts[index];
    const bool sortChanged = sort_ != last;
    if (sortChanged)
        locators_[index].clear();
    std::vector<FieldValue> range = sort.range ? sort.range() : std::vector<FieldValue> {};
    const bool rangeChanged = !sortChanged && range != savedRanges_[index];
    if (!sortChanged && !rangeChanged && !forceRefresh) {
        // Nothing to read again; the buffers get the highlighted row back, whatever used them meanwhile.
        if (!page_.empty() && !std::exchange(recordKept_, false))
            loadHighlighted();
        return;
    }
    savedRanges_[index] = range;

    // A new sort or a forced refresh keeps the highlighted record, and shows it first; a new range
    // (another header highlighted) starts at its first record.
    const bool keep = last != 0 && !rangeChanged && !page_.empty();
    const bool highlightedRead = keep && loadHighlighted();
    const Position detail = highlightedRead ? page_.highlighted()->detail : Position {};
    updateCapacity();
    view_.setOrder(sortKeys_[index], std::move(range), sort.filter,
        sort.bound ? std::optional<FieldValue>(sort.bound()) : std::nullopt,
        sort.start ? std::optional<FieldValue>(sort.start()) : std::nullopt);
    Status status;
    if (highlightedRead && view_.inRange()) {
        view_.toRecord(view_.position(), detail);
        status = page_.locateFromView();
    } else if (keep && !sortChanged) {
        status = page_.refresh(); // the highlighted record has gone meanwhile: the page where it stood
    } else {
        status = page_.fillFromStart();
    }
    if (!status) {
        fail(status);
        return;
    }
    buildStops();
    showPage();
}

void BrowseList::getRecord()
{
    loadHighlighted();
}

bool BrowseList::loadHighlighted(Reading reading)
{
    FileHandle& file = *decl_.file.handle;
    recordRead_ = false;
    const BrowseRow* row = page_.highlighted();
    if (!row) {
        file.clearRecord();
        return false;
    }
    const Status status
        = reading == Reading::AsShown ? view_.readAsShown(row->position) : view_.readWhole(row->position);
    if (!status) {
        if (status.code != ErrorCode::KeyNotFound)
            fail(status);
        return false;
    }
    view_.readDetail(row->detail);
    recordRead_ = true;
    return true;
}

void BrowseList::buildStops()
{
    SortStops& stops = stops_[static_cast<std::size_t>(sort_ - 1)];
    const BrowseSort& sort = currentSort();
    if (!sort.scrollStops) {
        stops.forget();
        return;
    }
    // The page just read holds the order's first (or last) record when it starts (or ends) the order:
    // only the other end is read again.
    SortStops::KnownEnds known;
    if (!page_.empty() && page_.startsOrder())
        known.first = freeValue(page_.rows().front());
    if (!page_.empty() && page_.endsOrder())
        known.last = freeValue(page_.rows().back());
    if (const Status status = stops.build(view_, sort.stopCharacters, known); !status)
        fail(status);
}

void BrowseList::showPage()
{
    {
        const QScopedValueRollback showing(showing_, true);
        model_->pageChanged();
        if (page_.current() >= 0)
            selectCurrentRow();
    }
    loadHighlighted(decl_.highlightedAsShown ? Reading::AsShown : Reading::Whole);
    const bool rows = !page_.empty();
    if (decl_.change)
        procedure_.setControlEnabled(decl_.change, rows);
    if (decl_.remove)
        procedure_.setControlEnabled(decl_.remove, rows);
    // Nothing to choose from an empty list: a choice there would answer completed with no record.
    if (decl_.select)
        procedure_.setControlEnabled(decl_.select, selectMode_ && rows);
    updateScrollBar();
    showLocator();
}

// A page on keeps the highlighted row's place: the table's selection is set again only when it holds
// another row, as setting it anew builds and merges a selection range for every move. What it holds is
// known without asking it (which copies and checks its ranges): the row set last, until it changed
// otherwise; rows the page lost go from the end, so a selection they took held a row past the page.
void BrowseList::selectCurrentRow()
{
    QItemSelectionModel* selection = table_->selectionModel();
    const int row = page_.current();
    const QModelIndex current = selection->currentIndex();
    if (selectedRow_ == row && current.isValid() && current.row() == row && current.column() == 0)
        return;
    // The row is selected as the one range it is: selecting its first cell with the Rows flag has the
    // selection model widen the cell to its row and merge the two.
    const QModelIndex first = model_->index(row, 0);
    selection->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    selection->select(
        QItemSelection(first, model_->index(row, model_->columnCount() - 1)), QItemSelectionModel::ClearAndSelect);
    selectedRow_ = row;
}

void BrowseList::newSelection()
{
    showPage();
    const QScopedValueRollback kept(recordKept_, decl_.refreshLeavesRecords && recordRead_);
    procedure_.refresh();
}

FieldValue BrowseList::freeValue(const BrowseRow& row) const
{
    const std::size_t part = view_.range().size();
    return part < row.position.values.size() ? row.position.values[part] : FieldValue {};
}

// The thumb stands for where the highlighted record lies between the order's first and last values
// when the sort has stops. Otherwise it only tells top or bottom when the page is known to be there,
// and the middle once a scroll has left an end; a jump elsewhere leaves it where it was. A page that
// is not full needs no scroll bar.
void BrowseList::updateScrollBar()
{
    if (!scrollBar_)
        return;
    const bool full = !page_.empty() && page_.full();
    // Told only what changed: most moves leave the bar shown and many leave the thumb where it was.
    if (scrollBar_->isHidden() == full)
        scrollBar_->setVisible(full);
    if (!full) {
        thumb_ = ThumbTop;
    } else if (const SortStops& stops = stops_[static_cast<std::size_t>(sort_ - 1)];
               stops.ready() && page_.highlighted()) {
        thumb_ = stops.thumbFor(freeValue(*page_.highlighted()));
    } else if (page_.startsOrder()) {
        thumb_ = ThumbTop;
    } else if (page_.endsOrder()) {
        thumb_ = ThumbBottom;
    } else if (scrolled_) {
        thumb_ = ThumbMiddle;
    }
    scrolled_ = false;
    if (scrollBar_->value() == thumb_ && scrollBar_->sliderPosition() == thumb_)
        return;
    const QSignalBlocker quiet(scrollBar_);
    scrollBar_->setValue(thumb_);
}

void BrowseList::clearLocator()
{
    if (sort_ > 0)
        locators_[static_cast<std::size_t>(sort_ - 1)].clear();
    showLocator();
}

// Every page shown tells the locator again, though a letter typed shows it before the page it finds:
// what already shows the text is left as it is (an entry keeps its cursor, the label its place).
void BrowseList::showLocator()
{
    const QString typed = locatorText();
    if (locatorEntry_ && locatorEntry_->text() != typed)
        locatorEntry_->setText(typed);
    if (typedLocator_ && typedLocator_->text() != typed) {
        typedLocator_->setText(typed);
        typedLocator_->setVisible(!typed.isEmpty());
        placeTypedLocator();
        typedLocator_->raise();
    }
}

void BrowseList::move(Move move)
{
    if (failed_ || sort_ == 0 || page_.empty())
        return;
    const ReadsTogether together(filesRead_);
    Status status;
    switch (move) {
    case Move::RowUp:
        status = page_.scrollOne(BrowsePage::Way::Backward);
        break;
    case Move::RowDown:
        status = page_.scrollOne(BrowsePage::Way::Forward);
        break;
    case Move::PageUp:
        status = page_.scrollPage(BrowsePage::Way::Backward);
        break;
    case Move::PageDown:
        status = page_.scrollPage(BrowsePage::Way::Forward);
        break;
    case Move::Top:
        status = page_.fillFromStart();
        break;
    case Move::Bottom:
        status = page_.fillFromEnd();
        break;
    }
    if (!status) {
        fail(status);
        return;
    }
    scrolled_ = true;
    clearLocator();
    newSelection();
}

void BrowseList::locate()
{
    if (failed_ || sort_ == 0)
        return;
    const ReadsTogether together(filesRead_);
    const int field = view_.freeField();
    const BrowseLocator& locator = locators_[static_cast<std::size_t>(sort_ - 1)];
    if (currentSort().locator == LocatorKind::Incremental && field >= 0 && !locator.text().isEmpty()) {
        locateOn(locator.value(view_.fieldType(field)));
        return;
    }
    if (const Status status = page_.refresh(); !status) {
        fail(status);
        return;
    }
    newSelection();
}

BrowseList* BrowseList::ofTable(const QTableView* table)
{
    const QAbstractItemModel* model = table ? table->model() : nullptr;
    return model ? qobject_cast<BrowseList*>(model->parent()) : nullptr;
}

void BrowseList::moveRows(int rows)
{
    if (failed_ || sort_ == 0 || page_.empty() || rows == 0)
        return;
    const ReadsTogether together(filesRead_);
    const auto way = rows > 0 ? BrowsePage::Way::Forward : BrowsePage::Way::Backward;
    for (int i = 0; i < std::abs(rows); ++i)
        if (const Status status = page_.scrollOne(way); !status) {
            fail(status);
            return;
        }
    scrolled_ = true;
    clearLocator();
    newSelection();
}

void BrowseList::dragThumb(int thumb)
{
    if (failed_ || sort_ == 0 || page_.empty())
        return;
    if (thumb <= 1) {
        move(Move::Top);
        return;
    }
    if (thumb >= ThumbBottom) {
        move(Move::Bottom);
        return;
    }
    const SortStops& stops = stops_[static_cast<std::size_t>(sort_ - 1)];
    if (!stops.ready()) {
        updateScrollBar(); // without stops the thumb goes only to the ends
        return;
    }
    locateOn(stops.valueAt(thumb));
}

void BrowseList::locateOn(const FieldValue& value)
{
    const ReadsTogether together(filesRead_);
    view_.toValue(value);
    if (const Status status = page_.locateFromView(); !status) {
        fail(status);
        return;
    }
    newSelection();
}

void BrowseList::chooseRow(int row)
{
    if (failed_ || page_.empty())
        return;
    const ReadsTogether together(filesRead_);
    page_.setCurrent(row);
    newSelection();
}

void BrowseList::popUpMenu(const QPoint& globalPosition, int row)
{
    if (row >= 0 && !page_.empty())
        chooseRow(row);
    if (!menu_)
        return;
    if (selectItem_) {
        const QWidget* select = procedure_.control(decl_.select);
        selectItem_->setEnabled(selectMode_ && !page_.empty() && select && select->isEnabled());
    }
    menu_->popup(globalPosition);
}

bool BrowseList::eventFilter(QObject* watched, QEvent* event)
{
    if (!table_)
        return false;
    if (watched == table_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        return keyPressed(key->key(), key->modifiers(), key->text());
    }
    if (watched != table_->viewport())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        const int row = table_->rowAt(mouse->position().toPoint().y());
        if (row < 0 || page_.empty())
            return true;
        chooseRow(row);
        procedure_.press(selectMode_ && decl_.select ? decl_.select : decl_.change);
        return true;
    }
    case QEvent::ContextMenu: {
        const auto* menu = static_cast<QContextMenuEvent*>(event);
        popUpMenu(menu->globalPos(), table_->rowAt(menu->pos().y()));
        return true;
    }
    case QEvent::Wheel: {
        const int notches = static_cast<QWheelEvent*>(event)->angleDelta().y() / 120;
        moveRows(-notches * QApplication::wheelScrollLines());
        return true;
    }
    case QEvent::Resize:
        placeTypedLocator();
        if (sort_ > 0 && !failed_ && rowsThatFit() != page_.capacity())
            followHeight();
        return false;
    default:
        return false;
    }
}

// A taller list shows more rows, a shorter one fewer; the highlighted record stays on the page.
void BrowseList::followHeight()
{
    const ReadsTogether together(filesRead_);
    const int fit = rowsThatFit();
    const bool cutOff = page_.current() >= fit;
    const BrowseRow* shown = page_.highlighted();
    const Position position = shown ? shown->position : Position {};
    const Position detail = shown ? shown->detail : Position {};
    page_.setCapacity(fit);
    Status status;
    if (cutOff) {
        view_.toRecord(position, detail);
        status = page_.locateFromView();
    } else {
        status = page_.refresh();
    }
    if (!status) {
        fail(status);
        return;
    }
    showPage();
}

bool BrowseList::keyPressed(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    const bool control = modifiers & Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Insert:
        procedure_.press(decl_.insert);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (page_.empty())
            return true;
        if (control)
            procedure_.press(decl_.change);
        else if (selectMode_ && decl_.select)
            procedure_.press(decl_.select);
        else
            return false;
        return true;
    case Qt::Key_Delete:
        if (!page_.empty())
            procedure_.press(decl_.remove);
        return true;
    case Qt::Key_Up:
        move(Move::RowUp);
        return true;
    case Qt::Key_Down:
        move(Move::RowDown);
        return true;
    case Qt::Key_PageUp:
        move(control ? Move::Top : Move::PageUp);
        return true;
    case Qt::Key_PageDown:
        move(control ? Move::Bottom : Move::PageDown);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (!control || !tabs_)
            return false;
        showNextOrder(key == Qt::Key_Right ? 1 : -1);
        return true;
    case Qt::Key_Home:
        move(Move::Top);
        return true;
    case Qt::Key_End:
        move(Move::Bottom);
        return true;
    default:
        if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        return typeIntoLocator(key, text);
    }
}

// The next tab of the sheet that is shown and enabled, `step` tabs on; the first and last stay put.
void BrowseList::showNextOrder(int step)
{
    for (int tab = tabs_->currentIndex() + step; tab >= 0 && tab < tabs_->count(); tab += step)
        if (tabs_->isTabVisible(tab) && tabs_->isTabEnabled(tab)) {
            tabs_->setCurrentIndex(tab);
            return;
        }
}

bool BrowseList::typeIntoLocator(int key, const QString& text)
{
    if (failed_ || sort_ == 0 || page_.empty())
        return false;
    const int field = view_.freeField();
    if (field < 0)
        return false;
    const BrowseSort& sort = currentSort();
    if (sort.locator == LocatorKind::Incremental) {
        BrowseLocator& locator = locators_[static_cast<std::size_t>(sort_ - 1)];
        bool changed = false;
        if (!locator.type(key, text, &changed))
            return false;
        showLocator();
        if (changed)
            locateOn(locator.value(view_.fieldType(field)));
        return true;
    }
    if (sort.locator == LocatorKind::Step) {
        if (!BrowseLocator::printable(text))
            return false;
        const QString character = text.toUpper();
        // Typing the same letter again walks down the rows that start with it, then starts over.
        if (stepFieldStartsWith(character)) {
            if (const Status status = page_.scrollOne(BrowsePage::Way::Forward); !status) {
                fail(status);
                return true;
            }
            if (stepFieldStartsWith(character)) {
                newSelection();
                return true;
            }
        }
        BrowseLocator step;
        step.type(0, character, nullptr);
        locateOn(step.value(view_.fieldType(field)));
        return true;
    }
    return false;
}

bool BrowseList::stepFieldStartsWith(const QString& character) const
{
    const BrowseRow* row = page_.highlighted();
    return row && shown(freeValue(*row)).toUpper().startsWith(character);
}

void BrowseList::buttonInsert()
{
    decl_.file.handle->clearRecord();
    view_.primeRange();
    if (decl_.primeInsert)
        decl_.primeInsert();
    callUpdate(Request::Insert);
}

// A record another station deleted since the page was read is not handed to the form: the page is read
// again and shows it gone.
void BrowseList::buttonChangeOrDelete(Request request)
{
    if (page_.empty())
        return;
    if (!recordRead_) {
        if (const Status status = page_.refresh(); !status) {
            fail(status);
            return;
        }
        newSelection();
        return;
    }
    callUpdate(request);
}

void BrowseList::buttonSelect()
{
    if (page_.empty())
        return;
    if (!recordRead_) {
        if (const Status status = page_.refresh(); !status)
            fail(status);
        else
            newSelection();
        return;
    }
    procedure_.complete(decl_.file.record());
    procedure_.procedureReturn();
}

void BrowseList::callUpdate(Request request)
{
    procedure_.setLocalRequest(request);
    const CallAnswer answer = callProcedure(decl_.form, { request, decl_.file.record() }, &procedure_);
    Status status;
    std::int64_t stored = 0;
    if (answer.completed() && (request == Request::Insert || request == Request::Change)) {
        status = locateWritten(answer, stored);
    } else {
        if (answer.completed() && request == Request::Delete)
            page_.dropHighlighted();
        status = page_.refresh();
    }
    if (request == Request::Insert && stored != 0)
        emit added(stored);
    if (!status && canBeTriedAgain(status) && !answer.completed()) {
        // The form the user left has told what it could not reach, and the list under it is no part of
        // that: it keeps the rows it shows and stays open, and its next read tells what still fails.
        table_->setFocus();
        procedure_.setLocalRequest(procedure_.originalRequest());
        procedure_.setLocalResponse(Response::Cancelled);
        return;
    }
    if (!status) {
        fail(status);
        return;
    }
    buildStops();
    showPage();
    table_->setFocus();
    procedure_.setLocalRequest(procedure_.originalRequest());
    procedure_.setLocalResponse(Response::Cancelled);
    procedure_.refresh();
}

// The page starts at the record the form wrote, found by a unique key of the file so that the very
// record is highlighted even where the sort's key repeats values.
Status BrowseList::locateWritten(const CallAnswer& answer, std::int64_t& stored)
{
    if (answer.record.has_value())
        decl_.file.load(answer.record);
    stored = 0;
    if (readByUniqueKey()) {
        stored = decl_.file.handle->currentRecord();
        if (view_.inRange()) {
            view_.toRecord(view_.position());
            return page_.locateFromView();
        }
    }
    const std::vector<FieldValue> written = bufferFields(*decl_.file.handle);
    view_.toBufferValues();
    const Status status = page_.locateFromView();
    if (status)
        highlightEqualRow(written);
    return status;
}

// A file without a unique key (the lines of a recipe) has no way to the very record written: of the
// rows shown from its key values on, the first that holds every one of its fields is taken for it, so
// that the line a detail-line form added last is the one highlighted.
void BrowseList::highlightEqualRow(const std::vector<FieldValue>& written)
{
    FileHandle& file = *decl_.file.handle;
    const auto& rows = page_.rows();
    for (int r = page_.current(); r >= 0 && r < static_cast<int>(rows.size()); ++r) {
        if (!file.get(rows[static_cast<std::size_t>(r)].position))
            return;
        if (bufferFields(file) == written) {
            page_.setCurrent(r);
            return;
        }
    }
}

bool BrowseList::readByUniqueKey()
{
    FileHandle& file = *decl_.file.handle;
    const auto& keys = file.decl().keys;
    for (std::size_t key = 0; key < keys.size(); ++key)
        if (keys[key].unique() && file.get(static_cast<int>(key)).isOk())
            return true;
    return false;
}

bool BrowseList::showRecord(const std::any& record)
{
    if (failed_ || sort_ == 0)
        return false;
    const ReadsTogether together(filesRead_);
    if (!decl_.file.load(record) || !readByUniqueKey() || !view_.inRange()) {
        loadHighlighted();
        return false;
    }
    view_.toRecord(view_.position());
    if (const Status status = page_.locateFromView(); !status) {
        fail(status);
        return false;
    }
    newSelection();
    return true;
}

void BrowseList::fail(const Status& status)
{
    if (failed_)
        return;
    failed_ = true;
    STANDARDWARNING(35, decl_.file.handle->name(), {}, status);
    QMetaObject::invokeMethod(
        &procedure_,
        [window = QPointer<Procedure>(&procedure_)] {
            if (window)
                window->procedureReturn();
        },
        Qt::QueuedConnection);
}

} // namespace vlm
