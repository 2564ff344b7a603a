#pragma once

#include "dictionary/records/cabmov.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

namespace vlm::test {

// Purchase documents of March 2024 as the register and the exports meet them: a soles and a dollar
// factura, a credit note, an annulled boleta, a factura without a document date, and a sale, a stock
// entry and documents of types no register lists on the same days.
struct RegisterDocuments {
    static constexpr Long Pena = 57; // "FERRETERÍA PEÑA S.A.C."
    static constexpr Long Sur = 58; // "IMPORTADORA SUR E.I.R.L."
    static constexpr StdDate March1 = toStdDate(2024, 3, 1);
    static constexpr StdDate March31 = toStdDate(2024, 3, 31);

    // Movement numbers of the documents that enter a register.
    enum Document : Long {
        SolesFactura = 1,
        DollarFactura = 2,
        CreditNote = 3,
        AnnulledBoleta = 4,
        WithoutDocumentDate = 5,
        FirstOfMarch = 6,
        LastOfMarch = 7,
    };

    // Adds the suppliers and documents to the store in use, with the test transaction codes in force.
    static void addAll();
    // Adds a header as the purchase forms leave it; fills nothing the caller does not give.
    static void add(const CabMov& header);
    static CabMov document(Long nromov, StdDate entered, StdDate documentDate, const char* doccod, Long supplier,
        const char* moncod = "MN", Long tracod = codes::Compra);
};

} // namespace vlm::test
