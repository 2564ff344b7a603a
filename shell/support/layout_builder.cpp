#include "shell/support/layout_builder.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "dictionary/picture.h"
#include "shell/support/sized_controls.h"

#include <stdexcept>

namespace vlm {

namespace {

// Where the next control goes in a container: the rows of prompts and entries, the row of buttons, or
// a row of its own.
class Rows {
public:
    explicit Rows(QVBoxLayout* column)
        : column_(column)
    {
    }

    void holdPrompt(QLabel* prompt)
    {
        flushPrompt();
        prompt_ = prompt;
    }

    void addField(QWidget* field, const ControlDecl& decl)
    {
        buttons_ = nullptr;
        // A lookup's code and the name read for it stand beside its "..." button.
        // An entry with a prompt of its own starts its own row, even after a lookup.
        if (cell_ && lookup_ && !prompt_ && decl.kind == ControlKind::Entry) {
            cell_->insertWidget(cell_->count() - 1, field);
            if (cellPrompt_ && !decl.readOnly)
                cellPrompt_->setBuddy(field);
            if (!decl.readOnly)
                pressedFromEntry(cellButton_, field);
            cellUse_ = decl.use;
            lookup_ = !decl.readOnly;
            return;
        }
        if (!form_) {
            form_ = new QFormLayout;
            // Each field keeps the width its declaration asks for unless it is one that grows.
            form_->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
            column_->addLayout(form_);
        }
        QWidget* cell = field;
        cellUse_.clear();
        cell_ = nullptr;
        cellButton_ = nullptr;
        cellEntry_ = nullptr;
        lookup_ = false;
        cellPrompt_ = prompt_;
        if (decl.kind == ControlKind::Entry) {
            cell = newCell(field);
            cellUse_ = decl.use;
            if (!decl.readOnly)
                cellEntry_ = field;
        } else if (decl.kind == ControlKind::Combo || decl.kind == ControlKind::Spin) {
            cell = newCell(field); // a choice that a lookup's "..." and code follow on its row
        }
        if (prompt_) {
            prompt_->setBuddy(field);
            form_->addRow(prompt_, cell);
            prompt_ = nullptr;
        } else {
            form_->addRow(cell);
        }
    }

    // A calendar button sits beside the date entry it fills when it follows it.
    // One that follows a prompt starts the row its entry then joins.
    void addCalendar(QWidget* button, const std::string& use)
    {
        if (cell_ && cellUse_ == use) {
            cell_->insertWidget(cell_->count() - 1, button);
            pressedFromEntry(button, cellEntry_);
            return;
        }
        if (prompt_) {
            startRowWith(button);
            return;
        }
        addButton(button);
    }

    void addButton(QWidget* button)
    {
        if (startsLookup(button))
            return;
        flushPrompt();
        endFields();
        if (!buttons_) {
            buttons_ = new QHBoxLayout;
            buttons_->addStretch();
            column_->addLayout(buttons_);
        }
        buttons_->addWidget(button);
    }

    void addWide(QWidget* widget, int stretch)
    {
        flushPrompt();
        endFields();
        buttons_ = nullptr;
        column_->addWidget(widget, stretch);
    }

    // The row of buttons the controls end with, if they end with one: the window's own buttons.
    QHBoxLayout* finish()
    {
        flushPrompt();
        return buttons_;
    }

private:
    // A "..." button after a prompt or beside an entry belongs to the lookup on that row.
    bool startsLookup(QWidget* button)
    {
        const auto* push = qobject_cast<QPushButton*>(button);
        if (!push || push->text() != QStringLiteral("..."))
            return false;
        if (prompt_) {
            startRowWith(button);
            return true;
        }
        if (!cell_)
            return false;
        cell_->insertWidget(cell_->count() - 1, button);
        pressedFromEntry(button, cellEntry_);
        cellButton_ = button;
        lookup_ = true;
        return true;
    }

