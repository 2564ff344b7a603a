#pragma once

#include "dictionary/engine/status.h"

#include <stdexcept>
#include <string>

namespace vlm {

// What the server answered when a statement failed: its SQLSTATE code, the key a write would repeat,
// and whether the connection itself was lost. `told`, when given, is the whole of what the user reads
// (a connection refused, a setting to correct); the message is then support's alone.
class ServerError : public std::runtime_error {
public:
    ServerError(std::string server, std::string message, std::string sqlState, std::string constraint, bool lost,
        std::string told = {})
        : std::runtime_error(message)
        , server_(std::move(server))
        , sqlState_(std::move(sqlState))
        , constraint_(std::move(constraint))
        , lost_(lost)
        , told_(std::move(told))
    {
    }

    const std::string& sqlState() const { return sqlState_; }
    const std::string& constraint() const { return constraint_; }
    bool lost() const { return lost_; }
    Status status(const std::string& what) const;

private:
    std::string server_;
    std::string sqlState_;
    std::string constraint_;
    bool lost_;
    std::string told_;
};

// What the user is told when the connection to `server` (host, port and database) is lost: whole, so
// that a warning never cuts it mid-phrase.
std::string lostConnectionText(const std::string& server);

} // namespace vlm
