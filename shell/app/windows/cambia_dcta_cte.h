#pragma once

#include "dictionary/records/dctacte.h"
#include "dictionary/records/document.h"
#include "dictionary/records/moneda.h"
#include "shell/support/form/update_form.h"

namespace vlm {

// A payment line of an account written as typed; the header's payments and balance stay as they are.
class CAMBIADCTACTE final : public UpdateForm {
public:
    enum Control { Sheet = FirstControlName, Number, Date, DocumentCode, Currency, Payment };

    CAMBIADCTACTE();
    static WindowLayout layout();

    File<DCtaCte> dcc;
    File<Document> doc;
    File<Moneda> mon;
};

} // namespace vlm
