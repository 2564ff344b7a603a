#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
#include <QString>

#include "dictionary/records/contacto.h"
#include "dictionary/records/grupclie.h"
#include "dictionary/records/grupecon.h"
#include "shell/support/form/update_form.h"

namespace vlm::masters {

// The form of one client's membership of an economic group. The client is chosen among the contacts of
// kind "CLIENTE"; a client may be in a group only once. Group and client are both required: a row
// without either would tie nobody to anything.
class UPDATEGRUPCLIE final : public UpdateForm {
    Q_OBJECT
public:
    enum Control { Sheet = FirstControlName, GroupButton, Group, GroupName, ClientButton, Client };

    UPDATEGRUPCLIE();

    File<GrupClie> members;
    File<GrupEcon> groups;
    File<Contacto> contacts;

protected:
    void setUp() override;

private:
    static WindowLayout layout();
};

} // namespace vlm::masters
