/*
 * Wraps one libpq session: it connects, sets the session up, and runs named statements whose
 * parameters and results travel as text. Naming a statement merely stores its SQL; the first run
 * prepares it on the server, and later runs reuse it. Page statements get one such entry for each
 * page size. Results are owned by the handle returned, and the readers at the end decode their
 * fields.
 */
#include "bench/raw_server.h"

#include <charconv>
#include <libpq-fe.h>
#include <stdexcept>
#include <utility>

namespace vlm::bench {

namespace {

// Doubles each quote inside the name, so a"b becomes "a""b" and stays one identifier.
std::string quotedIdentifier(const std::string& name)
{
    std::string out = "\"";
    for (char c : name)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

} // namespace

void RawServer::ResultFree::operator()(pg_result* result) const
{
    PQclear(result);
}

RawServer::RawServer(const StoreAddress& store)
    : conn_(PQconnectdb(store.server.c_str()))
{
    // libpq hands back a connection object even when connecting fails. It has to be finished here,
    // since a constructor that throws gets no destructor call, and the message is copied first
    // because it is freed with the connection.
    if (PQstatus(conn_) != CONNECTION_OK) {
        const std::string why = PQerrorMessage(conn_);
        PQfinish(conn_);
        throw std::runtime_error("raw libpq, connecting to " + store.server + ": " + why);
    }
    // With the schema first on the search path, the statements can name tables without it. The
    // lock wait is in milliseconds, so 2000 is two seconds.
    exec("SET standard_conforming_strings = on; SET client_encoding = 'UTF8'; SET search_path TO "
        + quotedIdentifier(store.schema) + ", pg_catalog; SET lock_timeout = 2000");
}

RawServer::~RawServer()
{
    PQfinish(conn_);
}

// Passes a good result through, still owned by the caller, and frees a failed one before throwing.
pg_result* RawServer::check(pg_result* result, const std::string& what)
{
    // libpq gives a null result when it could not send the command or ran out of memory; the
    // reason is then on the connection.
    const ExecStatusType state = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (state == PGRES_COMMAND_OK || state == PGRES_TUPLES_OK)
        return result;
    const std::string why = result ? PQresultErrorMessage(result) : PQerrorMessage(conn_);
    PQclear(result);
    throw std::runtime_error("raw libpq, " + what + ": " + why);
}

void RawServer::exec(const std::string& sql)
{
    PQclear(check(PQexec(conn_, sql.c_str()), sql));
}

// Naming a statement again replaces its SQL and forgets its server name, so the next run prepares
// it anew.
void RawServer::prepare(const char* name, const std::string& sql)
{
    statements_[name] = { sql, {} };
}

RawServer::Result RawServer::run(const char* name, const std::vector<const char*>& values)
{
    const auto found = statements_.find(std::string_view(name));
    if (found == statements_.end())
        throw std::runtime_error(std::string("raw libpq: no statement ") + name);
    Named& named = found->second;
    if (named.prepared.empty()) {
        // The counter keeps server names apart, as in "first_1", because preparing a name already
        // in use in the session is an error.
        const std::string prepared = name + ("_" + std::to_string(++preparations_));
        PQclear(check(PQprepare(conn_, prepared.c_str(), named.sql.c_str(), 0, nullptr), named.sql));
        named.prepared = prepared;
    }
    return Result(check(PQexecPrepared(conn_, named.prepared.c_str(), static_cast<int>(values.size()), values.data(),
                            nullptr, nullptr, 0),
        name));
}

// For "after" with 20 rows, the final LIMIT $4 is cut off and LIMIT 20 put in its place, stored as
// "after_rows20". The values passed must therefore leave the size out. An unknown name, or SQL
// without that ending, throws.
RawServer::Result RawServer::runPage(const char* name, int rows, const std::vector<const char*>& values)
{
    const std::string sized = std::string(name) + "_rows" + std::to_string(rows);
    if (!statements_.contains(sized)) {
        const auto found = statements_.find(std::string_view(name));
        const std::size_t limit = found == statements_.end() ? std::string::npos : found->second.sql.rfind(" LIMIT $");
        if (limit == std::string::npos)
            throw std::runtime_error(std::string("raw libpq: no page statement ") + name);
        statements_[sized] = { found->second.sql.substr(0, limit) + " LIMIT " + std::to_string(rows), {} };
    }
    return run(sized.c_str(), values);
}

int RawServer::rows(const Result& result)
{
    return PQntuples(result.get());
}

// The view points into the result and is good only while that result lives. SQL NULL reads as
// empty text.
std::string_view RawServer::text(const Result& result, int row, int column)
{
    return { PQgetvalue(result.get(), row, column), static_cast<std::size_t>(PQgetlength(result.get(), row, column)) };
}

// Empty text, and so SQL NULL, leaves the value at 0.
std::int64_t RawServer::integer(const Result& result, int row, int column)
{
    const std::string_view t = text(result, row, column);
    std::int64_t out = 0;
    std::from_chars(t.data(), t.data() + t.size(), out);
    return out;
}

// from_chars ignores the locale, so the decimal point is read the same on any machine.
double RawServer::real(const Result& result, int row, int column)
{
    const std::string_view t = text(result, row, column);
    double out = 0;
    std::from_chars(t.data(), t.data() + t.size(), out);
    return out;
}

void dropSchema(const StoreAddress& store)
{
    // The session is opened on "public" so that it does not rest on the schema about to go. The
    // temporary session closes at the end of the statement below.
    StoreAddress catalog = store;
    catalog.schema = "public";
    RawServer(catalog).exec(
        "SET client_min_messages = warning; DROP SCHEMA IF EXISTS " + quotedIdentifier(store.schema) + " CASCADE");
}

} // namespace vlm::bench
