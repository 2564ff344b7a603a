#pragma once

#include "dictionary/records/catalogo.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/precios.h"
#include "shell/support/process/process_window.h"

namespace vlm {

// Rewrites the sales price list and, when asked ("ACTUALIZAR" SI), raises each price to the last
// purchase cost marked up by its line's margin.
class CAMBIAR_PRECIOS final : public ProcessWindow {
public:
    enum Control { Process = FirstControlName, Update };

    CAMBIAR_PRECIOS();
    static WindowLayout layout();

protected:
    void setUp() override { LD_ACTUALIZA = "NO"; }
    std::vector<std::string> runPass() override;

private:
    File<Catalogo> cat_;
    File<Linea> lin_;
    File<Precios> pre_;
    String<2> LD_ACTUALIZA;
};

} // namespace vlm
