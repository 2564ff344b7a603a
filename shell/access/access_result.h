#pragma once

#include "dictionary/field_types.h"

#include <string>
#include <utility>

namespace vlm {

// What an access operation gave: done (with the sign-on handle where there is one) or refused with
// a message the user can read. A refusal because the store could not be read (a server out of reach)
// says nothing of what was typed: it is no wrong password.
struct AccessResult {
    bool ok = false;
    std::string message;
    Long handle = 0;
    bool storeUnreadable = false;

    static AccessResult success(Long handle = 0) { return { true, {}, handle }; }
    static AccessResult refused(std::string message) { return { false, std::move(message), 0 }; }
    static AccessResult unreadableStore(std::string message) { return { false, std::move(message), 0, true }; }
    explicit operator bool() const { return ok; }
};

} // namespace vlm
