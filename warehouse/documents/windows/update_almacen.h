#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QString>
// clang-format on

#include "dictionary/records/almacen.h"
#include "shell/support/form/update_form.h"

namespace vlm::warehouse {

// The form of one warehouse. A new warehouse is numbered last plus one and stored at once, costing its
// articles ("SI") until told otherwise; no two warehouses share a name, whatever the letter case, but
// any number may have none. A change of the costing flag replays the warehouse's balances by the new
// flag in the same write.
class UPDATEALMACEN final : public UpdateForm {
    Q_OBJECT
public:
    enum Control { Sheet = FirstControlName, Code, Name, Costing };

    UPDATEALMACEN();

    File<Almacen> warehouses;

protected:
    void primeFields() override;
    int firstFocus() const override { return Name; }

private:
    static WindowLayout layout();
};

} // namespace vlm::warehouse
