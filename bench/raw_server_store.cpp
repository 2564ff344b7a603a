#include "bench/raw_server.h"
#include "bench/raw_store.h"

#include <charconv>
#include <libpq-fe.h>
#include <stdexcept>

namespace vlm::bench {

namespace {

constexpr unsigned IntegerType = 20; // bigint
constexpr unsigned RealType = 701; // double precision
constexpr int MonthBatch = 4096; // headers a read of a month asks for at a time, as many as the engine's batches

// The same work straight through libpq, over the schema the engine made.
class ServerRawStore final : public RawStore {
public:
    explicit ServerRawStore(const StoreAddress& store)
        : server_(store)
    {
        server_.prepare("insert_line",
            "INSERT INTO detmov (\"NROMOV\", \"LINCOD\", \"ARTCOD\", \"CANTID\", \"UNDCOD\", \"PRECIO\", \"TOTAL\", "
            "\"TOTSOL\", \"EQUIVALENCIA\", "
            "\"EXONERADO\", \"FECHA\") VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11)");
        const std::string batch = " ORDER BY \"FECHA\", \"NUMERO\", _pos LIMIT " + std::to_string(MonthBatch);
        server_.prepare("headers_by_date", "SELECT * FROM cabmov WHERE \"FECHA\" BETWEEN $1 AND $2" + batch);
        server_.prepare("headers_by_date_after",
            "SELECT * FROM cabmov WHERE (\"FECHA\", \"NUMERO\", _pos) > ($1, $2, $3) AND \"FECHA\" <= $4" + batch);
        server_.prepare("line_page",
            "SELECT * FROM detmov WHERE \"NROMOV\" >= $1 ORDER BY \"NROMOV\", vlm_fold(\"LINCOD\") COLLATE \"C\", "
            "\"ARTCOD\", _pos "
            "LIMIT $2");
        server_.prepare("count_lines", "SELECT COUNT(*) FROM detmov");
    }

    std::int64_t countLines() override { return RawServer::integer(server_.run("count_lines", {}), 0, 0); }

    std::int64_t addLines(const std::vector<DetMov>& lines) override
    {
        server_.exec("BEGIN");
        try {
            std::int64_t added = 0;
            for (const DetMov& d : lines) {
                NumberText text[9];
                const std::string lincod(d.LINCOD.str()), exonerado(d.EXONERADO.str());
                const std::vector<const char*> values { text[0](std::int64_t { d.NROMOV }), lincod.c_str(),
                    text[1](std::int64_t { d.ARTCOD }), text[2](d.CANTID), text[3](std::int64_t { d.UNDCOD }),
                    text[4](d.PRECIO), text[5](d.TOTAL), text[6](d.TOTSOL), text[7](d.EQUIVALENCIA), exonerado.c_str(),
                    text[8](std::int64_t { d.FECHA }) };
                added += std::atoi(PQcmdTuples(server_.run("insert_line", values).get()));
            }
            server_.exec("COMMIT");
            return added;
        } catch (...) {
            server_.exec("ROLLBACK");
            throw;
        }
    }

    // A month in batches, each going on from the last header read, one batch in memory at a time: the whole
    // month in one result (and two batches held at once) made the client build it all in memory, at the
    // full firm twice the engine's processor time for the same rows.
    ReadTally scanHeaders(StdDate from, StdDate to) override
    {
        NumberText a, b, c;
        ReadTally t;
        RawServer::Result result = server_.run("headers_by_date", { a(std::int64_t { from }), b(std::int64_t { to }) });
        for (;;) {
            const ReadTally read = tally(result, "\"NUMERO\"");
            t.rows += read.rows;
            t.checksum += read.checksum;
            const int last = RawServer::rows(result) - 1;
            if (last + 1 < MonthBatch)
                return t;
            const std::string day(RawServer::text(result, last, column(result, "\"FECHA\"")));
            const std::string number(RawServer::text(result, last, column(result, "\"NUMERO\"")));
            const std::string position(RawServer::text(result, last, column(result, "_pos")));
            result.reset();
            result = server_.run(
                "headers_by_date_after", { day.c_str(), number.c_str(), position.c_str(), c(std::int64_t { to }) });
        }
    }

    ReadTally readLinePage(Long nromov, int rows) override
    {
        NumberText a;
        return tally(server_.runPage("line_page", rows, { a(std::int64_t { nromov }) }), "\"ARTCOD\"");
    }

    void removeLinesAfter(Long nromov) override
    {
        server_.exec("DELETE FROM detmov WHERE \"NROMOV\" > " + std::to_string(nromov));
    }

private:
    // One row read into plain variables, the way a hand-written program would keep it.
    struct Row {
        std::vector<std::int64_t> integers;
        std::vector<double> reals;
        std::vector<std::string> texts;
    };

    static int column(const RawServer::Result& result, const char* name)
    {
        const int found = PQfnumber(result.get(), name);
        if (found < 0)
            throw std::runtime_error(std::string("raw libpq: no column ") + name);
        return found;
    }

    // Reads every row into plain variables and sums nromov * 7 + `second` over them.
    ReadTally tally(const RawServer::Result& result, const char* second)
    {
        const int columns = PQnfields(result.get());
        const int nromov = column(result, "\"NROMOV\"");
        const int other = column(result, second);
        row_.integers.resize(static_cast<std::size_t>(columns));
        row_.reals.resize(static_cast<std::size_t>(columns));
        row_.texts.resize(static_cast<std::size_t>(columns));
        ReadTally t;
        for (int r = 0; r < RawServer::rows(result); ++r) {
            for (int c = 0; c < columns; ++c) {
                const auto i = static_cast<std::size_t>(c);
                const unsigned type = PQftype(result.get(), c);
                if (type == IntegerType)
                    row_.integers[i] = RawServer::integer(result, r, c);
                else if (type == RealType)
                    row_.reals[i] = RawServer::real(result, r, c);
                else
                    row_.texts[i].assign(RawServer::text(result, r, c));
            }
            ++t.rows;
            t.checksum
                += row_.integers[static_cast<std::size_t>(nromov)] * 7 + row_.integers[static_cast<std::size_t>(other)];
        }
        return t;
    }

    RawServer server_;
    Row row_;
};

} // namespace

std::unique_ptr<RawStore> rawServerStore(const StoreAddress& store)
{
    return std::make_unique<ServerRawStore>(store);
}

} // namespace vlm::bench
