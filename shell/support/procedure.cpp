#include "shell/support/procedure.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include "shell/support/calendar_popup.h"
#include "shell/support/check_open.h"
#include "shell/support/form_positions.h"
#include "shell/support/frame_toolbar.h"
#include "shell/support/help_request.h"
#include "shell/support/layout_builder.h"
#include "shell/support/procedure_call.h"
#include "shell/support/right_naming.h"
#include "shell/support/rights_service.h"

#include <algorithm>

namespace vlm {

namespace {

QMdiArea* workspaceOf(QWidget* owner)
{
    if (!owner)
        return nullptr;
    if (auto* area = qobject_cast<QMdiArea*>(owner))
        return area;
    QWidget* top = owner->window();
    if (auto* main = qobject_cast<QMainWindow*>(top))
        if (auto* area = qobject_cast<QMdiArea*>(main->centralWidget()))
            return area;
    return top->findChild<QMdiArea*>();
}

bool labelBefore(const FileHandle* a, const FileHandle* b)
{
    const QString left = QString::fromUtf8(a->decl().label.data(), static_cast<qsizetype>(a->decl().label.size()));
    const QString right = QString::fromUtf8(b->decl().label.data(), static_cast<qsizetype>(b->decl().label.size()));
    return left.compare(right, Qt::CaseInsensitive) < 0;
}

// Every window's "Ayuda" opens the program's help, whatever else the window does with it.
bool isHelpButton(const ControlDecl& decl)
{
    return QString(decl.text).remove(QLatin1Char('&')) == QLatin1String("Ayuda");
}

} // namespace

Procedure::Procedure(std::string name, WindowLayout layout, QWidget* parent)
    : QWidget(parent)
    , name_(std::move(name))
    , layout_(std::move(layout))
    , controls_(LayoutBuilder::build(layout_, this))
{
    for (int number = 1; number <= controls_.count(); ++number) {
        const ControlDecl& decl = controls_.decl(number);
        if (!decl.right.empty())
            guard(number, decl.right);
        if (!decl.key.isEmpty())
            routeKey(number, decl.key);
        if (decl.kind == ControlKind::Button && decl.role == ButtonRole::Cancel && !cancelButton_)
            cancelButton_ = number;
        if (decl.kind == ControlKind::Button && decl.role == ButtonRole::Default && !defaultButton_)
            defaultButton_ = number;
        if (decl.kind == ControlKind::CalendarButton)
            connect(control<QAbstractButton>(number), &QAbstractButton::clicked, this,
                [this, number] { openCalendar(number); });
        if (decl.kind == ControlKind::Button && isHelpButton(decl))
            connect(control<QAbstractButton>(number), &QAbstractButton::clicked, this, [this] { askForHelp(this); });
    }
    addRefusalNote();
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] { escapePressed(); });
}

// Escape presses the window's Cancel button; a window without one (a list, a query with SALIR) closes
// as its close box closes it. Either way nothing typed is judged on the way out (finish).
void Procedure::escapePressed()
{
    if (cancelButton_)
        press(cancelButton_);
    else if (windowOpened_)
        procedureReturn();
}

// A refused entry says why right under it (above it when it is the last row), where the eye is, and the
// pane scrolls to show both; the note goes when the entry takes a value.
void Procedure::addRefusalNote()
{
    scroll_ = findChild<QScrollArea*>(QStringLiteral("scroll"), Qt::FindDirectChildrenOnly);
    refusalNote_ = new QLabel(scroll_ ? scroll_->widget() : this);
    refusalNote_->setObjectName(QStringLiteral("refusal"));
    refusalNote_->setWordWrap(true);
    refusalNote_->setAutoFillBackground(true);
    refusalNote_->setFrameShape(QFrame::Box);
    refusalNote_->setMargin(2);
    QPalette warning = refusalNote_->palette();
    warning.setColor(QPalette::WindowText, QColor(0xA0, 0x00, 0x00));
    warning.setColor(QPalette::Window, QColor(0xFF, 0xF4, 0xF0));
    refusalNote_->setPalette(warning);
    refusalNote_->hide();
    refusalNote_->parentWidget()->installEventFilter(this);
    connect(&bindings_, &FieldBindings::rejected, this, &Procedure::showRefusal);
    connect(&bindings_, &FieldBindings::accepted, this, &Procedure::clearRefusal);
}

