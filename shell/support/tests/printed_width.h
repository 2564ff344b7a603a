#pragma once

#include "shell/support/report/page_document.h"
#include "shell/support/report/painted_face.h"

#include <string_view>

namespace vlm::test {

// How wide a placed text prints, measured with the face that paints it (a text wider than its box is
// clipped); trailing blanks print nothing.
inline Mils printedWidth(const PageDocument& document, const PlacedItem& item)
{
    const std::string_view text = item.text;
    return vlm::printedWidth(
        document.fonts.at(static_cast<std::size_t>(item.font)), text.substr(0, text.find_last_not_of(' ') + 1));
}

} // namespace vlm::test
