#include "shell/support/procedure_registry.h"

#include "shell/support/procedure.h"
#include "shell/support/procedure_call.h"

namespace vlm {

ProcedureRegistry& ProcedureRegistry::instance()
{
    static ProcedureRegistry registry;
    return registry;
}

void ProcedureRegistry::add(const std::string& name, Factory factory)
{
    factories_[name] = std::move(factory);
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
    for (const auto& [name, factory] : factories_)
        if (const auto procedure = factory(); procedure && procedure->rights().asks())
            byRightName.emplace(procedure->rights().rightName(), procedure->rights().registeredList());
    return { byRightName.begin(), byRightName.end() };
}

std::unique_ptr<Procedure> ProcedureRegistry::make(const std::string& name) const
{
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : it->second();
}

bool ProcedureRegistry::start(const std::string& name, QWidget* frame) const
{
    auto procedure = make(name);
    return procedure && startProcedure(std::move(procedure), frame);
}

CallAnswer ProcedureRegistry::call(const std::string& name, const CallRequest& request, QWidget* caller) const
{
    return callProcedure(*this, name, request, caller);
}

} // namespace vlm
