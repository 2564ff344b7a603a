#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/engine/status.h"
#include "dictionary/field_types.h"
#include "dictionary/fixed_string.h"
#include "dictionary/pass_progress.h"
#include "dictionary/records/almstock.h"
#include "dictionary/records/kardex.h"
#include "dictionary/records/krdexres.h"

#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vlm::warehouse {

// The valued stock window's own split: each count is the whole part of what is left over the factor,
// truncated with no rounding first and whatever the sign, and what it takes is rounded to the cent, so a
// balance below zero shows negative counts. A factor at or below zero holds nothing (0, D5); a unit above
// the largest factor is never visited (no count), as in the plain split.
std::vector<std::optional<double>> valuedSplitCounts(double stock, std::span<const double> factorsLargestFirst);

// The two stock windows differ in what their printed report leaves out: the plain one balances of a
// hundredth or less, the valued one only what is not above zero.
inline constexpr double PlainPrintAbove = 0.01;
inline constexpr double ValuedPrintAbove = 0.0;

// The rows of one warehouse's valued stock report, by article code: each balance above `above` with its
// line's and article's names (blank when the record is gone), its article's unit, its stock, cost and
// value. Every line of the warehouse is in, whatever line a window shows. Each balance read is told to
// `progress`; stopped there, the rows are not whole and the answer is stoppedByUser().
Status stockReportRows(Long warehouse, double above, std::vector<Kardex>& rows, PassProgress* progress = nullptr);

// The abbreviation of every unit, read at once: the stock lists show the unit of each balance's article,
// and a firm has a few dozen units where it has thousands of balances, so a page reads none of them.
class UnitAbbreviations {
public:
    Status load();
    // Blank for a unit that is gone.
    std::string of(Long unit) const;

private:
    std::map<Long, std::string> abbreviations_;
};

// The balances a list shows: those whose first `fields` fields of `key` equal `at`'s.
struct BalanceRange {
    const char* key = "KeyAlmacen_Linea_Articulo";
    std::size_t fields = 0;
    KrdexRes at {};
};
// The sum of the stored values over the range, balances at or below zero included; one scan.
Status stockValueTotal(const BalanceRange& range, double& total);

// The spreadsheet table of the stock, as its message names it and where it is written.
inline constexpr const char* StockExportShown = ".\\EXCEL\\ALMSTOCK.DBF";
inline constexpr const char* StockExportName = ".\\EXCEL\\AlmStock.dbf";
// The codes the table's columns hold: two and four digits.
inline constexpr Long WarehouseLimit = 99;
inline constexpr Long ArticleLimit = 9999;

// Every balance above a hundredth of every warehouse from 1 on, by warehouse, line code and article
// code, with its line's and article's names and its unit (blank when the record is gone). A code its
// column cannot hold refuses the whole table, naming the balance (D40).
struct StockExportRows {
    std::vector<ALMSTOCK> rows;
    std::string error; // a read that failed, or the code that does not fit: nothing is to be written
};
// Each balance read is told to `progress`; stopped there, the error is StockExportStopped.
inline constexpr const char* StockExportStopped = "PROCESO DETENIDO: NO SE CREO EL ARCHIVO";
StockExportRows collectStockExport(PassProgress* progress = nullptr);
// Collects and replaces the whole table in one step. Empty when every balance was read and the table
// written; otherwise why not (stopped through `progress` too), and the table holds what it held before
// (D15). Characters the table's code page lacks are named in `note`, when given.
std::string exportStock(
    const std::filesystem::path& table, std::string* note = nullptr, PassProgress* progress = nullptr);

// A balance below zero as the negative balances window shows it: no warehouse, as the window has none.
struct NegativeBalance {
    String<40> ARTNOM;
    Real SALACT = 0;
    String<10> UNDABR;
};
// Every balance below zero in the file's own order, each with its article's name and unit (blank when
// gone).
Status negativeBalances(std::vector<NegativeBalance>& found);

} // namespace vlm::warehouse
