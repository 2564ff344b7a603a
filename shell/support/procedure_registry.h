#pragma once

#include "shell/support/call_protocol.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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

    // The captions the menu shows for the procedures it starts ("Tablas › Monedas"), by procedure name:
    // with them each right name is named by the menu items of its windows.
    void setMenuCaptions(std::map<std::string, std::string> captions);
    // The caption of a right name that the program asks for outside any procedure (the frame's).
    void setRightCaption(const std::string& rightName, std::string caption);
    // What the supervisor reads beside a right name: the menu items of the windows that ask for it, the
    // list windows whose forms do ("formulario de Tablas › Monedas"), or the window's title ("ventana
    // SELECCIONE CLIENTE") for one the menu reaches neither way. Empty for a right name no procedure asks for.
    std::string rightCaption(std::string_view rightName) const;

    // A new instance of the procedure; nullptr for a name nobody registered.
    std::unique_ptr<Procedure> make(const std::string& name) const;
    // A menu choice: opens the procedure as a child window of the frame. Answers false when no library
    // registered the name (the caller says so to the user) or the procedure ended without a window.
    bool start(const std::string& name, QWidget* frame) const;
    // A call from a window, modal until the procedure answers.
    CallAnswer call(const std::string& name, const CallRequest& request, QWidget* caller) const;

private:
    const std::map<std::string, std::string, std::less<>>& rightCaptions() const;

    std::map<std::string, Factory> factories_;
    std::map<std::string, std::string> menuCaptions_;
    std::map<std::string, std::string, std::less<>> ownCaptions_;
    // Made from every procedure at the first question, again after a change of what it is made from.
    mutable std::optional<std::map<std::string, std::string, std::less<>>> rightCaptions_;
};

} // namespace vlm
