#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QString>
// clang-format on

#include "shell/support/window_layout.h"

#include <vector>

namespace vlm::concession {

// The first and last date of the menus a menu report or a kitchen order reads, each with its prompt,
// entry and calendar button, as the windows of both ask for them.
inline std::vector<ControlDecl> menuDates(int from, int fromCalendar, int to, int toCalendar)
{
    return {
        prompt("FECHA DESDE :"),
        entry("LD_DESDE", "@d06b").named(from).withTip("Fecha del Menu inicio"),
        calendarButton("LD_DESDE").named(fromCalendar),
        prompt("HASTA FECHA :"),
        entry("LD_HASTA", "@d06b").named(to).withTip("Fecha del Menu fin"),
        calendarButton("LD_HASTA").named(toCalendar),
    };
}

} // namespace vlm::concession
