/*
 * Starts a separate executable detached from this process and turns each failure into a text for
 * the user. The print path goes from the setting to an absolute path, is checked on disk, and is
 * then launched with its arguments.
 */
#include "shell/support/print_program.h"

#include <QProcess>
#include <QStringList>

#include "dictionary/engine/host_path.h"
#include "dictionary/picture.h"
#include "dictionary/settings.h"

#include <unistd.h>

namespace vlm {

namespace {

std::string refusal(const std::filesystem::path& program, std::string_view why)
{
    return "NO SE PUDO INICIAR EL PROGRAMA DE IMPRESION ||" + program.string() + "||" + std::string(why);
}

std::string asArgument(StdDate date)
{
    // Parsed on the first call and kept for later ones; the dereference relies on this fixed text
    // being a valid picture.
    static const Picture picture = *Picture::parse("@d06b");
    return picture.format(static_cast<double>(date));
}

} // namespace

std::filesystem::path printProgramPath()
{
    std::filesystem::path program = hostPath(setting(PrintProgramSetting, PrintProgramDefault));
    if (program.is_relative())
        program = pathSettings().currentFolder / program;
    // Works on the text alone, so the file need not exist: /a/b joined with ./X becomes /a/b/X.
    return program.lexically_normal();
}

std::string startOutsideProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments)
{
    // With an error code the test answers false instead of throwing, so a folder or an unreachable
    // path is also told as missing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(program, error))
        return refusal(program, "EL PROGRAMA NO EXISTE");
    if (::access(program.c_str(), X_OK) != 0)
        return refusal(program, "EL PROGRAMA NO SE PUEDE EJECUTAR");
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    QProcess process;
    process.setProgram(QString::fromStdString(program.string()));
    process.setArguments(list);
    process.setWorkingDirectory(QString::fromStdString(pathSettings().currentFolder.string()));
    // The started program outlives the local QProcess, which is destroyed on return.
    if (!process.startDetached())
        return refusal(program, process.errorString().toStdString());
    return {};
}

std::string startPrintProgram(int mode, StdDate from, StdDate to)
{
    return startOutsideProgram(printProgramPath(), { std::to_string(mode), asArgument(from), asArgument(to) });
}

} // namespace vlm