void Procedure::showRefusal(int number, const QString& reason)
{
    refusedControl_ = number;
    const QString label = entryLabel(number);
    refusalNote_->setText(label.isEmpty() ? reason : label + QStringLiteral(": ") + reason);
    placeRefusalNote();
}

void Procedure::clearRefusal(int number)
{
    if (number != refusedControl_)
        return;
    refusedControl_ = 0;
    refusalNote_->hide();
    refusalNote_->clear();
}

void Procedure::placeRefusalNote()
{
    QWidget* pane = refusalNote_->parentWidget();
    QWidget* entry = control(refusedControl_);
    if (!entry || !pane->isAncestorOf(entry))
        return;
    const QRect at(entry->mapTo(pane, QPoint(0, 0)), entry->size());
    const int width = std::clamp(std::max(at.width(), 320), 1, std::max(pane->width() - 4, 1));
    const int height = refusalNote_->heightForWidth(width);
    const int x = std::clamp(at.left(), 0, std::max(pane->width() - width, 0));
    int y = at.bottom() + 2;
    if (y + height > pane->height())
        y = std::max(at.top() - height - 2, 0);
    refusalNote_->setGeometry(x, y, width, height);
    refusalNote_->raise();
    refusalNote_->show();
    if (scroll_) {
        const QRect both = refusalNote_->geometry().united(at);
        scroll_->ensureVisible(both.center().x(), both.center().y(), both.width() / 2 + 2, both.height() / 2 + 2);
    }
}

QString Procedure::refusalShown() const
{
    return refusalNote_ && !refusalNote_->isHidden() ? refusalNote_->text() : QString();
}

// What the user reads beside an entry: the prompt before it (buttons may stand between), else its tip,
// else the field's name.
QString Procedure::entryLabel(int number) const
{
    for (int before = number - 1; before >= 1; --before) {
        const ControlDecl& decl = controls_.decl(before);
        if (decl.kind == ControlKind::Prompt) {
            QString text = decl.text;
            text.remove(QLatin1Char('&'));
            text = text.trimmed();
            while (text.endsWith(QLatin1Char(':')))
                text = text.chopped(1).trimmed();
            if (!text.isEmpty())
                return text;
            break;
        }
        if (decl.kind != ControlKind::Button && decl.kind != ControlKind::CalendarButton)
            break;
    }
    const ControlDecl& decl = controls_.decl(number);
    if (!decl.tip.isEmpty())
        return decl.tip;
    const auto colon = decl.use.find(':');
    return QString::fromStdString(colon == std::string::npos ? decl.use : decl.use.substr(colon + 1));
}

Procedure::~Procedure() = default;

void Procedure::setRights(std::string rightName, std::string_view rightList)
{
    rights_ = ProcedureRights(std::move(rightName), rightList);
}

void Procedure::guard(int number, std::string right)
{
    guarded_.guard(control(number), std::move(right));
}

void Procedure::routeKey(int number, const QKeySequence& key, int alertedOn)
{
    QWidget* where = alertedOn ? control(alertedOn) : this;
    auto* shortcut = new QShortcut(key, where);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, number] { press(number); });
}

QAction* Procedure::menuRoute(const QString& text, int named)
{
    const int number = controls_.number(named);
    auto* action = new QAction(text, this);
    connect(action, &QAction::triggered, this, [this, number] { press(number); });
    if (const std::string right = guarded_.rightOf(control(number)); !right.empty())
        guarded_.guard(action, right);
    menuRoutes_[number].emplace_back(action);
    if (QWidget* widget = control(number))
        action->setEnabled(widget->isEnabled());
    return action;
}

