#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
#include <QWidget>

#include "dictionary/records/contacto.h"
#include "dictionary/records/venclien.h"
#include "dictionary/records/vendedor.h"
#include "masters/windows/highlighted_row_follower.h"
#include "shell/support/browse/browse_procedure.h"

namespace vlm::masters {

// Which clients each salesman serves: all links, the links of one salesman, or the link of one client.
class BROWSEVENCLIEN final : public BrowseProcedure {
    Q_OBJECT
public:
    enum Control { List = FirstControlName, Insert, Change, Delete, Sheet, PickSalesman, PickClient, Close };
    enum Sort { ByLink = 1, BySalesman, ByClient };

    BROWSEVENCLIEN();

    File<VenClien> links;
    File<Vendedor> salesmen;
    File<Contacto> contacts;

protected:
    void setUp() override;
    void refreshWindow() override;

private:
    static WindowLayout layout();
    void primeNewLink();

    // The salesman and client of the highlighted link stay in their buffers, so that the salesman and
    // client tabs open on them.
    HighlightedRowFollower follower_ { *this };
};

} // namespace vlm::masters
