#pragma once

#include "dictionary/engine/connection.h"
#include "dictionary/engine/process_identity.h"
#include "dictionary/engine/server_connection.h"
#include "dictionary/engine/server_hold_register.h"
#include "dictionary/engine/sql_quote.h"
#include "dictionary/engine/table.h"

#include <memory>
#include <string>

namespace vlm::test {

// What a process of another machine leaves in the server's hold register when it held `table`
// exclusively and its machine was lost with it: an entry no station of this machine can tell from a
// holder still at work (D61). Its machine id is another than this machine's. False on a local store,
// whose holds end with their process, where there is nothing to leave.
// What a holder of `table` leaves in the server's hold register when it lost the server: the entry
// that names it. False on a local store, whose holds end with their process.
inline bool leaveLostHolder(
    const std::shared_ptr<Connection>& connection, const std::string& table, const ProcessIdentity& holder)
{
    if (!connection || !connection->onServer())
        return false;
    auto& server = static_cast<ServerConnection&>(*connection);
    const std::string holds = quoteIdentifier(server.schema()) + ".vlm_holds";
    return server.exec(hold_register::makeWhenMissing(server.schema()))
        && server.exec("DELETE FROM " + holds + " WHERE file = " + quoteLiteral(table))
        && server.exec("INSERT INTO " + holds + " VALUES (" + quoteLiteral(table) + ", " + quoteLiteral(holder.machine)
            + ", " + quoteLiteral(holder.station) + ", " + std::to_string(holder.pid) + ", "
            + quoteLiteral(holder.process) + ")");
}

inline bool leaveLostHolderOfAnotherMachine(
    const std::shared_ptr<Connection>& connection, const std::string& table, const std::string& station)
{
    return leaveLostHolder(
        connection, table, { station + "/5d1e0c0ffee0c0ffee0c0ffee0c0ffee", station, 4242, "otra-maquina/4242/1" });
}

// The holds this machine's processes left in the server's register, written as if the host had then
// been called `formerHost`: what a station finds there after its host was renamed. False on a local
// store, whose holds end with their process.
inline bool writeHoldersUnderFormerHostName(
    const std::shared_ptr<Connection>& connection, const std::string& formerHost)
{
    if (!connection || !connection->onServer())
        return false;
    auto& server = static_cast<ServerConnection&>(*connection);
    const std::string& machine = thisProcess().machine;
    return server.exec(hold_register::makeWhenMissing(server.schema()))
        && server.exec("UPDATE " + quoteIdentifier(server.schema())
            + ".vlm_holds SET machine = " + quoteLiteral(formerHost + machine.substr(machine.rfind('/')))
            + ", station = " + quoteLiteral(formerHost) + " WHERE machine = " + quoteLiteral(machine));
}

} // namespace vlm::test
