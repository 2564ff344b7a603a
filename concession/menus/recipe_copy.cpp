/*
 * Empties a recipe or replaces its lines with another's, both through replaceRecipe, which reads,
 * deletes, adds and commits in one transaction. The two public functions first refuse the codes
 * that make no sense, before a transaction is started. Each later step hands back a failure at
 * once, so the commit is reached only when every line was deleted and added.
 */
#include "concession/menus/recipe_copy.h"

#include "concession/menus/child_rows.h"
#include "dictionary/engine/transaction.h"

#include <string>
#include <vector>

namespace vlm::concession {

namespace {

constexpr std::string_view LinesLabel = "Ingredie";

using StoredIngredient = ChildRow<Ingredie>;

IntegrityResult refusedCopy(std::string_view reason)
{
    return { IntegrityOutcome::Refused, 0, std::string(reason), {} };
}

IntegrityResult failedCopy(int warning, std::string subject, Status status)
{
    return { IntegrityOutcome::Failed, warning, std::move(subject), std::move(status) };
}

// The lines of one preparation, in the order they were added.
Status readRecipe(File<Ingredie>& lines, Long preparation, std::vector<StoredIngredient>& out)
{
    return readChildRows(lines, "KeyPreCod", &Ingredie::PRECOD, preparation, out);
}

IntegrityResult removeRecipe(File<Ingredie>& lines, const std::vector<StoredIngredient>& stored)
{
    // remove() is given no row, so each stored position is read again first to make that line the
    // current one. A recipe without lines passes straight through and counts as done.
    for (const StoredIngredient& line : stored) {
        if (Status s = lines.get(line.where); !s)
            return failedCopy(35, std::string(LinesLabel), s);
        if (Status s = lines.remove(); !s)
            return failedCopy(17, std::string(LinesLabel), s);
    }
    return {};
}

IntegrityResult addCopies(File<Ingredie>& lines, const std::vector<StoredIngredient>& source, Long target)
{
    for (const StoredIngredient& line : source) {
        // The row is taken over whole, totals included, and only its preparation code changes.
        lines.rec = line.row;
        lines.rec.PRECOD = target;
        if (Status s = lines.add(); !s)
            return failedCopy(14, std::string(LinesLabel), s);
    }
    return {};
}

IntegrityResult replaceRecipe(File<Ingredie>& lines, Long source, Long target, const char* action)
{
    Transaction tx({ &lines });
    if (!tx.started())
        return failedCopy(34, std::string(action) + " " + std::string(LinesLabel), tx.status());
    std::vector<StoredIngredient> former;
    std::vector<StoredIngredient> copied;
    if (Status s = readRecipe(lines, target, former); !s)
        return failedCopy(35, std::string(LinesLabel), s);
    // Source 0 means there is nothing to copy: `copied` stays empty, addCopies adds no line, and
    // the target ends up without any. Both recipes are read before the first deletion, so a failed
    // read comes before any change.
    if (source != 0)
        if (Status s = readRecipe(lines, source, copied); !s)
            return failedCopy(35, std::string(LinesLabel), s);
    if (IntegrityResult removed = removeRecipe(lines, former); !removed.done())
        return removed;
    if (IntegrityResult added = addCopies(lines, copied, target); !added.done())
        return added;
    if (Status s = tx.commit(); !s)
        return failedCopy(34, std::string(action) + " " + std::string(LinesLabel), s);
    return {};
}

} // namespace

IntegrityResult removeAllIngredients(File<Ingredie>& lines, Long preparation)
{
    if (preparation == 0)
        return refusedCopy(NoTargetMessage);
    return replaceRecipe(lines, 0, preparation, "Delete");
}

IntegrityResult copyIngredients(File<Ingredie>& lines, Long source, Long target)
{
    if (target == 0)
        return refusedCopy(NoTargetMessage);
    // Without this refusal a source of 0 would reach replaceRecipe as a plain deletion and empty
    // the target.
    if (source == 0)
        return refusedCopy(NoSourceMessage);
    if (source == target)
        return refusedCopy(SameRecipeMessage);
    return replaceRecipe(lines, source, target, "Update");
}

} // namespace vlm::concession
