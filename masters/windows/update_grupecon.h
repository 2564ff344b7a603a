#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
#include <QString>

#include "dictionary/records/contacto.h"
#include "dictionary/records/grupclie.h"
#include "dictionary/records/grupecon.h"
#include "shell/support/form/update_form.h"

namespace vlm::masters {

// The form of one economic group, with the group's clients on a second tab. A new group is numbered
// and stored when the form opens, so that clients can be added to it before it is completed; the code
// is shown and never edited.
class UPDATEGRUPECON final : public UpdateForm {
    Q_OBJECT
public:
    enum Control { Sheet = FirstControlName, Code, Name, Members, AddMember, ChangeMember, DeleteMember };
    enum MemberColumn { GroupColumn, ClientColumn, NameColumn };

    UPDATEGRUPECON();

    File<GrupEcon> groups;
    File<GrupClie> members;
    File<Contacto> contacts;

protected:
    void windowOpened() override;

private:
    static WindowLayout layout();
};

} // namespace vlm::masters
