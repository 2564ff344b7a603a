#pragma once

#include "dictionary/records/cabmov.h"
#include "dictionary/records/detmov.h"
#include "shell/app/windows/movement_number_rows.h"
#include "shell/support/process/process_window.h"

namespace vlm {

// Deletes up to five movements, header and lines, by movement number: meant for purchases entered as
// temporary, but any movement goes, whatever its kind or state. Stock balances, accounts and
// catalogue entries made from the movement stay.
class BORRAR_COMPRAS final : public ProcessWindow {
public:
    // Controls 1 to 10 are the five number rows (prompt, entry).
    enum Control { Delete = FirstControlName, Cancel, FirstNumber /* and the four entries after it */ };

    BORRAR_COMPRAS();
    static WindowLayout layout();

protected:
    void setUp() override { numbers_.clear(); }
    std::vector<std::string> runPass() override;
    bool stoppable() const override { return true; }

private:
    File<CabMov> cab_;
    File<DetMov> det_;
    MovementNumberRows numbers_;
};

} // namespace vlm
