#pragma once

#include "dictionary/records/articulo.h"
#include "dictionary/records/detmov.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/precios.h"
#include "shell/support/process/process_window.h"

namespace vlm {

// Copies each article's current product line into its price rows and movement lines.
class CAMBIAR_LINEAS final : public ProcessWindow {
public:
    CAMBIAR_LINEAS();
    static WindowLayout layout();

protected:
    std::vector<std::string> runPass() override;

private:
    File<Articulo> art_;
    File<DetMov> det_;
    File<Linea> lin_;
    File<Precios> pre_;
};

} // namespace vlm
