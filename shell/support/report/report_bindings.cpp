#include "shell/support/report/report_bindings.h"

namespace vlm {

void ReportBindings::bind(std::string name, Getter getter)
{
    // A name bound again prints what it is bound to now, never the field it named before.
    if (const auto text = texts_.find(name); text != texts_.end())
        texts_.erase(text);
    fields_.erase(name);
    getters_[std::move(name)] = std::move(getter);
}

const ReportBindings::Getter* ReportBindings::find(std::string_view name) const
{
    const auto it = getters_.find(name);
    return it == getters_.end() ? nullptr : &it->second;
}

const ReportBindings::TextView* ReportBindings::findText(std::string_view name) const
{
    const auto it = texts_.find(name);
    return it == texts_.end() ? nullptr : &it->second;
}

const FieldDef* ReportBindings::findField(std::string_view name) const
{
    const auto it = fields_.find(name);
    return it == fields_.end() ? nullptr : &it->second;
}

} // namespace vlm
