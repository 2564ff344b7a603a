#pragma once

#include "shell/support/procedure.h"

#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace vlm {

class ReportJob;
class ReportKit;

// A report as a procedure of the frame. Called from a window's button, it runs its report (options,
// progress, preview or printer) without a window of its own and answers completed when the report
// reached its end, cancelled otherwise. Its files are opened by the report itself once the options
// were accepted, so a cancelled options dialog opens nothing.
class ReportProcedure : public Procedure {
    Q_OBJECT
public:
    using JobFactory = std::function<std::unique_ptr<ReportJob>()>;
    // A report of the record its caller hands it (the document a browse has highlighted).
    using RequestJobFactory = std::function<std::unique_ptr<ReportJob>(const CallRequest&)>;
    using KitFactory = std::function<std::unique_ptr<ReportKit>(QWidget* dialogParent)>;

    ReportProcedure(std::string name, JobFactory makeJob);
    ReportProcedure(std::string name, RequestJobFactory makeJob);

    // Test seam: the kit every report procedure uses from now on (an empty function goes back to the
    // dialogs, the progress window and the preview).
    static void useKit(KitFactory factory);

    // The job this procedure runs for a request, made afresh: what a check of every report's pages
    // reads the layout and the bound names from.
    std::unique_ptr<ReportJob> makeJob(const CallRequest& request = {}) const;

protected:
    bool prepareRecords() override;

private:
    RequestJobFactory makeJob_;
};

} // namespace vlm
