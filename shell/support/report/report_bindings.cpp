#include "shell/support/report/report_bindings.h"

namespace vlm {

void ReportBindings::bind(std::string name, Getter getter)
{
    getters_[std::move(name)] = std::move(getter);
}

const ReportBindings::Getter* ReportBindings::find(std::string_view name) const
{
    const auto it = getters_.find(name);
    return it == getters_.end() ? nullptr : &it->second;
}

} // namespace vlm
