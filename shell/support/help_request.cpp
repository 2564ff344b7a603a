/*
 * Keeps one handler for the whole program in a function-local static; askForHelp passes it the
 * asking widget, and installHelpHandler replaces it.
 */
#include "shell/support/help_request.h"

#include <utility>

namespace vlm {

namespace {

std::function<void(QWidget*)>& helpHandler()
{
    static std::function<void(QWidget*)> handler;
    return handler;
}

} // namespace

void askForHelp(QWidget* from)
{
    if (const auto& handler = helpHandler())
        handler(from);
}

void installHelpHandler(std::function<void(QWidget*)> handler)
{
    helpHandler() = std::move(handler);
}

} // namespace vlm
