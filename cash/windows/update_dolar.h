#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QString>
// clang-format on

#include "dictionary/records/dolar.h"
#include "shell/support/form/update_form.h"

namespace vlm::cash {

// The rate of one date. A new rate starts on today and is stored only when the form completes; a date
// has one rate.
class UPDATEDOLAR final : public UpdateForm {
    Q_OBJECT
public:
    enum Control { Sheet = FirstControlName, Date, Selling, Buying };

    UPDATEDOLAR();

    File<Dolar> rates;

protected:
    void primeFields() override;

private:
    static WindowLayout layout();
};

} // namespace vlm::cash
