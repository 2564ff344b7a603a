#pragma once

#include "dictionary/records/cabmov.h"
#include "shell/support/process/process_window.h"

namespace vlm {

// Closes every movement of a date range to changes by marking it printed.
class CERRAR_DOCUMENTOS final : public ProcessWindow {
public:
    CERRAR_DOCUMENTOS();
    static WindowLayout layout();

protected:
    void setUp() override;
    std::vector<std::string> runPass() override;
    bool stoppable() const override { return true; }

private:
    File<CabMov> cab_;
    Long LD_DESDE = 0;
    Long LD_HASTA = 0;
};

} // namespace vlm
