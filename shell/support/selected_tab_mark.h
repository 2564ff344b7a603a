#pragma once

class QTabWidget;

namespace vlm {

// Draws the caption of the selected tab of `tabs` in red, in bold when `bold`, from now on; the tab
// left behind gets its own look back.
void markSelectedTab(QTabWidget& tabs, bool bold);

} // namespace vlm
