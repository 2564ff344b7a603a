#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
#include <QWidget>

#include "dictionary/records/contacto.h"
#include "shell/support/browse/browse_procedure.h"

#include <string>

namespace vlm::masters {

// The one list through which the system chooses a client or a provider: the contacts of the kind the
// calling window set when it opened, with the update buttons, so a contact missing from the list can
// be added from it with that kind.
class SELECTCONTACTO final : public BrowseProcedure {
    Q_OBJECT
public:
    enum Control { List = FirstControlName, Insert, Change, Delete, Select, Sheet, Close };

    SELECTCONTACTO();

    const std::string& kind() const { return kind_; }

    File<Contacto> contacts;

protected:
    void setUp() override;

private:
    static WindowLayout layout();

    std::string kind_;
};

} // namespace vlm::masters
