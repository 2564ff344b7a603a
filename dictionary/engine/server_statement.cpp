/*
 * Runs the engine's SQL on a PostgreSQL server through libpq. The constructor rewrites the
 * parameters, `bind` keeps values as text, and the first `step` sends them and receives the whole
 * result; later steps only move `row_` through it. New values or a new batch size therefore count
 * only from the first `step` after a `reset`, which drops the rows but keeps the values and the
 * prepared statements.
 */
#include "dictionary/engine/server_statement.h"

#include "dictionary/engine/server_connection.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <libpq-fe.h>

namespace vlm {

namespace {

// The engine writes parameters ?1..?n; the server reads $1..$n. The engine's SQL holds no text
// literal with a question mark in it.
std::string serverSql(const std::string& sql, int& parameters)
{
    std::string out;
    out.reserve(sql.size());
    for (std::size_t i = 0; i < sql.size(); ++i) {
        if (sql[i] == '?' && i + 1 < sql.size() && std::isdigit(static_cast<unsigned char>(sql[i + 1]))) {
            std::size_t j = i + 1;
            int n = 0;
            while (j < sql.size() && std::isdigit(static_cast<unsigned char>(sql[j])))
                n = n * 10 + (sql[j++] - '0');
            // The highest number, not a count: SQL that uses only ?2 still gets two places in
            // `values_`.
            parameters = std::max(parameters, n);
            out += '$';
            out.append(sql, i + 1, j - i - 1);
            // The loop's own increment then lands on the first character after the digits: in "x =
            // ?12 AND", `i` goes from 4 to 6, then 7.
            i = j - 1;
        } else {
            out += sql[i];
        }
    }
    return out;
}

} // namespace

// Relies on the order the members are declared in: `serverSql` sets `parameters_` while `sql_` is
// made, and `values_` is sized from it afterwards. `writes_` sees only a capitalised first word,
// so SQL opening with WITH or a space counts as a read.
ServerStatement::ServerStatement(ServerConnection& connection, const std::string& sql)
    : connection_(connection)
    , sql_(serverSql(sql, parameters_))
    , values_(static_cast<std::size_t>(parameters_))
    , writes_(sql_.starts_with("INSERT") || sql_.starts_with("UPDATE") || sql_.starts_with("DELETE"))
{
}

ServerStatement::~ServerStatement()
{
    reset();
    // Statements taken in an earlier epoch went with their connection and are not released.
    if (preparedIn_ != 0 && preparedIn_ == connection_.epoch())
        for (const Sized& sized : prepared_)
            connection_.releasePrepared(*sized.prepared);
}

// Indexes start at 1, and one out of range is ignored. A parameter never bound is sent as empty
// text, not as NULL.
void ServerStatement::bind(int index, std::int64_t value)
{
    if (index >= 1 && index <= parameters_)
        values_[static_cast<std::size_t>(index - 1)] = std::to_string(value);
}

void ServerStatement::bind(int index, double value)
{
    if (index < 1 || index > parameters_)
        return;
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr; // shortest text that reads back exactly
    values_[static_cast<std::size_t>(index - 1)].assign(buffer, end);
}

void ServerStatement::bind(int index, std::string_view value)
{
    if (index >= 1 && index <= parameters_)
        values_[static_cast<std::size_t>(index - 1)].assign(value);
}

void ServerStatement::run()
{
    PGconn* conn = connection_.live();
    // Kept apart from `batchRows_`, which may change while these rows are read; `batchEnded` must
    // compare with the size that ran.
    ranLimit_ = std::max(batchRows_, 0);
    const std::string& name = preparedFor(ranLimit_);
    std::vector<const char*> values;
    // These point into `values_`, which must not change until the call returns.
    values.reserve(values_.size());
    for (const std::string& v : values_)
        values.push_back(v.c_str());
    result_ = connection_.check(writes_
            ? connection_.execWrite(name, values)
            : PQexecPrepared(conn, name.c_str(), static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0),
        true);
    rows_ = PQntuples(result_);
    row_ = -1;
}

// A connection made anew holds none of the statements prepared before. Sizes past the few kept are let
// go of, the longest unused first: a list whose page changes size with its window would otherwise
// hold one statement a size behind it.
const std::string& ServerStatement::preparedFor(int limit)
{
    if (preparedIn_ != connection_.epoch()) {
        prepared_.clear();
        preparedIn_ = connection_.epoch();
    }
    const auto found = std::ranges::find(prepared_, limit, &Sized::limit);
    if (found != prepared_.end()) {
        // Moves the size found to the front and keeps the others in order: 20, 0, 50 becomes 50,
        // 20, 0 when 50 is asked for.
        std::rotate(prepared_.begin(), found, found + 1);
        return prepared_.front().prepared->name;
    }
    // The limit goes at the very end, so a batch size suits only SQL that can take a LIMIT there.
    ServerConnection::Prepared& made
        = connection_.usePrepared(limit > 0 ? sql_ + " LIMIT " + std::to_string(limit) : sql_);
    if (prepared_.size() == MostSizesKept) {
        connection_.releasePrepared(*prepared_.back().prepared);
        prepared_.pop_back();
    }
    prepared_.insert(prepared_.begin(), Sized { limit, &made });
    return made.name;
}

bool ServerStatement::step()
{
    if (!result_)
        run();
    // Stops at `rows_`: two rows give true, true, then false until a `reset`, without running
    // again.
    if (row_ < rows_)
        ++row_;
    return row_ < rows_;
}

void ServerStatement::reset()
{
    PQclear(result_);
    result_ = nullptr;
    rows_ = 0;
    row_ = -1;
    ahead_ = 0;
}

bool ServerStatement::batchEnded() const
{
    // A full batch may have more behind it: 20 rows under LIMIT 20 say true once passed, 13 say
    // false. When exactly 20 were left, the next batch comes back empty.
    return ranLimit_ > 0 && result_ && rows_ == ranLimit_ && row_ >= rows_;
}

const char* ServerStatement::value(int column) const
{
    // `step` leaves `ahead_` as it is, so the offset holds until `lookAhead` or `reset` changes
    // it.
    return PQgetvalue(result_, row_ + ahead_, column);
}

std::int64_t ServerStatement::integer(int column) const
{
    const char* text = value(column);
    std::int64_t out = 0;
    // NULL arrives as empty text and reads as 0, as does a number too large; "12.5" reads as 12.
    std::from_chars(text, text + PQgetlength(result_, row_ + ahead_, column), out);
    return out;
}

double ServerStatement::real(int column) const
{
    const char* text = value(column);
    double out = 0;
    std::from_chars(text, text + PQgetlength(result_, row_ + ahead_, column), out);
    return out;
}

std::string_view ServerStatement::text(int column) const
{
    // The view points into the result and is good only until `reset`.
    return { value(column), static_cast<std::size_t>(PQgetlength(result_, row_ + ahead_, column)) };
}

int ServerStatement::changes() const
{
    // Must be read before `reset`; a command that reports no count gives empty text, hence 0.
    return result_ ? std::atoi(PQcmdTuples(result_)) : 0;
}

} // namespace vlm
