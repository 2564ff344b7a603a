#pragma once

#include "dictionary/records/dctacte.h"
#include "dictionary/records/document.h"
#include "dictionary/records/moneda.h"
#include "shell/support/form/update_form.h"

namespace vlm {

// A payment line of an account written as typed; the header's payments and balance stay as they are.
class CAMBIADCTACTE final : public UpdateForm {
public:
    enum Control { Sheet = 1, GeneralTab, Number = 4, Date = 6, DocumentCode = 8, DocumentNumber = 10, Currency = 12, Payment = 14, Rate = 16, Amortized = 18, MoreTab = 23, Bank = 25 };

    CAMBIADCTACTE();
    static WindowLayout layout();

    File<DCtaCte> dcc;
    File<Document> doc;
    File<Moneda> mon;
};

} // namespace vlm
