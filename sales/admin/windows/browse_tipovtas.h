#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
#include <QWidget>

#include "dictionary/records/tipovtas.h"
#include "shell/support/browse/browse_procedure.h"

namespace vlm::sales {

// The sales conditions, and the condition pick list of the sales headers and the client form.
class BROWSETIPOVTAS final : public BrowseProcedure {
    Q_OBJECT
public:
    enum Control { List = FirstControlName, Select, Insert, Change, Delete, Sheet, Close };
    enum Sort { ByDescription = 1, ByCode };

    BROWSETIPOVTAS();

    File<TipoVtas> conditions;

private:
    static WindowLayout layout();
};

} // namespace vlm::sales