    // A button between a prompt and its entry opens the prompt's row; the entry then joins it.
    void startRowWith(QWidget* button)
    {
        if (!form_) {
            form_ = new QFormLayout;
            form_->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
            column_->addLayout(form_);
        }
        buttons_ = nullptr;
        form_->addRow(prompt_, newCell(button));
        cellPrompt_ = prompt_;
        prompt_ = nullptr;
        cellUse_.clear();
        cellEntry_ = nullptr;
        cellButton_ = button;
        lookup_ = true;
    }

    // The Tab key passes a row's buttons by: they are pressed with the mouse, or with F2 from the entry
    // they serve, so that Tab goes from one thing a clerk types to the next.
    static void pressedFromEntry(QWidget* button, QWidget* entry)
    {
        auto* pressed = qobject_cast<QAbstractButton*>(button);
        if (!pressed || !entry)
            return;
        auto* key = new QShortcut(QKeySequence(Qt::Key_F2), entry);
        key->setContext(Qt::WidgetShortcut);
        QObject::connect(key, &QShortcut::activated, pressed, [pressed] {
            if (pressed->isEnabled())
                pressed->click();
        });
    }

    QWidget* newCell(QWidget* first)
    {
        auto* cell = new QWidget;
        cell_ = new QHBoxLayout(cell);
        cell_->setContentsMargins(0, 0, 0, 0);
        cell_->addWidget(first);
        cell_->addStretch();
        return cell;
    }

    void flushPrompt()
    {
        if (!prompt_)
            return;
        QLabel* alone = prompt_;
        prompt_ = nullptr;
        addWide(alone, 0);
    }

    void endFields()
    {
        form_ = nullptr;
        cell_ = nullptr;
        cellButton_ = nullptr;
        cellEntry_ = nullptr;
        lookup_ = false;
        cellPrompt_ = nullptr;
        cellUse_.clear();
    }

