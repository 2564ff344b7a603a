#pragma once

#include "accounts/account_lines.h"
#include "dictionary/records/cobros.h"
#include "dictionary/records/pagos.h"
#include "dictionary/records/repcxc01.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vlm::accounts {

// The spreadsheet tables of the collections and of the payments, in the installation's EXCEL folder.
inline constexpr const char* CollectionTableName = ".\\EXCEL\\Cobros.dbf";
inline constexpr const char* PaymentTableName = ".\\EXCEL\\Pagos.dbf";

// What the collections report lists: collections of receivables dated in a range, of one kind, and for
// the printed list of one salesman (0: every salesman).
struct CollectionChoice {
    StdDate from = 0;
    StdDate to = 0;
    std::string kind = "REAL";
    Long salesman = 0;
    PassProgress* progress = nullptr; // told of each line read; where the run hears it is stopped
};

// The collections of the choice. With `bySalesman` and a salesman chosen, only collections of accounts
// whose sales document carries him; an account whose sales document is gone is not his. The export
// takes every salesman.
LineSelection selectCollections(const CollectionChoice& choice, bool bySalesman);

// The payments on payables dated in a range, of one supplier (0: every supplier), whatever their code.
LineSelection selectPayments(StdDate from, StdDate to, Long supplier, PassProgress* progress = nullptr);

// One line as the spreadsheet tables hold it, `name` being the contact's business name (blank when the
// contact is gone). Amounts as stored; voucher and account numbers with leading zeros.
COBROS collectionTableRow(const AccountLine& line, std::string_view name);
PAGOS paymentTableRow(const AccountLine& line, std::string_view name);

// One line as the printed collections and payments lists read it from the account report work file.
RepCxC01 paidLineRow(const AccountLine& line);
std::vector<RepCxC01> paidLineRows(const std::vector<AccountLine>& lines);

// The exports: collect, then replace the whole table in one step. Empty when the table was written;
// otherwise why not, and the table holds what it held before. Characters the table's code page lacks
// are named in `note`, when given. Stopped through the progress, they write nothing.
inline constexpr const char* PaidLinesStopped = "PROCESO DETENIDO: NO SE CREO EL ARCHIVO";
std::string exportCollections(const CollectionChoice& choice, const std::filesystem::path& table, std::string* note);
std::string exportPayments(StdDate from, StdDate to, Long supplier, const std::filesystem::path& table,
    std::string* note, PassProgress* progress = nullptr);

} // namespace vlm::accounts
