#pragma once

#include <string>
#include <string_view>

namespace vlm {

// How much work a password hash costs. The product uses Interactive; tests use Minimal so that they
// stay fast. Hashes of either cost verify under either setting.
enum class PasswordCost { Interactive, Minimal };

// argon2id password hashes in the self-describing text form ("$argon2id$v=19$m=...").
class PasswordHasher {
public:
    static void setCost(PasswordCost cost);
    static PasswordCost cost();

    // Empty when the hash could not be made (the library failed to start or memory ran out).
    static std::string hash(std::string_view password);
    // False for a wrong password and for anything that is not a hash of ours.
    static bool verify(std::string_view hash, std::string_view password);
    // Spends the time of one verification without a hash to check, so that an unknown login takes as
    // long to refuse as a wrong password.
    static void verifyNothing(std::string_view password);
};

} // namespace vlm
