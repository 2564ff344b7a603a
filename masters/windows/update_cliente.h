#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/cliebita.h"
#include "dictionary/records/tipovtas.h"
#include "masters/windows/contact_form.h"

namespace vlm::masters {

// The full form of a client: identity, zone, persons, sales condition and flags on "General", the
// weekly collection schedule on "Cobranzas" and the client's log on "Bitacora".
class UPDATECLIENTE final : public ContactForm {
    Q_OBJECT
public:
    enum Control {
        Sheet = FirstControlName,
        General,
        Created,
        Code,
        Name,
        Address,
        ZoneButton,
        Zone,
        Factoring,
        Place,
        ConditionButton,
        Condition,
        Collections,
        Log,
        LogList,
        LogInsert,
        LogChange,
        LogDelete,
        MondayCheck // and after it the check boxes of the other six days, in their order
    };

    UPDATECLIENTE();

    File<TipoVtas> conditions;
    File<ClieBita> log;

protected:
    void setUp() override;
    std::string newContactKind() const override;
    void windowOpened() override;
    int firstFocus() const override;

private:
    static WindowLayout layout();

    bool mayEditCreation_ = false;
};

} // namespace vlm::masters
