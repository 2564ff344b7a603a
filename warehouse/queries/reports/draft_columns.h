#pragma once

#include "shell/support/report/draft_columns.h"

namespace vlm::warehouse {

// The stock reports are laid out for the draft face the other draft reports share.
using vlm::condensedColumn;
using vlm::condensedFont;
using vlm::condensedPitch;
using vlm::condensedRoom;
using vlm::draftColumn;
using vlm::draftFont;
using vlm::draftLine;
using vlm::draftRoom;

} // namespace vlm::warehouse
