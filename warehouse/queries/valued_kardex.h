#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/fixed_string.h"
#include "dictionary/pass_progress.h"
#include "dictionary/records/kardex.h"
#include "dictionary/work_file_run.h"
#include "warehouse/documents/movement_rules.h"

#include <cstdint>
#include <vector>

namespace vlm::warehouse {

// What a valued kardex is asked for: a warehouse (0 or below: every warehouse merged, no stock valued),
// a product line (blank: all), an article (0 or below: all) and a range of movement dates.
struct KardexSelection {
    Long warehouse = 0;
    String<3> line;
    Long article = 0;
    StdDate from = 0;
    StdDate to = 0;
    StockCodes codes = StockCodes::configured();
    // Told how far the walk is; a stopped walk gives an empty kardex and writes no work row.
    PassProgress* progress = nullptr;
    // Told how many movement lines the run read, when given. Not owned.
    std::int64_t* linesRead = nullptr;
};

// The five running figures of an article: quantities in and out since the first replayed day, stock,
// average cost and stock value.
struct KardexFigures {
    double in = 0;
    double out = 0;
    double stock = 0;
    double cost = 0;
    double value = 0;
};

// An article's figures before the range ("A"); `inRange` once a line of the range was met.
struct KardexOpening {
    Long article = 0;
    KardexFigures figures;
    bool inRange = false;
};

// One movement line of the range ("D"), with the article's figures after it.
struct KardexMovement {
    Long article = 0;
    StdDate date = 0;
    Long movement = 0;
    Long transaction = 0;
    String<2> document;
    Long series = 0;
    Long number = 0;
    Long contact = 0;
    String<3> line;
    double pieces = 0; // in the line's unit
    Long unit = 0;
    double unitCost = 0; // the line's value per stock unit
    double total = 0;
    double in = 0;
    double out = 0;
    KardexFigures after;
};

// An article's figures after its last line of the range ("R").
struct KardexClosing {
    Long article = 0;
    KardexFigures figures;
};

// A valued kardex: the openings of every article met up to the range's end, each range line in the order
// the walk met it, the closings of the articles met in the range; each list in article order.
struct ValuedKardex {
    std::vector<KardexOpening> openings;
    std::vector<KardexMovement> movements;
    std::vector<KardexClosing> closings;
};

// Computes the kardex from the movements in one walk to the range's end, counting as the stock rebuild
// counts (D32): a valued kardex of one costing warehouse closes each article at its stock balance. The
// walk starts on the first replayed day; one warehouse of every product line (one article or all) opens
// instead each pair at its kept month end before the range, which holds what that walk would have come
// to, and reads the pair's lines from there (StockWalk::openAtMonthEndBefore).
Status valuedKardex(const KardexSelection& selection, ValuedKardex& kardex);

// Computes the kardex and leaves it in the station's Kardex work file through `run` (D10, D24).
Status fillValuedKardex(WorkFileRun& run, File<Kardex>& work, const KardexSelection& selection);

} // namespace vlm::warehouse
