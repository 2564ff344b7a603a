#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/tipocomp.h"
#include "masters/windows/contact_form.h"

namespace vlm::masters {

// The full form of a provider: identity, zone, the persons in charge, the purchase condition and the
// observations. A new contact made here is a provider whatever kind the other windows are listing.
class UPDATEPROVEEDOR final : public ContactForm {
    Q_OBJECT
public:
    enum Control {
        Sheet = FirstControlName,
        General,
        Code,
        Created,
        Kind,
        Ruc,
        State,
        Name,
        TradeName,
        Address,
        ZoneButton,
        Zone,
        Phone,
        Mobile,
        Fax,
        Logistics,
        Warehouse,
        Collections,
        Person,
        Mail,
        Place,
        ConditionButton,
        Condition
    };

    UPDATEPROVEEDOR();

    File<TipoComp> conditions;

protected:
    std::string newContactKind() const override;

private:
    static WindowLayout layout();
};

} // namespace vlm::masters
