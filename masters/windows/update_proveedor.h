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
        Sheet = 1,
        General,
        CodePrompt,
        Code,
        CreatedPrompt,
        Created,
        KindPrompt,
        Kind,
        RucPrompt,
        Ruc,
        StatePrompt,
        State,
        NamePrompt,
        Name,
        TradeNamePrompt,
        TradeName,
        AddressPrompt,
        Address,
        ZonePrompt,
        ZoneButton,
        Zone,
        ZoneName,
        PhonePrompt,
        Phone,
        MobilePrompt,
        Mobile,
        FaxPrompt,
        Fax,
        LogisticsPrompt,
        Logistics,
        WarehousePrompt,
        Warehouse,
        CollectionsPrompt,
        Collections,
        PersonPrompt,
        Person,
        MailPrompt,
        Mail,
        PlacePrompt,
        Place,
        ConditionPrompt,
        ConditionButton,
        Condition,
        ConditionName,
        RemarksPrompt,
        Remarks,
        Ok,
        Cancel,
        Help,
    };

    UPDATEPROVEEDOR();

    File<TipoComp> conditions;

protected:
    std::string newContactKind() const override;

private:
    static WindowLayout layout();
};

} // namespace vlm::masters
