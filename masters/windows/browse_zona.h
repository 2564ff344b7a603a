#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
#include <QWidget>

#include "dictionary/records/zona.h"
#include "shell/support/browse/browse_procedure.h"

namespace vlm::masters {

// The sales zones, and the zone pick list of every form that asks for a zone.
class BROWSEZONA final : public BrowseProcedure {
    Q_OBJECT
public:
    enum Control { List = 1, Insert, Change, Delete, Select, Sheet, NameTab, CodeTab, Close, Help };

    BROWSEZONA();

    File<Zona> zones;

private:
    static WindowLayout layout();
};

} // namespace vlm::masters
