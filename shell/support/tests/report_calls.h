#pragma once

#include "shell/support/procedure_registry.h"
#include "shell/support/report/report_procedure.h"
#include "shell/support/tests/report_test_support.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vlm::test {

// A kit that keeps the number of pages of every document it is shown.
class PageCountingKit : public ScriptedKit {
public:
    explicit PageCountingKit(std::vector<int>& shown)
        : shown_(shown)
    {
    }
    void display(PageDocument document) override { shown_.push_back(document.pageCount()); }

private:
    std::vector<int>& shown_;
};

// Every report run from now on shows its pages to a counting kit, until the kit is reset.
inline void countShownPages(std::vector<int>& shown)
{
    ReportProcedure::useKit([&shown](QWidget*) { return std::make_unique<PageCountingKit>(shown); });
}

// Runs a called report as the call would run it: a report ends without a window.
inline std::optional<CallAnswer> runCalledReport(
    const ProcedureRegistry& registry, std::string_view name, const CallRequest& request)
{
    std::unique_ptr<Procedure> report = registry.make(std::string(name));
    report->begin(request, Procedure::Mode::Called, nullptr);
    return report->answer();
}

} // namespace vlm::test