    QVBoxLayout* column_;
    QFormLayout* form_ = nullptr;
    QHBoxLayout* buttons_ = nullptr;
    QHBoxLayout* cell_ = nullptr;
    QWidget* cellButton_ = nullptr; // the row's "..." lookup button
    QWidget* cellEntry_ = nullptr; // the row's entry that takes typing
    std::string cellUse_;
    bool lookup_ = false; // the row holds a lookup button, which its code and name join
    QLabel* cellPrompt_ = nullptr;
    QLabel* prompt_ = nullptr;
};

std::optional<Picture> pictureOf(const ControlDecl& decl)
{
    if (decl.picture.empty())
        return std::nullopt;
    auto picture = Picture::parse(decl.picture);
    if (!picture)
        throw std::invalid_argument("Imagen no válida en " + decl.use + ": " + picture.error());
    return *picture;
}

QWidget* makeEntry(const ControlDecl& decl)
{
    const auto picture = pictureOf(decl);
    auto* edit
        = new PictureEdit(picture ? picture->screenWidth() : 0, picture && picture->kind() == Picture::Kind::Text);
    edit->setReadOnly(decl.readOnly);
    if (decl.readOnly)
        edit->setFocusPolicy(Qt::ClickFocus); // a name shown beside a code is read, not typed into
    if (picture) {
        if (picture->kind() == Picture::Kind::Text)
            edit->holdCharacters(picture->width());
        if (picture->kind() == Picture::Kind::Number || picture->kind() == Picture::Kind::Pattern)
            edit->setAlignment(Qt::AlignRight);
    }
    return edit;
}

QWidget* makeList(const ControlDecl& decl)
{
    auto* view = new ListTable;
    auto* model = new QStandardItemModel(0, static_cast<int>(decl.columns.size()), view);
    for (std::size_t i = 0; i < decl.columns.size(); ++i)
        model->setHeaderData(static_cast<int>(i), Qt::Horizontal, decl.columns[i].header);
    view->setModel(model);
    if (decl.narrowFont)
        view->useNarrowFont();
    view->sizeColumns(decl.columns);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    return view;
}

QWidget* makeButton(const ControlDecl& decl)
{
    auto* button = new QPushButton(decl.text);
    button->setDefault(decl.role == ButtonRole::Default);
    if (decl.text == QStringLiteral("..."))
        button->setFocusPolicy(Qt::ClickFocus);
    if (!decl.icon.isEmpty())
        button->setIcon(QIcon(decl.icon));
    return button;
}

QWidget* makeCalendarButton()
{
    auto* button = new QToolButton;
    button->setText(QStringLiteral("..."));
    button->setToolTip(QStringLiteral("Calendario (F2)"));
    button->setFocusPolicy(Qt::ClickFocus);
    return button;
}

QWidget* makeCombo(const ControlDecl& decl)
{
    auto* box = new QComboBox;
    for (const QString& item : decl.items)
        box->addItem(item);
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return box;
}

QWidget* makeSpin(const ControlDecl& decl)
{
    auto* box = new QSpinBox;
    box->setRange(decl.low, decl.high);
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return box;
}

QWidget* makeRadio(const ControlDecl& decl)
{
    auto* button = new QRadioButton(decl.text);
    button->setProperty("onValue", QString::fromStdString(decl.onValue));
    return button;
}

QWidget* makeMemo(const ControlDecl& decl)
{
    auto* edit = new QPlainTextEdit;
    edit->setReadOnly(decl.readOnly);
    edit->setTabChangesFocus(true);
    return edit;
}

// A sheet is as tall as the tab shown, not as its tallest tab: a short tab's list and buttons then
// stand in the window's sight instead of at the foot of a page as tall as another tab's fields.
void takeTheShownTabsHeight(QTabWidget* tabs)
{
    const auto fitShown = [tabs] {
        for (int i = 0; i < tabs->count(); ++i) {
            QWidget* page = tabs->widget(i);
            QSizePolicy policy = page->sizePolicy();
            policy.setVerticalPolicy(i == tabs->currentIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored);
            page->setSizePolicy(policy);
        }
    };
    fitShown();
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, fitShown);
}

bool takesFocusByTab(const QWidget* widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) != 0;
}

} // namespace

WindowControls LayoutBuilder::build(const WindowLayout& layout, QWidget* window)
{
    WindowControls controls;
    LayoutBuilder builder(controls);
    window->setWindowTitle(layout.title);
    if (!layout.fontFamily.isEmpty())
        window->setFont(QFont(layout.fontFamily, layout.fontPoints > 0 ? layout.fontPoints : -1));
    if (!layout.icon.isEmpty())
        window->setWindowIcon(QIcon(layout.icon));
    // Only the fields scroll: the buttons the window ends with (OK and Cancelar, Salir and Ayuda) stay in
    // sight below them however small the window is.
    auto* pane = new QWidget;
    pane->setObjectName(QStringLiteral("fields"));
    auto* scroll = new WindowScroll(pane);
    scroll->setObjectName(QStringLiteral("scroll"));
    scroll->setFocusPolicy(Qt::NoFocus); // it follows the focus; the keys go to the controls in it
    auto* root = new QVBoxLayout(window);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(scroll, 1);
    if (QHBoxLayout* own = builder.fill(pane, layout.controls)) {
        auto* column = static_cast<QVBoxLayout*>(pane->layout());
        column->removeItem(own);
        const QMargins margins = column->contentsMargins();
        own->setContentsMargins(margins.left(), margins.top() / 2, margins.right(), margins.bottom());
        for (int i = 0; i < own->count(); ++i)
            if (QWidget* button = own->itemAt(i)->widget())
                button->setParent(window);
        root->addLayout(own);
    }
    builder.followDeclaredOrder();
    return controls;
}