void Procedure::setControlEnabled(int named, bool enabled)
{
    const int number = controls_.number(named);
    QWidget* widget = controls_.widget(number);
    if (!widget)
        return;
    if (guarded_.isGuarded(widget)) {
        guarded_.setWanted(widget, enabled);
        for (const auto& action : menuRoutes_[number])
            guarded_.setWanted(action, enabled);
        guarded_.apply(rights_);
        return;
    }
    widget->setEnabled(enabled);
    for (const auto& action : menuRoutes_[number])
        if (action)
            action->setEnabled(enabled);
}

bool Procedure::press(int number)
{
    auto* button = control<QAbstractButton>(number);
    if (!button || !button->isEnabled() || !guarded_.allows(button, rights_))
        return false;
    button->click();
    return true;
}

bool Procedure::begin(const CallRequest& request, Mode mode, QWidget* owner)
{
    request_ = request;
    originalRequest_ = request.request;
    localRequest_ = request.request;
    localResponse_ = Response::Cancelled;
    forceRefresh_ = false;
    setUp();
    if (!admitsRequest()) {
        finish();
        return false;
    }
    if (rights_.asks() && !(rights_.read() & ProcedureRights::Access)) {
        rightsService().accessMessage(
            owner, missingRightText(rights_.rightName(), "Access", windowTitle().toStdString()));
        finish();
        return false;
    }
    if (!openFiles() || !prepareRecords()) {
        finish();
        return false;
    }
    bindings_.attach(controls_);
    openWindow(mode, owner);
    if (rights_.asks()) {
        auto* registerRights = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F8), this);
        registerRights->setContext(Qt::WidgetWithChildrenShortcut);
        connect(registerRights, &QShortcut::activated, this, [this] { rights_.registerList(); });
    }
    applyRights();
    initializeOnce();
    focusFirstControl();
    return !returned_;
}

// Each window has a handle of its own (its own record and position), so each opens the file; the
// counters say how many procedures hold it, and the file is closed when the last one lets go.
bool Procedure::openFiles()
{
    std::ranges::stable_sort(files_, labelBefore);
    for (FileHandle* file : files_) {
        if (!CHECKOPEN(*file, 1)) {
            releaseFiles();
            return false;
        }
        uses_.push_back(std::make_unique<FileUse>(file->decl()));
    }
    return true;
}

void Procedure::releaseFiles()
{
    for (std::size_t i = 0; i < files_.size(); ++i)
        files_[i]->close();
    uses_.clear();
}

void Procedure::openWindow(Mode mode, QWidget* owner)
{
    host_ = makeHost(mode, owner);
    host_->installEventFilter(this);
    const bool placed = placeWindow(owner);
    host_->show();
    windowOpened_ = true;
    if (keepsOpeningSizeAsMinimum())
        host_->setMinimumSize(host_->size());
    if (!placed)
        FormPositions::instance().remember(name_, host_->pos());
}

