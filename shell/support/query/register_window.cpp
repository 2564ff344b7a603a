#include "shell/support/query/register_window.h"

#include "dictionary/engine/host_path.h"
#include "shell/support/print_program.h"

namespace vlm {

namespace {

constexpr const char* RegisterFailureCaption = "¡ E R R O R !";

} // namespace

RegisterWindow::RegisterWindow(const RegisterWindowKind& kind)
    : DateRangeWindow(kind.procedure, QString::fromUtf8(kind.title), QStringLiteral("Imprimir"),
        QStringLiteral("Salir"), {},
        { prompt(QStringLiteral("MODO :")), combo("LD_MODO", { "DOS", "WINDOWS" }).named(Mode) })
    , kind_(kind)
{
    setRights(kind.rightName, "Access");
    bindings().addLocal("LD_MODO", LD_MODO);
    showRunProgress();
}

void RegisterWindow::setUp()
{
    DateRangeWindow::setUp();
    LD_MODO = "DOS";
}

void RegisterWindow::runOver(StdDate from, StdDate to)
{
    if (LD_MODO == "WINDOWS")
        printInPreview(from, to);
    else
        printForPrintProgram(from, to);
}

// The print program reads the table only once it is whole: it is started after the table was written,
// and not at all when it could not be. It gets the mode and the dates as arguments of its own, never
// a command line for a shell to read (D17).
void RegisterWindow::printForPrintProgram(StdDate from, StdDate to)
{
    const auto table = hostPath(kind_.table);
    std::string failure;
    if (!writeToEnd(kind_.writingCaption, [&] { failure = kind_.writeTable(table, from, to, runProgress()); }))
        return;
    if (!failure.empty()) {
        tell(RegisterFailureCaption, kind_.tableNotWritten(table) + " ||" + failure);
        return;
    }
    if (const std::string notStarted = startPrintProgram(kind_.printProgramMode, from, to); !notStarted.empty())
        tell(RegisterFailureCaption, notStarted);
}

void RegisterWindow::printInPreview(StdDate from, StdDate to)
{
    File<RepRegCV> work;
    printFromWorkFiles(
        { &work }, [&](WorkFileRun& run) { return kind_.fillWorkFile(run, work, from, to, runProgress()); },
        kind_.report, { Request::None, kind_.reportRange(from, to) }, RegisterFailureCaption);
}

} // namespace vlm
