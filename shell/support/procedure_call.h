#pragma once

#include "shell/support/call_protocol.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

class QWidget;

namespace vlm {

class Procedure;
class ProcedureRegistry;

// The one way procedures are started and called, by the menu and by each other.

// A menu choice: the procedure opens as an independent child window of the frame and lives on its
// own; several may be open at once. False when it ended without opening a window.
bool startProcedure(std::unique_ptr<Procedure> procedure, QWidget* frame);

// A call from a window: the procedure is modal for the application until it answers, and its answer
// and chosen record come back here.
CallAnswer callProcedure(std::unique_ptr<Procedure> procedure, const CallRequest& request, QWidget* caller);
// The same by name, through a registry (the program's by default); a name nobody registered is warned
// about (warning 6) and answers cancelled.
CallAnswer callProcedure(std::string_view name, const CallRequest& request, QWidget* caller);
CallAnswer callProcedure(
    const ProcedureRegistry& registry, std::string_view name, const CallRequest& request, QWidget* caller);

// Test seams. An interceptor may answer a call itself, and then nothing is opened: a test of a window
// answers the pick list that window calls. A driver replaces the wait for a called window's answer: it
// receives the open procedure, works it and ends it; a procedure it leaves open is ended as cancelled.
using CallInterceptor = std::function<std::optional<CallAnswer>(std::string_view name, const CallRequest& request)>;
using ModalDriver = std::function<void(Procedure& procedure)>;
// Empty functions go back to opening and waiting for real.
void interceptCalls(CallInterceptor interceptor);
void driveModalCalls(ModalDriver driver);

} // namespace vlm
