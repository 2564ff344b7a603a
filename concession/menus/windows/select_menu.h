#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/menu.h"
#include "shell/support/browse/browse_procedure.h"

namespace vlm::concession {

// Every daily menu, to pick one by name, week, date, weekday or code; it asks for no rights.
class SELECTMENU final : public BrowseProcedure {
    Q_OBJECT
public:
    enum Control { List = FirstControlName, Select, Sheet, Close, Help };

    SELECTMENU();

    File<Menu> menus;

private:
    static WindowLayout layout();
};

} // namespace vlm::concession
