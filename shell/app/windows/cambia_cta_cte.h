#pragma once

#include "dictionary/records/cctacte.h"
#include "dictionary/records/contacto.h"
#include "shell/support/form/update_form.h"

namespace vlm {

// An account header written as typed, debt, payments and balance included; a new header is numbered
// at once, and a changed movement number is carried into its payments.
class CAMBIACTACTE final : public UpdateForm {
public:
    enum Control { Contact = FirstControlName };

    CAMBIACTACTE();
    static WindowLayout layout();

    File<CCtaCte> ccc;
    File<Contacto> con;
};

} // namespace vlm
