/*
 * Adds to the price list the rows that articles lack, inside one transaction that covers both
 * files. The articles are first read into memory, then each one's own key of line, article and
 * unit is looked up, and a row is added where the look-up finds none. Every failure returns before
 * a successful commit, with a count of 0 and the name of the file concerned in front of the
 * message.
 */
#include "concession/menus/price_initialisation.h"

#include "dictionary/engine/transaction.h"

#include <string_view>
#include <vector>

namespace vlm::concession {

namespace {

std::string priceFailure(std::string_view file, const Status& status)
{
    return std::string(file) + ": " + status.message;
}

// Articles are read first and priced after, so that no row added moves the reading of the articles.
Status articlesInCodeOrder(File<Articulo>& articles, std::vector<Articulo>& out)
{
    articles.clear();
    articles.rec.ARTCOD = 0;
    // Reading starts from code 0 in the order of this key, so the buffer has to be set before the
    // position is.
    articles.setAtBuffer("Articu06");
    for (;;) {
        const Status read = articles.next();
        if (read.code == ErrorCode::NoMoreRecords)
            return Status::ok();
        if (!read)
            return read;
        out.push_back(articles.rec);
    }
}

// Whether the article's own row is there; any answer but "not found" leaves the article alone.
Status ownRowMissing(File<Precios>& prices, const Articulo& article, bool& missing)
{
    prices.clear();
    prices.rec.LINCOD = article.LINCOD;
    prices.rec.ARTCOD = article.ARTCOD;
    prices.rec.UNDCOD = article.UNDCOD;
    const Status found = prices.get("KeyControl");
    // "Not found" is turned into success with `missing` set; a row that is there gives success
    // with it unset, and any other status goes back as the error.
    missing = found.code == ErrorCode::KeyNotFound;
    return missing || found ? Status::ok() : found;
}

Status addOwnRow(File<Precios>& prices, const Articulo& article)
{
    // The whole record is replaced, so nothing the look-up left in the buffer reaches the new row.
    prices.rec = Precios { .LINCOD = article.LINCOD,
        .LINCOD2 = article.LINCOD,
        .ARTCOD = article.ARTCOD,
        .ARTNOM = article.ARTNOM,
        .UNDCOD = article.UNDCOD,
        .MONCOD = "MN",
        .PRECIO = 0.0,
        .IMPRIME = "NO",
        .MARCA = "NO" };
    return prices.add();
}

} // namespace

PriceInitialisation initialisePrices(File<Articulo>& articles, File<Precios>& prices)
{
    Transaction tx({ &articles, &prices });
    if (!tx.started())
        return { 0, priceFailure("Precios", tx.status()) };
    std::vector<Articulo> all;
    if (Status read = articlesInCodeOrder(articles, all); !read)
        return { 0, priceFailure("Articulo", read) };
    PriceInitialisation pass;
    for (const Articulo& article : all) {
        bool missing = false;
        if (Status looked = ownRowMissing(prices, article, missing); !looked)
            return { 0, priceFailure("Precios", looked) };
        if (!missing)
            continue;
        // A row another station added since the look-up is the row wanted.
        const Status added = addOwnRow(prices, article);
        // Skipped ahead of the count, so `added` tells only the rows this pass put in.
        if (added.code == ErrorCode::DuplicateKey)
            continue;
        if (!added)
            return { 0, priceFailure("Precios", added) };
        ++pass.added;
    }
    if (Status committed = tx.commit(); !committed)
        return { 0, priceFailure("Precios", committed) };
    return pass;
}

} // namespace vlm::concession
