#include "dictionary/engine/server_admin.h"

#include "dictionary/engine/sql_quote.h"
#include "dictionary/engine/table.h"

#include <libpq-fe.h>
#include <map>
#include <memory>
#include <vector>

namespace vlm {

namespace {

using AdminConnection = std::unique_ptr<PGconn, void (*)(PGconn*)>;

// A new session costs the server a process started and set up, more than the statement it runs: the
// thread keeps one session for each server it administers (a test makes a database and drops it) and
// opens it again when the server has ended it (a server stopped and started again).
PGconn* adminSession(const std::string& server, bool fresh)
{
    thread_local std::map<std::string, AdminConnection> sessions;
    auto found = sessions.find(server);
    if (found == sessions.end())
        found = sessions.emplace(server, AdminConnection(nullptr, PQfinish)).first;
    AdminConnection& conn = found->second;
    if (fresh || !conn || PQstatus(conn.get()) != CONNECTION_OK)
        conn.reset(PQconnectdb(server.c_str()));
    return conn.get();
}

// Runs a statement; `rows` takes the first column of what it answers.
Status run(const std::string& server, const std::string& sql, std::vector<std::string>* rows = nullptr)
{
    for (bool fresh : { false, true }) {
        PGconn* conn = adminSession(server, fresh);
        if (PQstatus(conn) != CONNECTION_OK)
            return Status::error(ErrorCode::FileSystemError,
                "No se puede conectar con el servidor: " + std::string(PQerrorMessage(conn)));
        std::unique_ptr<PGresult, void (*)(PGresult*)> result(PQexec(conn, sql.c_str()), PQclear);
        const ExecStatusType status = PQresultStatus(result.get());
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
            for (int row = 0; rows && row < PQntuples(result.get()); ++row)
                rows->emplace_back(PQgetvalue(result.get(), row, 0));
            return Status::ok();
        }
        // A session the server ended since its last statement fails the next one: once more on a new one.
        if (!fresh && PQstatus(conn) != CONNECTION_OK)
            continue;
        return Status::error(
            ErrorCode::FileSystemError, "El servidor rechazó «" + sql + "»: " + PQresultErrorMessage(result.get()));
    }
    return Status::ok();
}

} // namespace

// Copying the template's files (with a checkpoint, which a database of a few pages makes short) costs
// the server a third of what writing each of its pages to the log costs, the default since PostgreSQL 15;
// an older server only copies.
Status makeDatabase(const std::string& server, const std::string& name)
{
    PGconn* conn = adminSession(server, false);
    const bool chooses = PQstatus(conn) == CONNECTION_OK && PQserverVersion(conn) >= 150000;
    return run(server,
        "CREATE DATABASE " + quoteIdentifier(name) + " TEMPLATE template0 ENCODING 'UTF8'"
            + (chooses ? " STRATEGY FILE_COPY" : ""));
}

Status copyDatabase(const std::string& server, const std::string& from, const std::string& name)
{
    return run(server,
        "CREATE DATABASE " + quoteIdentifier(name) + " TEMPLATE " + quoteIdentifier(from) + " STRATEGY FILE_COPY");
}

Status dropDatabase(const std::string& server, const std::string& name)
{
    return run(server, "DROP DATABASE IF EXISTS " + quoteIdentifier(name) + " WITH (FORCE)");
}

Status endSessions(const std::string& server, const std::string& database)
{
    std::string name = "'";
    for (char c : database)
        name += c == '\'' ? std::string("''") : std::string(1, c);
    return run(server,
        "SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity WHERE datname = " + name
            + "' AND pid <> pg_backend_pid()");
}

Status allowConnections(const std::string& server, const std::string& database, bool allowed)
{
    return run(
        server, "ALTER DATABASE " + quoteIdentifier(database) + " ALLOW_CONNECTIONS " + (allowed ? "true" : "false"));
}

Status tablesIn(const std::string& database, std::vector<std::string>& tables)
{
    tables.clear();
    return run(database,
        "SELECT CASE WHEN relname IS NULL THEN nspname ELSE nspname || '.' || relname || ': ' || (xpath("
        "'/row/c/text()', query_to_xml(format('SELECT count(*) AS c FROM %I.%I', nspname, relname), false, true, "
        "'')))[1]::text END "
        "FROM pg_namespace n LEFT JOIN pg_class c ON c.relnamespace = n.oid AND c.relkind IN ('r', 'p') "
        "WHERE nspname NOT LIKE 'pg\\_%' AND nspname <> 'information_schema' ORDER BY 1",
        &tables);
}

std::string onDatabase(const std::string& server, const std::string& name)
{
    std::unique_ptr<PQconninfoOption, void (*)(PQconninfoOption*)> options(
        PQconninfoParse(server.c_str(), nullptr), PQconninfoFree);
    if (!options)
        return server;
    auto value = [](std::string_view text) {
        std::string out = "'";
        for (char c : text)
            out += c == '\'' || c == '\\' ? std::string("\\") + c : std::string(1, c);
        return out + "'";
    };
    std::string out;
    for (PQconninfoOption* o = options.get(); o->keyword; ++o)
        if (o->val && *o->val && std::string_view(o->keyword) != "dbname")
            out += std::string(o->keyword) + "=" + value(o->val) + " ";
    return out + "dbname=" + value(name);
}

} // namespace vlm
