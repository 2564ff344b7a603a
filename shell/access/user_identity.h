#pragma once

#include <string>

namespace vlm {

// A new user's identity: 128 random bits written in hexadecimal, so that nobody is ever given the
// identity of another user, present or removed.
std::string newUserIdentity();

} // namespace vlm
