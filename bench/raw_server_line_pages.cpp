/*
 * Reads pages of movement lines straight through libpq, forwards or backwards along the key of
 * movement number, folded product line, article and position. Each page method runs one of the
 * statements named in the constructor and hands the result to read(), which fills the caller's
 * page. after() and before() take their starting key from the page they are about to replace, so
 * the caller passes back the page it last got; an empty one stays as it is.
 */
#include "bench/raw_line_pages.h"
#include "bench/raw_server.h"

#include <algorithm>
#include <string_view>

namespace vlm::bench {

namespace {

// The server's keys order text through the folding function, byte by byte: so must the queries, or
// the server could not walk the key.
const std::string Columns
    = "SELECT \"NROMOV\", \"LINCOD\", \"ARTCOD\", _pos, \"CANTID\", \"PRECIO\", \"TOTAL\" FROM detmov ";
// The text ends at the dollar sign, and each statement adds its own parameter number: Up + "1"
// gives LIMIT $1, and after the four key values the limit is $5.
const std::string Up = " ORDER BY \"NROMOV\", vlm_fold(\"LINCOD\") COLLATE \"C\", \"ARTCOD\", _pos LIMIT $";
// Every column turns round, so LIMIT takes the rows nearest the end or nearest the given key;
// read() then puts them back in ascending order.
const std::string Down
    = " ORDER BY \"NROMOV\" DESC, vlm_fold(\"LINCOD\") COLLATE \"C\" DESC, \"ARTCOD\" DESC, _pos DESC LIMIT $";
// Compared as one row value, so a tie on the movement goes on to the product line, then the
// article, then the position. The fields and their order must match those of Up and Down.
const std::string Tuple = "(\"NROMOV\", vlm_fold(\"LINCOD\") COLLATE \"C\", \"ARTCOD\", _pos)";
const std::string KeyValues = "($1, vlm_fold($2) COLLATE \"C\", $3, $4)";

// The pages read straight through libpq.
class ServerLinePages final : public RawLinePages {
public:
    explicit ServerLinePages(const StoreAddress& store)
        : server_(store)
    {
        server_.prepare("first", Columns + Up + "1");
        server_.prepare("last", Columns + Down + "1");
        server_.prepare("from", Columns + "WHERE \"NROMOV\" >= $1" + Up + "2");
        server_.prepare("after", Columns + "WHERE " + Tuple + " > " + KeyValues + Up + "5");
        server_.prepare("before", Columns + "WHERE " + Tuple + " < " + KeyValues + Down + "5");
        // Left joins keep a line whose article or unit is not found, with NULL in its place, and
        // code 0 matches nothing in either table.
        server_.prepare("first_with_article",
            "SELECT d.\"NROMOV\", d.\"LINCOD\", d.\"ARTCOD\", d._pos, d.\"CANTID\", d.\"PRECIO\", d.\"TOTAL\", "
            "a.\"ARTNOM\", u.\"UNDABR\", d.\"EXONERADO\" "
            "FROM detmov d LEFT JOIN articulo a ON a.\"ARTCOD\" = d.\"ARTCOD\" AND NOT (a.\"ARTCOD\" = 0) "
            "LEFT JOIN unidades u ON u.\"UNDCOD\" = d.\"UNDCOD\" AND NOT (u.\"UNDCOD\" = 0) "
            "ORDER BY d.\"NROMOV\", vlm_fold(d.\"LINCOD\") COLLATE \"C\", d.\"ARTCOD\", d._pos LIMIT $1");
    }

    void forgetStatements() override { server_.forgetStatements(); }
    void first(int rows, Page& page) override { read(server_.runPage("first", rows, {}), page, false); }
    void last(int rows, Page& page) override { read(server_.runPage("last", rows, {}), page, true); }
    void from(Long nromov, int rows, Page& page) override
    {
        const std::string from = std::to_string(nromov);
        read(server_.runPage("from", rows, { from.c_str() }), page, false);
    }
    void after(int rows, Page& page) override
    {
        // The key is read out of the page before read() clears it: run() has its result by the
        // time read() starts.
        if (!page.empty())
            read(run("after", page.back().key, rows), page, false);
    }
    void before(int rows, Page& page) override
    {
        if (!page.empty())
            read(run("before", page.front().key, rows), page, true);
    }
    void firstWithArticle(int rows, Page& page) override
    {
        read(server_.runPage("first_with_article", rows, {}), page, false, true);
    }

private:
    RawServer::Result run(const char* name, const Key& key, int rows)
    {
        // Named strings, because runPage gets bare pointers into them and they must outlive the
        // call.
        const std::string nromov = std::to_string(key.nromov), artcod = std::to_string(key.artcod),
                          position = std::to_string(key.position);
        return server_.runPage(name, rows, { nromov.c_str(), key.lincod.c_str(), artcod.c_str(), position.c_str() });
    }

    static void read(const RawServer::Result& result, Page& page, bool backward, bool withArticle = false)
    {
        page.clear();
        for (int r = 0; r < RawServer::rows(result); ++r) {
            Line line;
            line.key.nromov = static_cast<Long>(RawServer::integer(result, r, 0));
            line.key.lincod.assign(RawServer::text(result, r, 1));
            line.key.artcod = static_cast<Long>(RawServer::integer(result, r, 2));
            line.key.position = RawServer::integer(result, r, 3);
            line.cantid = RawServer::real(result, r, 4);
            line.precio = RawServer::real(result, r, 5);
            line.total = RawServer::real(result, r, 6);
            if (withArticle) {
                line.artnom.assign(RawServer::text(result, r, 7));
                line.undabr.assign(RawServer::text(result, r, 8));
                line.exempt = std::string_view(RawServer::text(result, r, 9)) == "SI";
            }
            page.push_back(std::move(line));
        }
        if (backward)
            std::reverse(page.begin(), page.end());
    }

    RawServer server_;
};

} // namespace

std::unique_ptr<RawLinePages> rawServerLinePages(const StoreAddress& store)
{
    return std::make_unique<ServerLinePages>(store);
}

} // namespace vlm::bench
