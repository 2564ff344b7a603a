#include "shell/support/procedure_registry.h"

namespace vlm {

ProcedureRegistry& ProcedureRegistry::instance()
{
    static ProcedureRegistry registry;
    return registry;
}

void ProcedureRegistry::add(const std::string& name, Starter starter)
{
    starters_[name] = std::move(starter);
}

bool ProcedureRegistry::contains(const std::string& name) const
{
    return starters_.count(name) != 0;
}

bool ProcedureRegistry::start(const std::string& name, QWidget* frame) const
{
    auto it = starters_.find(name);
    if (it == starters_.end())
        return false;
    it->second(frame);
    return true;
}

std::vector<std::string> ProcedureRegistry::names() const
{
    std::vector<std::string> out;
    for (const auto& [name, starter] : starters_)
        out.push_back(name);
    return out;
}

} // namespace vlm
