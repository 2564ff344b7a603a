#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
#include <QWidget>

#include "dictionary/records/vendedor.h"
#include "dictionary/records/zona.h"
#include "masters/windows/highlighted_row_follower.h"
#include "shell/support/browse/browse_procedure.h"

namespace vlm::sales {

// The salesmen, and the salesman pick list of every window that takes a salesman's code.
class BROWSEVENDEDOR final : public BrowseProcedure {
    Q_OBJECT
public:
    enum Control { List = FirstControlName, Select, Insert, Change, Delete, Sheet, PickZone, Close };
    enum Sort { ByName = 1, ByDni, BySex, ByZone, ByCode };

    BROWSEVENDEDOR();

    File<Vendedor> salesmen;
    File<Zona> zones;

protected:
    void refreshWindow() override;

private:
    static WindowLayout layout();

    // The zone tab opens on the zone of the salesman highlighted last.
    masters::HighlightedRowFollower follower_ { *this };
};

} // namespace vlm::sales
