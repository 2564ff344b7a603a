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
        Sheet = 1,
        General = 2,
        Code = 4,
        Created = 6,
        Kind = 8,
        Ruc = 10,
        State = 12,
        Name = 14,
        TradeName = 16,
        Address = 18,
        ZoneButton = 20,
        Zone = 21,
        ZoneName = 22,
        Factoring = 24,
        Phone = 26,
        Place = 42,
        ConditionButton = 44,
        Condition = 45,
        ConditionName = 46,
        RetentionAgent = 48,
        LastPrice = 50,
        Remarks = 52,
        Collections = 53,
        MondayCheck = 54, // each day takes seven controls: check, "Desde:", from, "Hasta:", to, "Lugar:", place
        Log = 103,
        LogList = 104,
        LogInsert,
        LogChange,
        LogDelete,
        Ok,
        Cancel,
        Help,
    };
    static constexpr int ControlsPerDay = 7;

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
