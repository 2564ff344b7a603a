#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "accounts/windows/browse_cctacte.h"

namespace vlm::accounts {

// A client's receivables with their collections: the accounts list with the client's approval for the
// day, the statement of the highlighted account and its settlement in one step for clients who are
// retention agents or pay through factoring. The collections carry the bank the money went to.
class BROWSECCTACTE_VTAS final : public BROWSECCTACTE {
    Q_OBJECT
public:
    // "PAGAR" lists payables; any other mode, and "COBRAR" of the menu, receivables.
    explicit BROWSECCTACTE_VTAS(const std::string& mode = "COBRAR");

private:
    void approve();
    void printStatement();
    void settle();
};

} // namespace vlm::accounts
