/*
 * Turns a result into at most one message: nothing when done, the result's own subject for a
 * refusal, the standard warning for other outcomes.
 */
#include "concession/menus/windows/recipe_failure.h"

#include "concession/menus/recipe_copy.h"
#include "shell/support/process/question_presenter.h"
#include "shell/support/standard_warning.h"

#include <string>

namespace vlm::concession {

void showRecipeOutcome(const IntegrityResult& result)
{
    if (result.done())
        return;
    if (result.outcome == IntegrityOutcome::Refused) {
        questionPresenter().tell({ std::string(WarningCaption), result.subject });
        return;
    }
    warnOfFailure(result);
}

} // namespace vlm::concession
