#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
#include <QWidget>

#include "dictionary/records/dolar.h"
#include "shell/support/browse/browse_procedure.h"

namespace vlm::cash {

// The exchange rates by date. Cash movements take today's rate, so the list will not close while today
// has none and its user can add it; closing the program is never held up.
class BROWSEDOLAR final : public BrowseProcedure {
    Q_OBJECT
public:
    enum Control { List = FirstControlName, Insert, Change, Delete, Sheet, Close };

    BROWSEDOLAR();

    File<Dolar> rates;

protected:
    bool closingWindow() override;

private:
    static WindowLayout layout();
};

} // namespace vlm::cash
