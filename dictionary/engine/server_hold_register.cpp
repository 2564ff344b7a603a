/*
 * Keeps a row for each file held exclusively in a table of the connection's schema, naming the
 * process that holds it. Taking a file needs `admit` first, which clears a stale row, and then
 * `enter`, which writes the new one; `leave` deletes it. Lookups of one file go through `holderOf`
 * and deletes through `crossOut`. No state is kept here between calls: the table holds it all.
 */
#include "dictionary/engine/server_hold_register.h"

#include "dictionary/engine/nocase_collation.h"
#include "dictionary/engine/process_identity.h"
#include "dictionary/engine/server_connection.h"
#include "dictionary/engine/server_statement.h"
#include "dictionary/engine/sql_quote.h"
#include "dictionary/engine/table.h"

#include <optional>
#include <utility>
#include <vector>

namespace vlm::hold_register {

namespace {

std::string registerIn(const std::string& schema)
{
    return quoteIdentifier(schema) + ".vlm_holds";
}

// The order `holderIn` reads them in: a column moved or added here must be moved or added there.
constexpr const char* HolderColumns = "machine, station, pid, process";

// `first` is where the holder's columns begin: 0 in `holderOf`, 1 in `crossOutTheGone`, whose
// column 0 is the file, so there the pid is read from column 3.
ProcessIdentity holderIn(const ServerStatement& entry, int first)
{
    return { std::string(entry.text(first)), std::string(entry.text(first + 1)),
        static_cast<int>(entry.integer(first + 2)), std::string(entry.text(first + 3)) };
}

std::optional<ProcessIdentity> holderOf(ServerConnection& connection, const std::string& table)
{
    ServerStatement entry(connection,
        std::string("SELECT ") + HolderColumns + " FROM " + registerIn(connection.schema()) + " WHERE file = ?1");
    entry.bind(1, std::string_view(table));
    if (!entry.step())
        return std::nullopt;
    ProcessIdentity holder = holderIn(entry, 0);
    // The holder owns copies of its texts by now; the views the statement gave die with this
    // reset.
    entry.reset();
    return holder;
}

// The process is matched as well as the file, so a row another process has written since the
// holder was read stays.
Status crossOut(ServerConnection& connection, const std::string& table, const std::string& process)
{
    return connection.exec("DELETE FROM " + registerIn(connection.schema()) + " WHERE file = " + quoteLiteral(table)
        + " AND process = " + quoteLiteral(process));
}

} // namespace

// The name is quoted as an identifier and then again as a literal, because `to_regclass` takes
// text, reads it as a name and gives null when no such table exists. The primary key allows one
// holder per file.
std::string makeWhenMissing(const std::string& schema)
{
    // Made only when missing: asking the server to make a table it has costs a notice on every station.
    return "DO $vlm$ BEGIN IF to_regclass(" + quoteLiteral(registerIn(schema)) + ") IS NULL THEN CREATE TABLE "
        + registerIn(schema)
        + " (file text PRIMARY KEY, machine text NOT NULL, station text NOT NULL, pid integer NOT NULL, "
          "process text NOT NULL); END IF; END $vlm$";
}

// The rows are read to the end and the gone holders noted before anything is deleted. A delete
// that fails is passed over: its row stays, and `admit` judges it again when the file is asked
// for.
void crossOutTheGone(ServerConnection& connection)
{
    // Every other holder is read: this machine's own may be written under the name its host had before.
    ServerStatement entries(connection,
        std::string("SELECT file, ") + HolderColumns + " FROM " + registerIn(connection.schema())
            + " WHERE process <> ?1");
    entries.bind(1, std::string_view(thisProcess().process));
    std::vector<std::pair<std::string, std::string>> gone;
    while (entries.step())
        if (const ProcessIdentity holder = holderIn(entries, 1); !stillRunning(holder))
            gone.emplace_back(entries.text(0), holder.process);
    entries.reset();
    for (const auto& [table, process] : gone)
        crossOut(connection, table, process);
}

Status admit(ServerConnection& connection, const std::string& table)
{
    const std::optional<ProcessIdentity> holder = holderOf(connection, table);
    if (!holder)
        return Status::ok();
    // The old row must go before `enter` can insert its own, so a failed delete is returned and
    // the file is not admitted.
    if (holder->process == thisProcess().process || !stillRunning(*holder))
        return crossOut(connection, table, holder->process);
    return Status::error(ErrorCode::AccessDenied,
        "El archivo " + table + " está en uso exclusivo de otro proceso (estación " + holder->station + ", proceso "
            + std::to_string(holder->pid)
            + "), que perdió la conexión con el servidor: queda en uso hasta que ese proceso lo cierre o, si ya no "
              "funciona, hasta que el sistema vuelva a abrirse en esa estación");
}

// A plain insert: a row still there for the file, even this process's own, makes the primary key
// refuse it.
Status enter(ServerConnection& connection, const std::string& table)
{
    const ProcessIdentity& me = thisProcess();
    return connection.exec("INSERT INTO " + registerIn(connection.schema())
        + " (file, machine, station, pid, process) VALUES (" + quoteLiteral(table) + ", " + quoteLiteral(me.machine)
        + ", " + quoteLiteral(me.station) + ", " + std::to_string(me.pid) + ", " + quoteLiteral(me.process) + ")");
}

// Deletes nothing when the file's row belongs to another process.
void leave(ServerConnection& connection, const std::string& table)
{
    crossOut(connection, table, thisProcess().process);
}

// Whether the holder still runs is not looked at here; the caller answers for that. No entry gives
// ok with `released` false.
Status releaseLost(ServerConnection& connection, const std::string& table, std::string_view station, bool& released)
{
    released = false;
    const std::optional<ProcessIdentity> holder = holderOf(connection, table);
    if (!holder)
        return Status::ok();
    if (compareNoCase(holder->station, station) != 0)
        return Status::error(ErrorCode::AccessDenied,
            "El archivo " + table + " lo retiene un proceso de la estación " + holder->station + ", no de la estación "
                + std::string(station));
    if (Status crossed = crossOut(connection, table, holder->process); !crossed)
        return crossed;
    // Set only once the delete has succeeded, so a refusal or a failure leaves it false.
    released = true;
    return Status::ok();
}

std::string lostHolderOf(ServerConnection& connection, const std::string& table)
{
    const std::optional<ProcessIdentity> holder = holderOf(connection, table);
    return holder ? holder->station : std::string {};
}

} // namespace vlm::hold_register
