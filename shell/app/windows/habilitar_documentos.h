#pragma once

#include "dictionary/records/cabmov.h"
#include "shell/app/windows/movement_number_rows.h"
#include "shell/support/process/process_window.h"

namespace vlm {

// Opens up to five movements to changes again, by movement number, by marking them not printed.
class HABILITAR_DOCUMENTOS final : public ProcessWindow {
public:
    // Controls 1 to 10 are the five number rows (prompt, entry).
    enum Control { Enable = FirstControlName, Cancel, FirstNumber /* and the four entries after it */ };

    HABILITAR_DOCUMENTOS();
    static WindowLayout layout();

protected:
    void setUp() override { numbers_.clear(); }
    std::vector<std::string> runPass() override;
    bool stoppable() const override { return true; }

private:
    File<CabMov> cab_;
    MovementNumberRows numbers_;
};

} // namespace vlm
