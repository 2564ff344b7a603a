#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/cliebita.h"
#include "dictionary/records/contacto.h"
#include "shell/support/form/update_form.h"

namespace vlm::masters {

// One remark of a client's log, stamped with who wrote it and when, and with who changed it last.
// The whole log is guarded by the client form's own right, so this form asks for none.
class UPDATECLIEBITA final : public UpdateForm {
    Q_OBJECT
public:
    enum Control {
        Sheet = FirstControlName,
        General,
        Client,
        ClientName,
        Author,
        Date,
        Time,
        Remark,
        ChangedBy,
        ChangeDate,
        ChangeTime
    };

    UPDATECLIEBITA();

    File<ClieBita> log;
    // Read only for the name shown: its own buffer, so the client form's record is never touched.
    File<Contacto> clients;

protected:
    void windowOpened() override;
    void refreshWindow() override;

private:
    static WindowLayout layout();
};

} // namespace vlm::masters
