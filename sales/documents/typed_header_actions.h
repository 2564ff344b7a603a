#pragma once

#include "warehouse/documents/stock_actions.h"

#include <functional>
#include <optional>
#include <string>

namespace vlm::sales {

// Why a typed sales document may not be written, deleted or annulled as it now stands in the file (a
// note printed meanwhile by another station, a document of another window's kind); nothing when it may.
// It is asked inside the action's transaction, over the header as stored and its lines' file.
using TypedRefusal = std::function<std::optional<std::string>(const CabMov& stored, File<DetMov>& lines)>;

// Writes the header in `header`'s buffer (read earlier, snapshot taken then) as typed: its amounts are
// the form's, never recomputed from lines, and a new code follows into whatever points at it.
warehouse::ActionResult changeTypedHeader(
    warehouse::StockFiles& files, File<CabMov>& header, const LinkSnapshot& snapshot, const TypedRefusal& refuse);
// Deletes the header `header` stands on through the integrity rules.
warehouse::ActionResult deleteTypedHeader(
    warehouse::StockFiles& files, File<CabMov>& header, const TypedRefusal& refuse);
// Marks the movement annulled on `day` and nothing else; an annulled one is refused.
warehouse::ActionResult annulTypedHeader(
    warehouse::StockFiles& files, Long nromov, StdDate day, const TypedRefusal& refuse);

} // namespace vlm::sales
