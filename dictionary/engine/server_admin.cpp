#include "dictionary/engine/server_admin.h"

#include "dictionary/engine/sql_quote.h"
#include "dictionary/engine/table.h"

#include <libpq-fe.h>
#include <memory>

namespace vlm {

namespace {

Status run(const std::string& server, const std::string& sql)
{
    std::unique_ptr<PGconn, void (*)(PGconn*)> conn(PQconnectdb(server.c_str()), PQfinish);
    if (PQstatus(conn.get()) != CONNECTION_OK)
        return Status::error(ErrorCode::FileSystemError,
            "No se puede conectar con el servidor: " + std::string(PQerrorMessage(conn.get())));
    std::unique_ptr<PGresult, void (*)(PGresult*)> result(PQexec(conn.get(), sql.c_str()), PQclear);
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK && PQresultStatus(result.get()) != PGRES_TUPLES_OK)
        return Status::error(
            ErrorCode::FileSystemError, "El servidor rechazó «" + sql + "»: " + PQresultErrorMessage(result.get()));
    return Status::ok();
}

} // namespace

Status makeDatabase(const std::string& server, const std::string& name)
{
    return run(server, "CREATE DATABASE " + quoteIdentifier(name) + " TEMPLATE template0 ENCODING 'UTF8'");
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
        "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = " + name
            + "' AND pid <> pg_backend_pid()");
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
