#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/kardex.h"
#include "sales/admin/sales_selection.h"

#include <functional>
#include <map>
#include <vector>

namespace vlm::sales {

// The sales of the product lines the user keeps listed for the line reports (the work list RepAlm01):
// each kept line of the selection whose stored line code is on the list (its key ignores case), handed
// with its article as the file holds it, or a cleared article when it is gone. The line the sale was
// stored under decides, not the article's line of today; an empty list hands nothing.
using ListedSaleTaker = std::function<void(const CabMov& header, const DetMov& line, const Articulo& article)>;
Status walkListedSales(const SalesSelection& selection, const ListedSaleTaker& take);

// One row per article of the listed sales, in article order: `count` adds each line to its article's
// row, told whether the row was just made for it.
template <class Row>
using ArticleCounter
    = std::function<void(Row& row, bool first, const CabMov& header, const DetMov& line, const Articulo& article)>;
template <class Row>
Status collectByArticle(const SalesSelection& selection, std::vector<Row>& rows, const ArticleCounter<Row>& count)
{
    std::map<Long, Row> byArticle;
    const Status walked
        = walkListedSales(selection, [&](const CabMov& header, const DetMov& line, const Articulo& art) {
              auto [at, first] = byArticle.try_emplace(line.ARTCOD);
              count(at->second, first, header, line, art);
          });
    if (!walked)
        return walked;
    rows.clear();
    for (auto& [article, row] : byArticle)
        rows.push_back(row);
    return Status::ok();
}

} // namespace vlm::sales
