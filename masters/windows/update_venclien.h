#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
#include <QString>

#include "dictionary/records/contacto.h"
#include "dictionary/records/venclien.h"
#include "dictionary/records/vendedor.h"
#include "shell/support/form/update_form.h"

namespace vlm::masters {

// One salesman-client link. Both codes must exist; a client already linked to a salesman cannot be
// linked again (warning 24 "Cliente"), nor can the same pair be stored twice ("Vendedor Cliente").
class UPDATEVENCLIEN final : public UpdateForm {
    Q_OBJECT
public:
    enum Control { SalesmanButton = FirstControlName, Salesman, SalesmanName, ClientButton, Client, ClientName };

    UPDATEVENCLIEN();

    File<VenClien> links;
    File<Vendedor> salesmen;
    File<Contacto> contacts;

protected:
    int firstFocus() const override { return Salesman; }
    bool checkEntry(int number) override;

private:
    static WindowLayout layout();
};

} // namespace vlm::masters
