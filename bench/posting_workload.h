#pragma once

#include "bench/bench_frame.h"
#include "bench/movement_maker.h"
#include "warehouse/documents/movement_rules.h"

#include <utility>
#include <vector>

namespace vlm::bench {

// Documents posted after the last day of the generated firm: a sale of one unit of each of the posting
// warehouse's ten busiest articles, numbered and dated after every other movement, so that each line is
// one step of the replay.
struct PostingWorkload : GeneratedFirm {
    static constexpr int LinesPerDocument = 10;
    static constexpr Long PostingWarehouse = 1;

    warehouse::StockCodes codes { SaleTransaction, PurchaseTransaction, AdjustmentTransaction };
    StdDate cutoff = 0;
    std::vector<Long> articles; // the busiest articles of the posting warehouse, busiest first
    Long nextNromov = 0;
    StdDate nextDay = 0;

    // Takes the firm, takes away what earlier runs posted after its last day and finds the articles.
    void settle();
    // The firm's transaction codes put in the configuration, as sign-on leaves them (the stock posting
    // keeps its month ends by them, and the queries open from those month ends only when counted so).
    void configure() const;
    // configure(), and the firm's balances rebuilt with their month ends: the generated ones are random.
    void rebuildAsConfigured();
    std::pair<CabMov, std::vector<DetMov>> nextSale();
};

// The timed loop over fresh sales: each document is made outside the timing, then posted by `post`.
template <class Post> void postEachSale(benchmark::State& state, PostingWorkload& workload, Post&& post)
{
    for (auto _ : state) {
        state.PauseTiming();
        const auto [header, lines] = workload.nextSale();
        state.ResumeTiming();
        post(header, lines);
    }
}

} // namespace vlm::bench
