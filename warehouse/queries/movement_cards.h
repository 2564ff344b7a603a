#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/krdexres.h"
#include "warehouse/queries/quantity_card.h"
#include "warehouse/queries/query_marks.h"

#include <map>
#include <set>
#include <vector>

namespace vlm::warehouse {

inline constexpr const char* BalancesBeingRebuilt
    = "LOS SALDOS SE ESTAN RECONSTRUYENDO EN OTRA VENTANA O ESTACION: NO SE HIZO NADA, INTENTE AL TERMINAR";

// Holds the stock balances open for one run of a card or sheet, until the handle closes: a rebuild
// started meanwhile refuses, as it does for any window using them, and a run that meets a rebuild is
// refused with BalancesBeingRebuilt before it reads or writes anything.
Status holdBalances(File<KrdexRes>& kre);

// Each of the three first makes sure the store's lines carry their headers' dates as this version keeps
// them (dateLinesOfOlderVersions: once per store), told to the selection's progress.

// The articles the range's counting headers moved in the warehouse (0 or below: any): every article of
// their lines, whatever its quantity, that exists in the article file, with its record. Each header is
// told to the selection's progress; stopped there, the set is not whole.
Status movedArticles(const CardSelection& selection, std::map<Long, Articulo>& moved);

// The card of one article ("Movimiento Articulo"), walked from its first movement, with the lines its run
// dates.
Status articleMovements(const CardSelection& selection, Long article, std::vector<ArticleCard>& cards, RunMarks& marks);

// The cards of every article the range moved ("Movimiento Diario"), in article order, with the lines the
// run dates and the moved set its flags are to show. The set is the run's own: two runs that overlap each
// print their own articles. The range's lines are read by their headers' dates; each article opens at its
// pair's kept month end before the month of its first line in the range (one warehouse counted by the
// posting's codes), else at its first movement, and replays its lines since, read by article and date.
// A pair keeps its balance at the eve of every month it moves in, so a run costs what its range's lines
// and its articles' lines of the range's first month before the range cost, not their history, whatever
// the other warehouses did with the same articles. The lines an older version left without a date are
// found by that key too, and dated by the run.
Status dailyMovements(const CardSelection& selection, std::vector<ArticleCard>& cards, RunMarks& marks);

} // namespace vlm::warehouse
