#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/banco.h"
#include "dictionary/records/cheque.h"
#include "dictionary/records/contacto.h"
#include "masters/windows/highlighted_row_follower.h"
#include "shell/support/browse/browse_procedure.h"

namespace vlm::accounts {

// The cheques the firm has issued to its providers, in six orders: those of one bank, all by number or
// by one of their three dates, and those of one provider.
class BROWSECHEQUE final : public BrowseProcedure {
    Q_OBJECT
public:
    enum Control { List = FirstControlName, Insert, Change, Delete, Sheet, PickBank, PickProvider, Close };
    enum Sort { ByBank = 1, ByNumber, ByIssue, ByDeferral, ByCashing, ByProvider };

    BROWSECHEQUE();

    File<Cheque> cheques;
    File<Banco> banks;
    File<Contacto> contacts;

protected:
    void setUp() override;
    void refreshWindow() override;

private:
    static WindowLayout layout();

    // The bank and provider of the highlighted cheque stay in their buffers, so that the bank and
    // provider tabs show theirs.
    masters::HighlightedRowFollower follower_ { *this };
};

} // namespace vlm::accounts
