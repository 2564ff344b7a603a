#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QString>
// clang-format on

#include "dictionary/records/linea.h"
#include "dictionary/records/repalm01.h"
#include "shell/support/form/update_form.h"

namespace vlm::sales {

// One product line of the line reports' list: added at OK (a blank code too), its code looked up in
// the product lines with their pick list. It asks for no rights.
class UPDATEREPALM01 final : public UpdateForm {
    Q_OBJECT
public:
    enum Control { Sheet = FirstControlName, Code, PickLine, LineName };

    UPDATEREPALM01();

    File<RepAlm01> listed;
    File<Linea> lines;

private:
    static WindowLayout layout();
};

} // namespace vlm::sales
