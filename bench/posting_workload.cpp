/*
 * Prepares a generated firm for posting benchmarks and supplies the sales they post. settle() has
 * to run first: it loads the firm, removes the movements of earlier runs, and sets the counters
 * and the article list that nextSale() uses. rebuildAsConfigured() writes the transaction codes to
 * the global configuration before it rebuilds the balances up to the cutoff that settle() chose.
 */
#include "bench/posting_workload.h"

#include "bench/raw_stock.h"
#include "dictionary/engine/file.h"
#include "dictionary/globals.h"
#include "warehouse/documents/stock_rebuild.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace vlm::bench {

namespace {

// The busiest articles of the posting warehouse, by the lines that name them.
std::vector<Long> busiestArticles(std::size_t wanted)
{
    File<DetMov> det;
    require(det.open(), "opening DetMov");
    std::map<Long, int> count;
    det.set("DetMov07");
    while (det.next())
        ++count[det.rec.ARTCOD];
    // The count goes first in the pair so that the reversed sort puts the largest first; equal
    // counts put the higher article code first. Counts of 3 for article 7, 3 for article 9 and 5
    // for article 4 give 4, 9, 7.
    std::vector<std::pair<int, Long>> ranked;
    for (const auto& [article, n] : count)
        ranked.emplace_back(n, article);
    std::sort(ranked.rbegin(), ranked.rend());
    std::vector<Long> out;
    for (std::size_t i = 0; i < ranked.size() && out.size() < wanted; ++i)
        out.push_back(ranked[i].second);
    return out;
}

} // namespace

void PostingWorkload::settle()
{
    // Assigns only the base part, so the workload's own fields must be set again below.
    static_cast<GeneratedFirm&>(*this) = GeneratedFirm::ready();
    // Its raw side is written against SQLite only.
    if (store.onServer())
        throw std::runtime_error("measures the local store only: run it without the setting server");
    // Far enough ahead to take in the sales to come, as each one moves the date on by a day.
    cutoff = shape.lastDay + 100000;
    RawStock raw(store.file);
    // Every header numbered past the firm's is a run's, back-dated ones too.
    raw.exec("DELETE FROM \"CabMov\" WHERE FECHA > " + std::to_string(shape.lastDay) + " OR NROMOV > "
        + std::to_string(firm.headers));
    raw.exec("DELETE FROM \"DetMov\" WHERE NROMOV > " + std::to_string(firm.headers));
    // Both counters are raised before use: with 5000 headers the first sale is number 6001, dated
    // two days after the last day. Such numbers and dates are what the deletes above match on the
    // next run.
    nextNromov = static_cast<Long>(firm.headers) + 1000;
    nextDay = shape.lastDay + 1;
    articles = busiestArticles(LinesPerDocument);
}

std::pair<CabMov, std::vector<DetMov>> PostingWorkload::nextSale()
{
    CabMov h;
    h.NROMOV = ++nextNromov;
    h.FECHA = h.FCHDOC = ++nextDay;
    h.TRACOD = SaleTransaction;
    h.DOCCOD = "BV";
    h.NUMERO = h.NROMOV;
    h.MONCOD = "MN";
    h.ALMCOD = PostingWarehouse;
    h.INCLUYE = "SI";
    h.PIGV = 18;
    h.TIPMOV = "SALIDA";
    h.FLGANU = "NO";
    h.IMPRESO = "NO";
    std::vector<DetMov> lines;
    for (int i = 0; i < LinesPerDocument; ++i) {
        DetMov d;
        d.NROMOV = h.NROMOV;
        // Wraps round when fewer than ten articles were found, so an article can then appear on
        // several lines. The list must not be empty.
        d.ARTCOD = articles[static_cast<std::size_t>(i) % articles.size()];
        d.CANTID = 1;
        d.UNDCOD = 1;
        d.EQUIVALENCIA = 1;
        d.PRECIO = 2.5;
        d.EXONERADO = "NO";
        warehouse::valueLine(h, d);
        lines.push_back(d);
    }
    return { h, lines };
}

void PostingWorkload::configure() const
{
    Gd_CFG_Venta = codes.venta;
    Gd_CFG_Compra = codes.compra;
    Gd_CFG_Inventario = codes.inventario;
}

void PostingWorkload::rebuildAsConfigured()
{
    configure();
    const auto settled = warehouse::rebuildBalances(cutoff, codes);
    // A failed rebuild stops the run here, before anything is timed against unfinished balances.
    if (!settled.done())
        throw std::runtime_error(settled.failure);
}

} // namespace vlm::bench
