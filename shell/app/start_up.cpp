#include "shell/app/start_up.h"

#include <QApplication>
#include <QEventLoop>

#include "dictionary/configuration.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/globals.h"
#include "dictionary/settings.h"
#include "dictionary/store_format.h"
#include "dictionary/support_log.h"
#include "shell/access/access_library.h"
#include "shell/access/right_list.h"
#include "shell/access/windows/access_dialogs.h"
#include "shell/access/windows/access_messenger.h"
#include "shell/access/windows/access_rights_service.h"
#include "shell/app/desktop_platform.h"
#include "shell/app/help_file.h"
#include "shell/app/installation.h"
#include "shell/app/main_frame.h"
#include "shell/app/main_rights.h"
#include "shell/app/program_icon.h"
#include "shell/support/frame_toolbar.h"
#include "shell/support/idle_reads.h"
#include "shell/support/procedure_registry.h"
#include "warehouse/documents/line_dates.h"

namespace vlm {

namespace {

// Full-window dragging is off while the program runs and goes back to what it was when the program
// ends, however it ends.
class DragSettingKept {
public:
    explicit DragSettingKept(DesktopPlatform& desktop)
        : desktop_(desktop)
        , wasOn_(desktop.dragFullWindows())
    {
        if (wasOn_)
            desktop_.setDragFullWindows(false);
    }
    ~DragSettingKept()
    {
        if (wasOn_)
            desktop_.setDragFullWindows(true);
    }
    DragSettingKept(const DragSettingKept&) = delete;
    DragSettingKept& operator=(const DragSettingKept&) = delete;

private:
    DesktopPlatform& desktop_;
    bool wasOn_;
};

// The sign-off, sent on every way out of the frame procedure (with handle 0 after a refused sign-on).
class SignOff {
public:
    explicit SignOff(Long handle)
        : handle_(handle)
    {
    }
    ~SignOff() { ds_Logout(handle_); }
    SignOff(const SignOff&) = delete;
    SignOff& operator=(const SignOff&) = delete;

private:
    Long handle_;
};

// The called windows carry the toolbar while the frame runs.
class DialogToolbars {
public:
    DialogToolbars() { FrameToolbar::offerInDialogs(true); }
    ~DialogToolbars() { FrameToolbar::offerInDialogs(false); }
    DialogToolbars(const DialogToolbars&) = delete;
    DialogToolbars& operator=(const DialogToolbars&) = delete;
};

// The windows ask for their rights through the service while the user is signed on.
class RightsInForce {
public:
    explicit RightsInForce(RightsService& service) { installRightsService(&service); }
    ~RightsInForce() { installRightsService(nullptr); }
    RightsInForce(const RightsInForce&) = delete;
    RightsInForce& operator=(const RightsInForce&) = delete;
};

QString text(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

void cannotStart(const QString& why)
{
    accessMessenger().inform(nullptr, text(clip(AppNameDesc.view())), why);
}

// The firm's data taken to this version's format, and a store with no movement line yet marked as
// dated from its first day. Refused when a later version's station has taken them: this one would
// write movements without keeping what that one keeps. What only could not be written now (the data
// busy at another station) waits for the next start.
Status takeFirmData()
{
    if (Status format = takeStoreFormat(); !format) {
        if (format.code == ErrorCode::LayoutMismatch)
            return format;
        noteForSupport("formato de los datos: " + format.message);
    }
    if (Status dated = warehouse::markNewStoreDated(); !dated)
        noteForSupport("fechas de las lineas: " + dated.message);
    return Status::ok();
}

// What cannot start the program is told in one sentence of its own; the folder is this machine's and
// goes to support.
Status notStarting(Status s, const std::string& folder)
{
    noteForSupport("carpeta de instalación " + folder + ": " + s.message);
    return s;
}

// A store that could not be read is told as it is, never as a right refused.
void refuseTheProgram(Long handle)
{
    if (const Status unread = accessControl().unreadable(); !unread) {
        cannotStart(text(unread.message));
        return;
    }
    accessMessenger().inform(
        nullptr, QStringLiteral("Acceso restringido"), text(programRefusalText(ds_CurrentLogin(handle))));
}

} // namespace

// A store busy at another station misses nothing lasting: the next start registers what is still
// unknown, and each window still registers its own list with Ctrl+F8.
void registerKnownRightLists()
{
    auto lists = ProcedureRegistry::instance().rightLists();
    lists.emplace_back(std::string(MainRightName), std::string(MainRightList));
    accessControl().registerRightLists(lists);
}

std::string programRefusalText(std::string_view login)
{
    return "El usuario " + std::string(login) + " no tiene permiso para abrir Velmor. Pida al supervisor que, en "
        + "Seguridad › Consultar Usuarios › Derechos, le marque en «" + std::string(MainRightName)
        + "» el derecho «Access» y los menús que vaya a usar, y luego «Access» en cada ventana que le toque.";
}

Status openInstallation()
{
    const std::string folder = pathSettings().currentFolder.string();
    if (std::string unreadable = unreadableSettings(); !unreadable.empty())
        return notStarting(Status::error(ErrorCode::FileSystemError, std::move(unreadable)), folder);
    if (Status s = installationFolderWritable(); !s)
        return notStarting(s, folder);
    if (Status s = ownFirmBesideServer(); !s)
        return notStarting(s, folder);
    bool configured = false;
    if (Status s = findConfiguration(configured); !s)
        return notStarting(s, folder);
    if (!configured)
        return notStarting(Status::error(ErrorCode::FileMissing,
                               "Esta carpeta no tiene la configuración del sistema.\nPrepare la instalación con "
                               "«velmor --instalar» en ella."),
            folder);
    return ds_CreSec();
}

StartUp::StartUp(DesktopPlatform& desktop)
    : desktop_(desktop)
{
}

int StartUp::run()
{
    // The program ends when the frame procedure returns, not when its last window happens to close.
    QApplication::setQuitOnLastWindowClosed(false);
    // Every window, the sign-on's included, carries the program's own icon rather than the toolkit's.
    QApplication::setWindowIcon(programIcon());

    desktop_.setHelpFile(HelpFile::path());
    ds_SetPath("", "spanish.lng", "", 1, 0, 1);
    const Status opened = openInstallation();
    AppNameDesc = "VEZUDU";
    ds_SetDefaultFont("Ms Sans Serif", 0, 8, 0, 0, 0, 400, 0);
    if (!opened) {
        cannotStart(text(opened.message));
        end_ = RunEnd::CannotStart;
        return 1;
    }
    registerKnownRightLists();

    DragSettingKept drag(desktop_);
    // Between the user's actions no window keeps a read of the store open: another station's writes are
    // what this station's windows read next.
    const ReadsLetGoWhenIdle idleReads;
    end_ = MAIN();
    return end_ == RunEnd::CannotStart ? 1 : 0;
}

RunEnd StartUp::MAIN()
{
    const Long handle = ds_LoginText(96, std::string(clip(AppNameDesc.view())) + " | Main", "", "");
    SignOff signOff(handle);
    if (handle == 0)
        return RunEnd::SignOnCancelled;

    // Loaded before the right check: even a user who is then refused has the configuration read.
    if (Status config = CARGA_CONFIGURACION(0); !config) {
        if (config.code == ErrorCode::NoMoreRecords)
            config.message += ".\nPrepare la instalación con «velmor --instalar» en esta carpeta.";
        cannotStart(text(notStarting(config, pathSettings().currentFolder.string()).message));
        return RunEnd::CannotStart;
    }
    if (Status taken = takeFirmData(); !taken) {
        cannotStart(text(notStarting(taken, pathSettings().currentFolder.string()).message));
        return RunEnd::CannotStart;
    }
    if ((ds_Allowed(handle, 0, MainRightName) & RightList::Access) == 0) {
        refuseTheProgram(handle);
        return RunEnd::AccessRefused;
    }

    AccessRightsService rights(handle);
    RightsInForce inForce(rights);
    HelpInForce help(desktop_);
    DialogToolbars toolbars;
    MainFrame frame;
    frame.signOn(handle);
    QEventLoop running;
    QObject::connect(&frame, &MainFrame::closed, &running, &QEventLoop::quit);
    frame.show();
    running.exec();
    return RunEnd::FrameClosed;
}

} // namespace vlm
