#pragma once

#include "sales/tests/support/boleta_test_data.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace vlm::test {

// Stores one record of a master file, as `fill` makes it from a cleared buffer.
template <class R, class Fill> void storeRecord(Fill fill)
{
    File<R> file;
    ASSERT_TRUE(file.open());
    file.clear();
    fill(file.rec);
    ASSERT_TRUE(file.add());
}

// Client 5, "COMERCIAL LOS ANDES S.A." with its address and RUC, of zone 3 "NORTE": whom the printed
// sales documents of the tests are made out to.
void addPrintedClient();
// The document-type row of (`doccod`, `serie`), its counter at `next`.
void addNumbering(std::string_view doccod, Long serie, Long next);
// Sets the counter of (`doccod`, `serie`) to `next`.
void setCounter(std::string_view doccod, Long serie, Long next);
// The next number the counter of (`doccod`, `serie`) holds, read through a handle of its own.
Long counterOf(std::string_view doccod, Long serie);
// A factura open for lines in the boleta warehouse, of series `serie` under the provisional `numero`
// (the number its form peeks when 0).
CabMov factura(Long nromov, StdDate day, Long serie = 1, Long numero = 0);
// Stores a factura line as the guide invoicing writes it: no stock, no totals.
void addFacturaLine(warehouse::StockFiles& files, const CabMov& header, Long article, Real quantity, Real price,
    const char* exonerado = "NO");

// What the papers of sales documents read: client 5 (zone 3 "NORTE", with address and RUC), the
// condition 2 of 30 days, the unit 1 "UND" and the test articles with their names and shelves.
void addPrintMasters();

// Unprinted documents of one line each, numbered on from `firstNromov`, of the types and series given
// round-robin, each showing the number its series peeks before any of them is printed, stored in one
// transaction so that a thousand of them take a moment.
void addPrintableDocuments(
    warehouse::StockFiles& files, Long firstNromov, int count, const std::vector<std::pair<const char*, Long>>& kinds);

// Problems with the legal numbers of (`doccod`, `serie`): the numbers its printed documents carry must
// be every number from `first` up to the counter once, so that none was given twice, none was skipped
// and no number was taken without a printed document keeping it. Empty when all agree.
std::vector<std::string> legalNumberProblems(std::string_view doccod, Long serie, Long first);

} // namespace vlm::test
