#pragma once

#include "dictionary/engine/status.h"
#include "dictionary/fixed_string.h"
#include "dictionary/pass_progress.h"
#include "dictionary/records/kardex.h"
#include "warehouse/documents/movement_rules.h"
#include "warehouse/queries/stock_walk.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vlm::warehouse {

// What a quantity card is asked for: a warehouse (0 or below: every warehouse merged into one balance)
// and a range of movement dates, both days included.
struct CardSelection {
    Long warehouse = 0;
    StdDate from = 0;
    StdDate to = 0;
    StockCodes codes = StockCodes::configured();
    // Told what the run reads; once it asks to stop, the run reads no further and what it gathered is
    // not whole, so nothing of it is to be printed or marked. Not owned.
    PassProgress* progress = nullptr;
    // Told how many movement lines a run of the day's cards read, when given. Not owned.
    std::int64_t* linesRead = nullptr;

    bool stopped() const { return progress && progress->stopped(); }
};

// One counted line of the range, with the article's stock after it.
struct CardMovement {
    StdDate date = 0;
    Long movement = 0;
    Long transaction = 0;
    String<2> document;
    Long series = 0;
    Long number = 0;
    Long contact = 0;
    double pieces = 0; // in the line's unit
    Long unit = 0;
    double in = 0; // base quantity of a stock-in
    double out = 0; // base quantity of a stock-out
    double stock = 0;
};

// An article's quantities: its stock before the range, and, once a line of the range was met, the
// range's lines with what came in and went out in the range and the stock it ended at.
struct ArticleCard {
    Long article = 0;
    double opening = 0;
    bool inRange = false;
    std::vector<CardMovement> movements;
    double in = 0;
    double out = 0;
    double closing = 0;
};

// A line whose stored date is not its header's: it is given its header's date as the header stands
// when the run writes.
struct LineDate {
    std::int64_t record = 0;
};

// The card of one article, counted as the stock balances count it (D32): none when no counted line of
// the article falls before or within the range (article 0 or below has none). Every line of the article
// whose date is not its header's is added to `undated`, whatever its warehouse or state, from the same
// read; nothing is written.
Status articleCard(const CardSelection& selection, Long article, std::optional<ArticleCard>& card,
    std::vector<LineDate>* undated = nullptr);

// Adds a counted line of the range to the card, with the stock the walk left after it.
void addRangeLine(ArticleCard& card, const WalkedLine& walked);

// Every line of the article whose date is not its header's, whatever its warehouse or state, added to
// `undated` (a line whose header is gone is left out): what a card run dates, from a read of the lines'
// links and dates alone.
Status undatedLinesOf(Long article, std::vector<LineDate>& undated);

// The work file's rows of the cards, in the order the report reads them: per article its opening ("A"),
// its lines ("D"), and, when the range had one, its closing ("R").
std::vector<Kardex> cardRows(const std::vector<ArticleCard>& cards);

} // namespace vlm::warehouse