// The controls scroll inside the window when it is smaller than they need (LayoutBuilder), so a window
// never has to be larger than the place it opens in.
QWidget* Procedure::makeHost(Mode mode, QWidget* owner)
{
    if (mode == Mode::Started && layout_.kind == WindowKind::Child)
        if (QMdiArea* area = workspaceOf(owner)) {
            QMdiSubWindow* child = area->addSubWindow(this);
            child->setAttribute(Qt::WA_DeleteOnClose);
            connect(
                child, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
                    if (!(before & Qt::WindowActive) && (now & Qt::WindowActive))
                        windowActivated();
                });
            child->resize(child->sizeHint().boundedTo(area->viewport()->size()));
            return child;
        }

    const bool dialog = mode == Mode::Called || layout_.kind == WindowKind::Dialog;
    auto* host = new QWidget(owner ? owner->window() : nullptr, dialog ? Qt::Dialog : Qt::Window);
    auto* column = new QVBoxLayout(host);
    column->setContentsMargins(0, 0, 0, 0);
    // A called window shuts the frame out while it is open, its toolbar too: it carries one of its own.
    if (mode == Mode::Called && FrameToolbar::offeredInDialogs()) {
        column->setSpacing(0);
        column->addWidget(new FrameToolbar(host));
    }
    column->addWidget(this);
    host->setWindowTitle(windowTitle());
    host->setWindowIcon(windowIcon());
    connect(this, &QWidget::windowTitleChanged, host, &QWidget::setWindowTitle);
    if (mode == Mode::Called) {
        host->setWindowModality(Qt::ApplicationModal);
    } else {
        host->setAttribute(Qt::WA_DeleteOnClose);
    }
    host->resize(host->sizeHint().boundedTo(roomFor(owner)));
    return host;
}

// A form called from a window of the frame opens no larger than the frame's workspace; one without a
// frame no larger than the screen.
QSize Procedure::roomFor(QWidget* owner) const
{
    if (QMdiArea* area = workspaceOf(owner))
        return area->viewport()->size();
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableSize() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

// A form that keeps its place opens where it was last left; other dialogs open over their caller.
bool Procedure::placeWindow(QWidget* owner)
{
    if (const auto kept = FormPositions::instance().position(name_)) {
        host_->move(*kept);
        return true;
    }
    if (host_->isWindow() && owner)
        host_->move(owner->window()->frameGeometry().center() - host_->rect().center());
    return false;
}

void Procedure::applyRights()
{
    guarded_.apply(rights_);
}

void Procedure::windowActivated()
{
    if (!windowOpened_ || returned_)
        return;
    rights_.read();
    applyRights();
    forceRefresh_ = true;
    if (windowInitialized_)
        refresh();
    else
        initializeOnce();
}

void Procedure::initializeOnce()
{
    if (windowInitialized_)
        return;
    windowInitialized_ = true;
    initializeWindow();
    forceRefresh_ = false;
}

void Procedure::focusFirstControl()
{
    const int named = firstFocus();
    const int first = named ? named : firstEntry();
    if (first) {
        focusControl(first);
        return;
    }
    // A window with nothing to type or press (the about box) holds the focus itself, so that its keys
    // (Escape) reach it rather than the frame around it.
    setFocusPolicy(Qt::ClickFocus);
    setFocus();
}

namespace {

bool takesInput(ControlKind kind)
{
    return kind == ControlKind::Entry || kind == ControlKind::Memo || kind == ControlKind::Check
        || kind == ControlKind::Option || kind == ControlKind::Combo || kind == ControlKind::Spin;
}

bool reachableByTab(const QWidget* widget)
{
    return widget && (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && !widget->isHidden();
}

} // namespace

// The first thing typed goes where the user expects it: into the first entry that takes it, not the
// tab bar of a sheet, a list or a button. A window without such an entry starts on its first control the
// Tab key reaches.
int Procedure::firstEntry() const
{
    int firstByTab = 0;
    for (int number = 1; number <= controlCount(); ++number) {
        const ControlDecl& decl = controls_.decl(number);
        QWidget* widget = control(number);
        const bool shown = widget && widget->isEnabled() && widget->isVisibleTo(this);
        if (shown && takesInput(decl.kind) && !decl.readOnly)
            return number;
        if (!firstByTab && shown && decl.kind != ControlKind::Sheet && reachableByTab(widget))
            firstByTab = number;
    }
    return firstByTab;
}

// A group of radios takes the focus on the radio chosen, or its first.
void Procedure::focusControl(int number)
{
    QWidget* widget = control(number);
    if (!widget)
        return;
    if (controls_.decl(number).kind == ControlKind::Option) {
        const QList<QAbstractButton*> radios = widget->findChildren<QAbstractButton*>();
        const auto chosen = std::ranges::find_if(radios, [](const QAbstractButton* r) { return r->isChecked(); });
        if (chosen != radios.end())
            widget = *chosen;
        else if (!radios.isEmpty())
            widget = radios.front();
    }
    widget->setFocus();
}

void Procedure::refresh()
{
    refreshWindow();
    forceRefresh_ = false;
}

// The calendar opens on today, whatever the entry holds, as it always has for the firm's people; a day
// clicked goes into the entry, and closing the calendar without a click leaves the entry as it was.
void Procedure::openCalendar(int number)
{
    syncWindow();
    const std::string& use = controls_.decl(number).use;
    CalendarPopup* popup = CalendarPopup::open(control(number), today());
    connect(popup, &CalendarPopup::chosen, this,
        [this, use](StdDate date) { bindings_.setValue(use, FieldValue { std::int64_t { date } }); });
}

void Procedure::complete(std::any record)
{
    localResponse_ = Response::Completed;
    chosen_ = std::move(record);
}

CallAnswer Procedure::call(std::string_view procedure, CallRequest request)
{
    const bool pick = request.request == Request::Select;
    if (pick && bindings_.leavingBack())
        return {}; // going back past a code opens no pick list
    syncWindow();
    CallAnswer answer = callProcedure(procedure, request, this);
    if (pick)
        forceRefresh_ = true;
    localRequest_ = originalRequest_;
    refresh();
    return answer;
}

void Procedure::procedureReturn()
{
    if (host_ && windowOpened_)
        host_->close();
    else
        finish();
}

void Procedure::abandon()
{
    localResponse_ = Response::Cancelled;
    finish();
}

bool Procedure::mayClose()
{
    return returned_ || closingWindow();
}

void Procedure::finish()
{
    if (returned_)
        return;
    returned_ = true;
    // The focus leaves the entries as the window goes: closing never judges them, and their lookups
    // would read files released here.
    bindings_.stop();
    releaseFiles();
    windowOpened_ = false;
    answer_.response = localResponse_;
    answer_.record = localResponse_ == Response::Completed ? chosen_ : std::any {};
    emit returned();
}

// The frame coming back to the front activates only the child window that was active in it.
bool Procedure::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        auto* child = qobject_cast<QMdiSubWindow*>(host_.data());
        if (!child || !child->mdiArea() || child->mdiArea()->activeSubWindow() == child)
            windowActivated();
    }
    return QWidget::event(event);
}

