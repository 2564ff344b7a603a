/*
 * Finds the help file the settings name and has the desktop show it, or tells the user why it
 * cannot. HelpInForce ties that to the program's help requests for as long as it lives.
 */
#include "shell/app/help_file.h"

#include "dictionary/engine/host_path.h"
#include "dictionary/settings.h"
#include "dictionary/support_log.h"
#include "shell/app/desktop_platform.h"
#include "shell/support/help_request.h"
#include "shell/support/process/question_presenter.h"

#include <system_error>

namespace vlm {

std::filesystem::path HelpFile::path()
{
    return hostPath(setting(Setting, Default));
}

void HelpFile::open(DesktopPlatform& desktop)
{
    const std::filesystem::path file = path();
    std::error_code error;
    // With an error code the check does not throw: a path that cannot be examined counts as
    // missing.
    if (!std::filesystem::is_regular_file(file, error)) {
        // Named as the setting names it, the same on every station; where it lands here is support's.
        noteForSupport("archivo de ayuda " + file.string() + ": no es un archivo");
        questionPresenter().tell({ "Ayuda",
            "No se encuentra el archivo de ayuda " + setting(Setting, Default) + ".|Indique dónde está con el ajuste "
                + Setting + " de velmor.ini." });
        return;
    }
    if (!desktop.openFile(file))
        questionPresenter().tell({ "Ayuda",
            "Esta estación no tiene un programa que abra el archivo de ayuda " + setting(Setting, Default)
                + ".|Instale uno para ese tipo de archivo, o indique otro archivo con el ajuste " + Setting
                + " de velmor.ini." });
}

HelpInForce::HelpInForce(DesktopPlatform& desktop)
{
    // The handler holds the desktop by reference, so the desktop must outlive this object.
    installHelpHandler([&desktop](QWidget*) { HelpFile::open(desktop); });
}

HelpInForce::~HelpInForce()
{
    // Leaves an empty handler, not the one installed before.
    installHelpHandler({});
}

} // namespace vlm
