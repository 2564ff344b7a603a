#pragma once

#include "dictionary/records/articulo.h"
#include "dictionary/records/detmov.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/unidades.h"
#include "shell/support/form/update_form.h"

namespace vlm {

// A movement line written as typed: quantity, price and totals are stored as they are and the
// header's totals and the stock stay as they were.
class CAMBIADETMOV final : public UpdateForm {
public:
    enum Control { Sheet = FirstControlName, Number, Line, Article, Quantity, Unit, Price, Total };

    CAMBIADETMOV();
    static WindowLayout layout();

    File<Articulo> art;
    File<DetMov> det;
    File<Linea> lin;
    File<Unidades> uni;
};

} // namespace vlm
