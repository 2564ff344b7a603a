/*
 * Maps names to factories and makes a new procedure for each request to make, start or call one.
 * It also makes procedures without beginning them, to read their rights, titles and list forms,
 * and derives from these a readable caption for each right name. The captions are built at the
 * first question and kept; adding a factory or setting a caption drops them, so the next question
 * surveys everything again. A factory can therefore run when no window is about to open.
 */
#include "shell/support/procedure_registry.h"

#include "shell/support/browse/browse_procedure.h"
#include "shell/support/procedure.h"
#include "shell/support/procedure_call.h"

#include <algorithm>
#include <set>

namespace vlm {

ProcedureRegistry& ProcedureRegistry::instance()
{
    static ProcedureRegistry registry;
    return registry;
}

void ProcedureRegistry::add(const std::string& name, Factory factory)
{
    // A name added again replaces its earlier factory.
    factories_[name] = std::move(factory);
    rightCaptions_.reset();
}

bool ProcedureRegistry::contains(const std::string& name) const
{
    return factories_.count(name) != 0;
}

std::vector<std::string> ProcedureRegistry::names() const
{
    std::vector<std::string> out;
    for (const auto& [name, factory] : factories_)
        out.push_back(name);
    return out;
}

std::vector<std::pair<std::string, std::string>> ProcedureRegistry::rightLists() const
{
    std::map<std::string, std::string> byRightName;
    // The map is walked in name order and emplace keeps the first entry, so procedures that share
    // a right name are represented by the list of the first among them.
    for (const auto& [name, factory] : factories_)
        if (const auto procedure = factory(); procedure && procedure->rights().asks())
            byRightName.emplace(procedure->rights().rightName(), procedure->rights().registeredList());
    return { byRightName.begin(), byRightName.end() };
}

void ProcedureRegistry::setMenuCaptions(std::map<std::string, std::string> captions)
{
    menuCaptions_ = std::move(captions);
    rightCaptions_.reset();
}

void ProcedureRegistry::setRightCaption(const std::string& rightName, std::string caption)
{
    ownCaptions_[rightName] = std::move(caption);
    rightCaptions_.reset();
}

std::string ProcedureRegistry::rightCaption(std::string_view rightName) const
{
    const auto& captions = rightCaptions();
    const auto it = captions.find(rightName);
    return it == captions.end() ? std::string() : it->second;
}

namespace {

// What the registry learns of each procedure, made (not begun) once: its right name, its title, and for
// a list the menu starts, the forms its buttons call.
struct ProcedureSurvey {
    std::map<std::string, std::string> rightNameOf;
    std::map<std::string, std::string> titleOf;
    std::map<std::string, std::set<std::string>> callersOfForm; // by the callers' menu captions
};

ProcedureSurvey surveyProcedures(const std::map<std::string, ProcedureRegistry::Factory>& factories,
    const std::map<std::string, std::string>& menuCaptions)
{
    ProcedureSurvey found;
    for (const auto& [name, factory] : factories) {
        const auto procedure = factory();
        if (!procedure)
            continue;
        if (procedure->rights().asks())
            found.rightNameOf[name] = procedure->rights().rightName();
        found.titleOf[name] = procedure->windowTitle().toStdString();
        const auto caption = menuCaptions.find(name);
        // A list counts only if the menu starts its window, since its form is described through
        // that window's caption. The set keeps a caption once even when several lists of one
        // window call the same form.
        if (const auto* browse = dynamic_cast<const BrowseProcedure*>(procedure.get());
            browse && caption != menuCaptions.end())
            for (int list = 0; list < browse->listCount(); ++list)
                if (const std::string& form = browse->browseList(list).decl().form; !form.empty())
                    found.callersOfForm[form].insert(caption->second);
    }
    return found;
}

// Where the clerk meets a procedure: the menu item that starts it, the lists (started from the menu)
// whose buttons call it as their form, else its window's title.
std::vector<std::string> placesOfProcedure(
    const std::string& name, const ProcedureSurvey& found, const std::map<std::string, std::string>& menuCaptions)
{
    // The first match decides: a menu caption hides the forms and the title, and a calling list
    // hides the title. A procedure with none of the three yields no place, and adds nothing to the
    // caption of its right name.
    if (const auto caption = menuCaptions.find(name); caption != menuCaptions.end())
        return { caption->second };
    std::vector<std::string> places;
    if (const auto callers = found.callersOfForm.find(name); callers != found.callersOfForm.end())
        for (const std::string& caller : callers->second)
            places.push_back("formulario de " + caller);
    else if (const auto title = found.titleOf.find(name); title != found.titleOf.end() && !title->second.empty())
        places.push_back("ventana " + title->second);
    return places;
}

} // namespace

// A right name is named by the places of all the windows that ask for it, each place once.
const std::map<std::string, std::string, std::less<>>& ProcedureRegistry::rightCaptions() const
{
    // The reference handed out points into the kept map, so it holds only until the next change
    // resets it.
    if (rightCaptions_)
        return *rightCaptions_;
    // The survey ends before the kept map is created, so a factory that throws leaves no
    // half-built captions behind.
    const ProcedureSurvey found = surveyProcedures(factories_, menuCaptions_);
    std::map<std::string, std::vector<std::string>> places;
    for (const auto& [name, rightName] : found.rightNameOf)
        for (const std::string& where : placesOfProcedure(name, found, menuCaptions_))
            if (auto& known = places[rightName]; std::find(known.begin(), known.end(), where) == known.end())
                known.push_back(where);
    // The program's own captions go in first. The emplace below does not overwrite, so they win
    // over the places found for the same right name.
    auto& captions = rightCaptions_.emplace(ownCaptions_.begin(), ownCaptions_.end());
    for (const auto& [rightName, where] : places) {
        std::string joined;
        // Two places "Tablas › Monedas" and "ventana X" become "Tablas › Monedas, ventana X".
        for (const std::string& one : where)
            joined += (joined.empty() ? "" : ", ") + one;
        captions.emplace(rightName, std::move(joined));
    }
    return captions;
}

std::unique_ptr<Procedure> ProcedureRegistry::make(const std::string& name) const
{
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : it->second();
}

bool ProcedureRegistry::start(const std::string& name, QWidget* frame) const
{
    auto procedure = make(name);
    // An unknown name gives a null procedure, which answers false here without a warning, unlike a
    // call.
    return procedure && startProcedure(std::move(procedure), frame);
}

CallAnswer ProcedureRegistry::call(const std::string& name, const CallRequest& request, QWidget* caller) const
{
    return callProcedure(*this, name, request, caller);
}

} // namespace vlm
