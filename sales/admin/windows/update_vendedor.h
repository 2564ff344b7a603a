#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
#include <QString>

#include "dictionary/records/vendedor.h"
#include "dictionary/records/zona.h"
#include "shell/support/form/update_form.h"

namespace vlm::sales {

// One salesman. The code is numbered when the form opens; name and non-blank DNI are each unique; the
// zone must exist, 0 included.
class UPDATEVENDEDOR final : public UpdateForm {
    Q_OBJECT
public:
    enum Control { Code = FirstControlName, Name, Sex, Dni, ZoneButton, Zone, ZoneName };

    UPDATEVENDEDOR();

    File<Vendedor> salesmen;
    File<Zona> zones;

protected:
    void primeFields() override;
    int firstFocus() const override { return Name; }

private:
    static WindowLayout layout();
};

} // namespace vlm::sales
