#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QString>
// clang-format on

#include "dictionary/records/transac.h"
#include "shell/support/form/update_form.h"

namespace vlm::warehouse {

// The form of one transaction type. A new type is numbered last plus one and stored at once as a
// stock inflow ("INGRESO"); no two types share a name, whatever the letter case.
class UPDATETRANSAC final : public UpdateForm {
    Q_OBJECT
public:
    enum Control { Sheet = FirstControlName, Code, Name, Direction, Position };

    UPDATETRANSAC();

    File<Transac> types;

protected:
    void primeFields() override;
    int firstFocus() const override { return Name; }

private:
    static WindowLayout layout();
};

} // namespace vlm::warehouse