bool Procedure::eventFilter(QObject* watched, QEvent* event)
{
    if (refusalNote_ && watched == refusalNote_->parentWidget() && event->type() == QEvent::Resize
        && !refusalNote_->isHidden())
        placeRefusalNote();
    if (watched != host_ || !windowOpened_)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::Move)
        FormPositions::instance().remember(name_, host_->pos());
    if (event->type() == QEvent::Close) {
        if (!mayClose()) {
            event->ignore();
            return true;
        }
        finish();
    }
    return QWidget::eventFilter(watched, event);
}

// Enter presses the button that has the focus, or else the window's default button (a form's OK, a
// process window's PROCESAR), as it does in a dialog; an entry passes Enter on, while a memo keeps it for
// a new line and a list for its own use.
void Procedure::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        askForHelp(this);
        event->accept();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!enter || !plain)
        return QWidget::keyPressEvent(event);
    if (auto* focused = qobject_cast<QPushButton*>(focusWidget()); focused && isAncestorOf(focused))
        focused->click();
    else if (QWidget* button = control(defaultButton_); button && button->isVisibleTo(this)) {
        if (enterCompletes())
            press(defaultButton_);
    } else
        return QWidget::keyPressEvent(event);
    event->accept();
}

void Procedure::closeEvent(QCloseEvent* event)
{
    if (!mayClose()) {
        event->ignore();
        return;
    }
    finish();
    event->accept();
}

} // namespace vlm
