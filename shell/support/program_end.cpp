/*
 * Sends a fatal end to the installed function, or to a default that writes to stderr, shows a box
 * when there is a QApplication, and exits.
 */
#include "shell/support/program_end.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace vlm {

namespace {

ProgramEnd& installed()
{
    static ProgramEnd end;
    return end;
}

void showAndLeave(std::string_view endText)
{
    const QString text = QString::fromUtf8(endText.data(), static_cast<qsizetype>(endText.size()));
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QMessageBox::critical(nullptr, QApplication::applicationName(), text);
    // std::exit does not unwind the stack, so destructors of the callers' local objects do not
    // run.
    std::exit(EXIT_FAILURE);
}

} // namespace

void endProgram(std::string_view endText)
{
    if (installed())
        installed()(endText);
    else
        showAndLeave(endText);
}

void installProgramEnd(ProgramEnd end)
{
    installed() = std::move(end);
}

} // namespace vlm
