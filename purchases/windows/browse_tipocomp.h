#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
#include <QWidget>

#include "dictionary/records/tipocomp.h"
#include "shell/support/browse/browse_procedure.h"

namespace vlm::purchases {

// The purchase conditions, and the condition pick list of the purchase headers and the supplier form.
class BROWSETIPOCOMP final : public BrowseProcedure {
    Q_OBJECT
public:
    enum Control { List = FirstControlName, Sheet, Select, Insert, Change, Delete, Close };
    enum Sort { ByDescription = 1, ByCode };

    BROWSETIPOCOMP();

    File<TipoComp> types;

protected:
    void refreshWindow() override;

private:
    static WindowLayout layout();
    void openAtCallersCondition();

    bool opened_ = false;
};

} // namespace vlm::purchases
