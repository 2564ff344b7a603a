#include "bench/raw_balance_pages.h"
#include "bench/raw_server.h"

#include <algorithm>

namespace vlm::bench {

namespace {

// The server's keys order text through the folding function, byte by byte: so must the queries. A
// line's balances are read from the line's first key on, as the engine reads them, and the page ends at
// the next line's first: held to the line by an equality, the statement was planned anew at every run
// (the server's estimate of a line's rows for a value it is not shown favoured sorting the whole line),
// three times as long as reading the page.
SqlDialect serverWords()
{
    return { "krdexres", "articulo", "unidades",
        [](const std::string& alias, const char* name) { return alias + ".\"" + name + "\""; },
        [](const std::string& text) { return "vlm_fold(" + text + ") COLLATE \"C\""; },
        [](int number) { return "$" + std::to_string(number); }, true };
}

// The pages read straight through libpq.
class ServerBalancePages final : public RawBalancePages {
public:
    ServerBalancePages(const StoreAddress& store, const Tab& tab)
        : tab_(tab)
        , server_(store)
    {
        const BalanceStatements s = balanceStatements(serverWords(), tab);
        server_.prepare("first", s.first);
        server_.prepare("last", s.last);
        server_.prepare("from", s.from);
    }

    void first(int rows, Page& page) override { read("first", nullptr, rows, page, false); }
    void last(int rows, Page& page) override { read("last", nullptr, rows, page, true); }
    void from(const std::string& value, int rows, Page& page) override
    {
        read("from", value.c_str(), rows, page, false);
    }
    void forgetStatements() override { server_.forgetStatements(); }

private:
    void read(const char* name, const char* value, int rows, Page& page, bool backward)
    {
        std::vector<const char*> values;
        if (!tab_.range.empty())
            values.push_back(tab_.range.c_str());
        if (value)
            values.push_back(value);
        const RawServer::Result result = server_.runPage(name, rows, values);
        const bool keyset = tab_.order == Order::LineArticle && !tab_.range.empty();
        page.clear();
        for (int r = 0; r < RawServer::rows(result) && (!keyset || RawServer::text(result, r, 7) == "t"); ++r)
            page.push_back({ static_cast<Long>(RawServer::integer(result, r, 0)),
                std::string(RawServer::text(result, r, 1)), static_cast<Long>(RawServer::integer(result, r, 2)),
                RawServer::integer(result, r, 3), RawServer::real(result, r, 4),
                std::string(RawServer::text(result, r, 5)), std::string(RawServer::text(result, r, 6)) });
        if (backward)
            std::reverse(page.begin(), page.end());
    }

    Tab tab_;
    RawServer server_;
};

} // namespace

std::unique_ptr<RawBalancePages> rawServerBalancePages(const StoreAddress& store, const RawBalancePages::Tab& tab)
{
    return std::make_unique<ServerBalancePages>(store, tab);
}

} // namespace vlm::bench
