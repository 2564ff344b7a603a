#include "shell/app/main_frame.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QShortcut>
#include <QStatusBar>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>

#include "dictionary/engine/host_path.h"
#include "dictionary/globals.h"
#include "dictionary/settings.h"
#include "shell/access/access_library.h"
#include "shell/access/right_list.h"
#include "shell/access/windows/access_dialogs.h"
#include "shell/access/windows/access_messenger.h"
#include "shell/app/frame_clock.h"
#include "shell/app/menu_builder.h"
#include "shell/app/start_up.h"
#include "shell/app/window_keys_first.h"
#include "shell/support/frame_toolbar.h"
#include "shell/support/help_request.h"
#include "shell/support/procedure_call.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/program_closing.h"
#include "shell/support/program_end.h"
#include "shell/support/standard_warning.h"

#include <algorithm>

namespace vlm {

namespace {

QString text(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

constexpr const char* BackgroundPicture = "C:\\Corvanth\\Velmor\\Imagenes\\Almacen.jpg";

} // namespace

MainFrame::MainFrame(QWidget* parent)
    : MainFrame(ProcedureRegistry::instance(), parent)
{
}

MainFrame::MainFrame(const ProcedureRegistry& procedures, QWidget* parent)
    : QMainWindow(parent)
    , procedures_(procedures)
    , workspace_(new QMdiArea(this))
{
    setWindowTitle(QStringLiteral("Control de Almacén"));
    setCentralWidget(workspace_);
    resize(1024, 700);
    showBackground();
    buildMenus();
    new WindowKeysFirst(this, workspace_);
    toolbar_ = new FrameToolbar(this);
    addToolBar(toolbar_);
    buildStatusBar();
    auto* registerKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F8), this);
    registerKey->setContext(Qt::WindowShortcut);
    connect(registerKey, &QShortcut::activated, this, &MainFrame::registerRightList);
    // The configuration window loads the company anew as it closes: the title names it at once.
    connect(workspace_, &QMdiArea::subWindowActivated, this, &MainFrame::showTitle);
    // Until somebody signs on the mask is empty: only what needs no right shows.
    governed_.apply(mask_);
}

MainFrame::~MainFrame() = default;

void MainFrame::buildMenus()
{
    MenuBuilder builder([this](const MenuEntry& item) { choose(item); });
    governed_ = builder.build(menuBar(), mainMenu());
}

// Zone 1 is the status bar's own message (the status text of the highlighted item); the date and the
// time keep their zones at the right.
void MainFrame::buildStatusBar()
{
    auto* date = new QLabel(this);
    date->setObjectName(QStringLiteral("date"));
    auto* time = new QLabel(this);
    time->setObjectName(QStringLiteral("time"));
    statusBar()->addPermanentWidget(date);
    statusBar()->addPermanentWidget(time);
    clock_ = new FrameClock(date, time, this);
    clock_->write();
}

void MainFrame::showBackground()
{
    const QPixmap picture(text(hostPath(setting("background_picture", BackgroundPicture)).string()));
    if (!picture.isNull())
        workspace_->setBackground(picture);
}

void MainFrame::signOn(Long handle)
{
    handle_ = handle;
    readRights();
    showTitle();
}

// The menu rights count only beside "Access": a user whose access to the program was taken away while
// signed on, or who took over the frame without it, is shown no governed menu whatever else he holds.
void MainFrame::readRights()
{
    mask_ = ds_Allowed(handle_, 0, MainRightName);
    governed_.apply((mask_ & RightList::Access) != 0 ? mask_ : 0);
}

void MainFrame::showTitle()
{
    if (handle_ == 0)
        return; // nobody signed on yet
    // A fresh installation has no company name yet: the title then goes on from the dash to the user,
    // without a gap where the name would stand.
    const QString company = text(clip(Gd_CFG_Empresa.view()));
    setWindowTitle(QStringLiteral("Control de Almacén - ")
        + (company.isEmpty() ? QString() : company + QLatin1Char(' ')) + QStringLiteral("Usuario : ")
        + text(ds_CurrentName(handle_)).toUpper());
}

void MainFrame::registerRightList()
{
    ds_SetAccess(handle_, MainRightName, MainRightList);
}

void MainFrame::choose(const MenuEntry& item)
{
    switch (item.action) {
    case MenuAction::Start:
        start(item.procedure);
        break;
    case MenuAction::Call:
        call(item.procedure);
        break;
    case MenuAction::PrinterSetUp:
        setUpPrinter();
        break;
    case MenuAction::Exit:
        close();
        break;
    case MenuAction::ListUsers:
        ds_operatorbrowse(handle_);
        readRights();
        break;
    case MenuAction::ChangePassword:
        ds_changepassword(handle_);
        break;
    case MenuAction::ChangeUser:
        changeUser();
        break;
    case MenuAction::LockScreen:
        // Whoever ran out of tries at a locked screen gets nothing of it: the program ends at once, as a
        // sign-on refused three times does, asking no open window to save what it holds.
        if (!ds_LockScreen(handle_)) {
            endProgram("Se agotaron los intentos de desbloquear el sistema: Velmor se cierra.");
            return;
        }
        readRights();
        showTitle(); // a supervisor may have unlocked it for a user removed meanwhile
        break;
    }
}

// A procedure nobody registered yet is named to the user and nothing else happens; one that refuses
// to open (no right, a file it cannot open) has said why itself.
void MainFrame::start(const std::string& procedure)
{
    if (!procedures_.contains(procedure)) {
        STANDARDWARNING(6, procedure);
        return;
    }
    procedures_.start(procedure, this);
}

void MainFrame::call(const std::string& procedure)
{
    callProcedure(procedures_, procedure, {}, this);
}

void MainFrame::setUpPrinter()
{
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer_.get(), this);
    dialog.setWindowTitle(QStringLiteral("Configuracion de la Impresora"));
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    dialog.exec();
}

void MainFrame::changeUser()
{
    ds_ChangeLoginEx(handle_, 0, 0, 0, 0, "", "");
    readRights();
    if ((mask_ & RightList::Access) == 0) {
        accessMessenger().inform(this, QStringLiteral("Acceso restringido"),
            QString::fromStdString(programRefusalText(ds_CurrentLogin(handle_))));
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
    showTitle();
}

// The frame coming back to the front, after a dialog of the access layer for instance, may find the
// user's rights changed.
bool MainFrame::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        readRights();
        showTitle();
    }
    return QMainWindow::event(event);
}

// The windows started from the menu close with the frame: the child windows in the workspace and
// the dialog windows it owns. One that will not close yet (its own closing step keeps it open) keeps
// the frame open too, so that closing the program never throws away a window's work.
bool MainFrame::closeOwnWindows()
{
    const ProgramClosing closing;
    workspace_->closeAllSubWindows();
    const QList<QWidget*> owned = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* window : owned)
        if (window->isWindow() && window->isVisible())
            window->close();
    const QList<QMdiSubWindow*> children = workspace_->subWindowList();
    const bool childOpen = std::ranges::any_of(children, [](const QMdiSubWindow* child) { return child->isVisible(); });
    const bool windowOpen = std::ranges::any_of(findChildren<QWidget*>(Qt::FindDirectChildrenOnly),
        [](const QWidget* window) { return window->isWindow() && window->isVisible(); });
    return !childOpen && !windowOpen;
}

// F1 where no window of the program has the focus; a window answers it itself.
void MainFrame::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        askForHelp(this);
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void MainFrame::closeEvent(QCloseEvent* event)
{
    if (!closeOwnWindows()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

} // namespace vlm
