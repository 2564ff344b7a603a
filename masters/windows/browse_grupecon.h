#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
#include <QWidget>

#include "dictionary/records/grupecon.h"
#include "shell/support/browse/browse_procedure.h"

namespace vlm::masters {

// The economic groups, and the group pick list of the member form and of the receivable queries.
// An update button the user has no right to is hidden rather than greyed.
class BROWSEGRUPECON final : public BrowseProcedure {
    Q_OBJECT
public:
    enum Control { List = 1, Insert, Change, Delete, Select, Sheet, NameTab, CodeTab, Close, Help };

    BROWSEGRUPECON();

    File<GrupEcon> groups;

protected:
    void refreshWindow() override;

private:
    static WindowLayout layout();
};

} // namespace vlm::masters
