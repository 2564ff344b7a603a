#pragma once

#include "shell/support/call_protocol.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace vlm {

class Procedure;

// Procedures are started and called by name, from the menu or from a window of another library, so that
// libraries never need to link against each other's windows. Each library registers its exported
// procedures under their names ("BROWSEBOLETAS").
class ProcedureRegistry {
public:
    using Factory = std::function<std::unique_ptr<Procedure>()>;

    static ProcedureRegistry& instance();

    void add(const std::string& name, Factory factory);
    template <class P> void add(const std::string& name)
    {
        add(name, [] { return std::make_unique<P>(); });
    }
    bool contains(const std::string& name) const;
    std::vector<std::string> names() const;

    // The right name and right list of every registered procedure that asks for rights, as its window
    // registers them with Ctrl+F8, so that they can be granted before anybody opened the window. Each
    // procedure is made (not begun) to learn them; one right name comes once.
    std::vector<std::pair<std::string, std::string>> rightLists() const;

    // A new instance of the procedure; nullptr for a name nobody registered.
    std::unique_ptr<Procedure> make(const std::string& name) const;
    // A menu choice: opens the procedure as a child window of the frame. Answers false when no library
    // registered the name (the caller says so to the user) or the procedure ended without a window.
    bool start(const std::string& name, QWidget* frame) const;
    // A call from a window, modal until the procedure answers.
    CallAnswer call(const std::string& name, const CallRequest& request, QWidget* caller) const;

private:
    std::map<std::string, Factory> factories_;
};

} // namespace vlm
