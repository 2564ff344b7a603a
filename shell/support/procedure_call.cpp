/*
 * Takes procedures from entry to answer. A started one is begun and left to its window, while a
 * called one holds its caller in a nested event loop until it has answered. A call by name asks
 * the installed interceptor first and the registry second, then joins the same opening step as a
 * call with a ready instance. The interceptor and the driver are process-wide and stay in force
 * until replaced.
 */
#include "shell/support/procedure_call.h"

#include <QEventLoop>

#include "shell/support/procedure.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/standard_warning.h"

#include <string>

namespace vlm {

namespace {

CallInterceptor& interceptor()
{
    static CallInterceptor installed;
    return installed;
}

ModalDriver& driver()
{
    static ModalDriver installed;
    return installed;
}

std::optional<CallAnswer> intercepted(std::string_view name, const CallRequest& request)
{
    if (interceptor())
        return interceptor()(name, request);
    return std::nullopt;
}

void waitForAnswer(Procedure& procedure)
{
    if (driver()) {
        driver()(procedure);
        return;
    }
    QEventLoop loop;
    QObject::connect(&procedure, &Procedure::returned, &loop, &QEventLoop::quit);
    // The connection comes first and the state is checked after it: a procedure that has already
    // returned will not signal again, and the loop would never quit.
    if (!procedure.hasReturned())
        loop.exec(QEventLoop::DialogExec);
}

CallAnswer callOpening(std::unique_ptr<Procedure> procedure, const CallRequest& request, QWidget* caller)
{
    const bool open = procedure->begin(request, Procedure::Mode::Called, caller);
    // Without a window the unique_ptr is still the owner; it deletes the procedure once the answer
    // has been copied out.
    if (!procedure->hostWindow())
        return procedure->answer();

    // Once its dialog exists the dialog owns the procedure; both go once it answered.
    Procedure* callee = procedure.release();
    // Both pointers turn null if their object is deleted during the wait, so a dead procedure is
    // not asked and the dialog is not deleted twice.
    QPointer<QWidget> dialog = callee->hostWindow();
    QPointer<Procedure> alive(callee);
    if (open)
        waitForAnswer(*callee);
    CallAnswer answer;
    if (alive) {
        if (!alive->hasReturned())
            alive->abandon();
        answer = alive->answer();
    }
    delete dialog.data();
    return answer;
}

} // namespace

bool startProcedure(std::unique_ptr<Procedure> procedure, QWidget* frame)
{
    const bool open = procedure->begin({}, Procedure::Mode::Started, frame);
    // Once its window exists the window owns it: closing the window deletes it.
    if (procedure->hostWindow())
        procedure.release();
    return open;
}

CallAnswer callProcedure(std::unique_ptr<Procedure> procedure, const CallRequest& request, QWidget* caller)
{
    if (auto canned = intercepted(procedure->procedureName(), request))
        return *canned;
    return callOpening(std::move(procedure), request, caller);
}

CallAnswer callProcedure(std::string_view name, const CallRequest& request, QWidget* caller)
{
    return callProcedure(ProcedureRegistry::instance(), name, request, caller);
}

CallAnswer callProcedure(
    const ProcedureRegistry& registry, std::string_view name, const CallRequest& request, QWidget* caller)
{
    // Asked before the registry, so a canned answer also works for a name nobody registered.
    if (auto canned = intercepted(name, request))
        return *canned;
    std::unique_ptr<Procedure> procedure = registry.make(std::string(name));
    if (!procedure) {
        STANDARDWARNING(6, name);
        return {};
    }
    return callOpening(std::move(procedure), request, caller);
}

void interceptCalls(CallInterceptor installed)
{
    interceptor() = std::move(installed);
}

void driveModalCalls(ModalDriver installed)
{
    driver() = std::move(installed);
}

} // namespace vlm
