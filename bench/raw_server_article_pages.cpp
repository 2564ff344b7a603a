/*
 * Pages articles with their stock balances from the server, ordered by folded name, then article
 * position, then balance position. The constructor names the statements; each move fills one in
 * from a row at the page's edge and the shared reader replaces the page with the result. An
 * article with several balances gives several rows, so the edge needs both positions to tell them
 * apart. As the page carries the place in the list, the caller passes it back to go on.
 */
#include "bench/raw_article_pages.h"
#include "bench/raw_server.h"

#include <algorithm>

namespace vlm::bench {

namespace {

// The "C" collation compares the folded names byte by byte, whatever the database's own locale.
// The filters and the ordering share this text so that they cannot disagree.
const std::string Name = "vlm_fold(a.\"ARTNOM\") COLLATE \"C\"";
// An article without a balance still gives one row, with 0 for the missing values. That keeps NULL
// out of the sort key, where comparisons with it would drop the row.
const std::string Columns = "SELECT a.\"ARTNOM\", a._pos, COALESCE(k._pos, 0), a.\"ARTCOD\", COALESCE(k.\"ALMCOD\", "
                            "0), COALESCE(k.\"SALACT\", 0) "
                            "FROM articulo a LEFT JOIN krdexres k ON k.\"ARTCOD\" = a.\"ARTCOD\" ";
// Must end in LIMIT and a dollar sign: the constructor adds the number, and runPage looks for that
// ending to write the size in.
const std::string Up = " ORDER BY " + Name + ", a._pos, COALESCE(k._pos, 0) LIMIT $";
const std::string Down = " ORDER BY " + Name + " DESC, a._pos DESC, COALESCE(k._pos, 0) DESC LIMIT $";
// As on the local store: the name and position bound the scan by the name key, and only the edge
// article's own rows are told apart by the balance's position.
const std::string ArticleTuple = "(" + Name + ", a._pos)";
// The edge name arrives as stored and is folded here, so both sides of the comparison have the
// same form.
const std::string EdgeValues = "(vlm_fold($1) COLLATE \"C\", $2)";

// The pages read straight through libpq.
class ServerArticlePages final : public RawArticlePages {
public:
    explicit ServerArticlePages(const StoreAddress& store)
        : server_(store)
    {
        server_.prepare("first", Columns + Up + "1");
        server_.prepare("from", Columns + "WHERE " + Name + " >= vlm_fold($1) COLLATE \"C\"" + Up + "2");
        // The tuple test lets the edge article in again, and the second test drops its rows
        // already shown. With the edge at article 8 and balance 30, article 8 with balance 31
        // passes and balance 30 does not, while article 9 of the same name passes whatever its
        // balance.
        server_.prepare("after",
            Columns + "WHERE " + ArticleTuple + " >= " + EdgeValues + " AND (a._pos <> $2 OR COALESCE(k._pos, 0) > $3)"
                + Up + "4");
        // The mirror of the statement above; its descending order makes LIMIT keep the rows
        // nearest to the edge.
        server_.prepare("before",
            Columns + "WHERE " + ArticleTuple + " <= " + EdgeValues + " AND (a._pos <> $2 OR COALESCE(k._pos, 0) < $3)"
                + Down + "4");
        // The division drops the remainder and the offset counts from 0: with 7 articles it skips
        // 3 and returns the fourth name.
        server_.prepare("middle",
            "SELECT \"ARTNOM\" FROM articulo ORDER BY vlm_fold(\"ARTNOM\") COLLATE \"C\", _pos LIMIT 1 "
            "OFFSET (SELECT COUNT(*) FROM articulo) / 2");
    }

    void forgetStatements() override { server_.forgetStatements(); }
    void first(int rows, Page& page) override { read(server_.runPage("first", rows, {}), page, false); }
    void from(const std::string& name, int rows, Page& page) override
    {
        read(server_.runPage("from", rows, { name.c_str() }), page, false);
    }
    // The query finishes before the reader clears the page, so the edge row is still there while
    // its values are sent. An empty page has no edge and stays empty.
    void after(int rows, Page& page) override
    {
        if (!page.empty())
            read(run("after", page.back(), rows), page, false);
    }
    void before(int rows, Page& page) override
    {
        if (!page.empty())
            read(run("before", page.front(), rows), page, true);
    }
    // With no articles there is no row, and the name is empty.
    std::string middleName() override
    {
        const RawServer::Result result = server_.run("middle", {});
        return RawServer::rows(result) > 0 ? std::string(RawServer::text(result, 0, 0)) : std::string();
    }

private:
    RawServer::Result run(const char* name, const Row& edge, int rows)
    {
        // Held in named strings because the parameter list carries bare pointers, which must stay
        // good until the statement has run.
        const std::string article = std::to_string(edge.articlePosition),
                          balance = std::to_string(edge.balancePosition);
        return server_.runPage(name, rows, { edge.artnom.c_str(), article.c_str(), balance.c_str() });
    }

    // The column numbers follow the shared SELECT list. Backward results arrive nearest first and
    // are reversed, so the page ends up in ascending order either way.
    static void read(const RawServer::Result& result, Page& page, bool backward)
    {
        page.clear();
        for (int r = 0; r < RawServer::rows(result); ++r) {
            Row row;
            row.artnom.assign(RawServer::text(result, r, 0));
            row.articlePosition = RawServer::integer(result, r, 1);
            row.balancePosition = RawServer::integer(result, r, 2);
            row.artcod = static_cast<Long>(RawServer::integer(result, r, 3));
            row.almcod = static_cast<Long>(RawServer::integer(result, r, 4));
            row.salact = RawServer::real(result, r, 5);
            page.push_back(std::move(row));
        }
        if (backward)
            std::reverse(page.begin(), page.end());
    }

    RawServer server_;
};

} // namespace

std::unique_ptr<RawArticlePages> rawServerArticlePages(const StoreAddress& store)
{
    return std::make_unique<ServerArticlePages>(store);
}

} // namespace vlm::bench
