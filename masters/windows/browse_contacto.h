#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/contacto.h"
#include "dictionary/records/zona.h"
#include "shell/support/browse/browse_procedure.h"

namespace vlm::masters {

// Every contact, clients and providers together, with its zone; the "Zona" tab lists the contacts of
// one zone, and a contact added there starts in it.
class BROWSECONTACTO final : public BrowseProcedure {
    Q_OBJECT
public:
    enum Control {
        List = FirstControlName,
        Insert,
        Change,
        Delete,
        Select,
        Sheet,
        PickZone,
        Close,
        PrintProviders,
        PrintClients
    };

    BROWSECONTACTO();

    File<Contacto> contacts;
    File<Zona> zones;

private:
    static WindowLayout layout();
    void print(const char* report);
};

} // namespace vlm::masters
