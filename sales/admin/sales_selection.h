#pragma once

#include "dictionary/engine/status.h"
#include "dictionary/pass_progress.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/detmov.h"
#include "dictionary/std_date.h"

#include <functional>
#include <string>
#include <vector>

namespace vlm::sales {

// Which sales documents and lines a sales query reports: the headers dated in a range, of one movement
// kind, not annulled (unless asked for), whose document type is in the query's list of codes, narrowed by what the user
// chose (0 or blank: all), and their lines narrowed by line, article and unit.
struct SalesSelection {
    StdDate from = 0;
    StdDate to = 0;
    std::string movementKind = "SALIDA"; // compared with the header's without trailing blanks
    bool anyMovementKind = false; // the credit-note report takes notes of any kind (theirs is blank)
    bool annulledToo = false; // the exports to the accounting systems book an annulled document as such
    Long transaction = 0;
    // The sales reports and the credit-note report read a transaction of 0 as all of them; the monthly
    // and progress reports take the transaction exactly, 0 included.
    bool zeroTransactionIsAll = true;
    Long warehouse = 0;
    std::string document; // blank: every type of the list
    Long contact = 0; // compared with the header's contact as a number: 57 is not 57.5
    std::string line; // blank: all
    Long article = 0;
    Long unit = 0;
    // Exact codes, blank-separated (D7): a blank or one-letter type is in no list.
    std::string codes = " BV FA ";
    // Told of each kept header, by date through the range; where the run hears it is to stop. Not owned.
    PassProgress* progress = nullptr;
};

// What a register or an export to another system books of dates `from` to `to`: the documents of the
// sales transaction (exactly) with one of `codes`, of any movement kind, annulled ones too; walked under
// `progress`, when given.
SalesSelection bookedSales(StdDate from, StdDate to, std::string codes, PassProgress* progress = nullptr);

// Whether a header is reported.
bool keepsHeader(const SalesSelection& selection, const CabMov& header);
// Whether a line of a kept header is reported.
bool keepsLine(const SalesSelection& selection, const DetMov& line);

// Reads the headers by date from the first day of the range up to the first one dated after its last
// day and hands each kept header to `take`. Stops at the first read that fails, or the first refusal of
// `take`, and answers it; stopped through the selection's progress, it answers stoppedByUser().
using SaleHeaderTaker = std::function<Status(const CabMov& header)>;
Status walkSaleHeaders(const SalesSelection& selection, const SaleHeaderTaker& take);

// As walkSaleHeaders, handing each kept line of each kept header, in the order of the lines' key, to `take`. Stops at
// the first read that fails, or the first refusal of `take`, and answers it.
using SaleLineTaker = std::function<Status(const CabMov& header, const DetMov& line)>;
Status walkSales(const SalesSelection& selection, const SaleLineTaker& take);

// As walkSaleHeaders, handing each kept header with its kept lines in the order of their key: none for a
// document without lines, which is handed over all the same. Stops at the first read that fails, or the
// first refusal of `take`, and answers it.
using SaleDocumentTaker = std::function<Status(const CabMov& header, const std::vector<DetMov>& lines)>;
Status walkSaleDocuments(const SalesSelection& selection, const SaleDocumentTaker& take);

} // namespace vlm::sales
