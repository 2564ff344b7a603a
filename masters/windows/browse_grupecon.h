#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/grupecon.h"
#include "masters/windows/name_code_browse.h"

namespace vlm::masters {

// The economic groups, and the group pick list of the member form and of the receivable queries.
// An update button the user has no right to is hidden rather than greyed.
class BROWSEGRUPECON final : public NameCodeBrowse {
    Q_OBJECT
public:
    BROWSEGRUPECON();

    File<GrupEcon> groups;

protected:
    void refreshWindow() override;
};

} // namespace vlm::masters