QHBoxLayout* LayoutBuilder::fill(QWidget* container, const std::vector<ControlDecl>& decls)
{
    auto* column = new QVBoxLayout(container);
    Rows rows(column);
    for (const ControlDecl& decl : decls) {
        QWidget* widget = make(decl);
        switch (decl.kind) {
        case ControlKind::Prompt:
            rows.holdPrompt(static_cast<QLabel*>(widget));
            break;
        case ControlKind::Entry:
        case ControlKind::Check:
        case ControlKind::Radio:
        case ControlKind::Combo:
        case ControlKind::Spin:
            rows.addField(widget, decl);
            break;
        case ControlKind::CalendarButton:
            rows.addCalendar(widget, decl.use);
            break;
        case ControlKind::Button:
            rows.addButton(widget);
            break;
        case ControlKind::Memo:
        case ControlKind::List:
        case ControlKind::Sheet:
            rows.addWide(widget, 1);
            break;
        case ControlKind::StaticText:
        case ControlKind::Option:
        case ControlKind::Tab:
        case ControlKind::Group:
            rows.addWide(widget, 0);
            break;
        }
    }
    return rows.finish();
}

QWidget* LayoutBuilder::make(const ControlDecl& decl)
{
    QWidget* widget = nullptr;
    switch (decl.kind) {
    case ControlKind::Prompt:
    case ControlKind::StaticText:
        widget = new QLabel(decl.text);
        break;
    case ControlKind::Entry:
        widget = makeEntry(decl);
        break;
    case ControlKind::Memo:
        widget = makeMemo(decl);
        break;
    case ControlKind::Check:
        widget = new QCheckBox(decl.text);
        break;
    case ControlKind::Radio:
        widget = makeRadio(decl);
        break;
    case ControlKind::Combo:
        widget = makeCombo(decl);
        break;
    case ControlKind::Spin:
        widget = makeSpin(decl);
        break;
    case ControlKind::List:
        widget = makeList(decl);
        break;
    case ControlKind::Button:
        widget = makeButton(decl);
        break;
    case ControlKind::CalendarButton:
        widget = makeCalendarButton();
        break;
    case ControlKind::Sheet:
        return makeSheet(decl);
    case ControlKind::Option:
    case ControlKind::Tab:
    case ControlKind::Group:
        return makeBox(decl);
    }
    if (!decl.tip.isEmpty())
        widget->setToolTip(decl.tip);
    if (!decl.use.empty())
        widget->setObjectName(QString::fromStdString(decl.use));
    controls_.add(&decl, widget);
    return widget;
}

// A sheet's tabs are numbered after it, each followed by its own controls.
QWidget* LayoutBuilder::makeSheet(const ControlDecl& decl)
{
    auto* tabs = new QTabWidget;
    controls_.add(&decl, tabs);
    for (const ControlDecl& tabDecl : decl.children) {
        auto* page = new QWidget;
        controls_.add(&tabDecl, page);
        tabs->addTab(page, tabDecl.text);
        if (!tabDecl.tip.isEmpty())
            tabs->setTabToolTip(tabs->count() - 1, tabDecl.tip);
        fill(page, tabDecl.children);
    }
    takeTheShownTabsHeight(tabs);
    if (tabs->count() == 1) { // a lone tab is a heading; the Tab key has nothing to choose there
        tabs->setFocusPolicy(Qt::ClickFocus);
        tabs->tabBar()->setFocusPolicy(Qt::ClickFocus);
    }
    return tabs;
}

QWidget* LayoutBuilder::makeBox(const ControlDecl& decl)
{
    auto* box = new QGroupBox(decl.text);
    if (!decl.tip.isEmpty())
        box->setToolTip(decl.tip);
    if (!decl.use.empty())
        box->setObjectName(QString::fromStdString(decl.use));
    controls_.add(&decl, box);
    fill(box, decl.children);
    return box;
}

void LayoutBuilder::followDeclaredOrder() const
{
    QWidget* previous = nullptr;
    for (int number = 1; number <= controls_.count(); ++number) {
        QWidget* widget = controls_.widget(number);
        if (!takesFocusByTab(widget))
            continue;
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

} // namespace vlm
