/*
 * Makes and checks argon2id password hashes with libsodium. Hashing and verifying first make sure
 * that the library has started, and a failed start ends in an empty hash or a refused password.
 * The cost is one atomic setting shared by the whole program: it is read when a hash is made,
 * while a verification takes its cost from the hash text.
 */
#include "shell/access/password_hasher.h"

#include <atomic>
#include <mutex>
#include <sodium.h>

namespace vlm {

namespace {

std::atomic<PasswordCost> currentCost { PasswordCost::Interactive };

bool sodiumReady()
{
    // sodium_init answers 1 when it had already run, so only a negative value is a failure. The
    // static makes the call once, even with several threads.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

unsigned long long opsLimit()
{
    return currentCost == PasswordCost::Minimal ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
}

std::size_t memLimit()
{
    return currentCost == PasswordCost::Minimal ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
}

} // namespace

void PasswordHasher::setCost(PasswordCost cost)
{
    currentCost = cost;
}

PasswordCost PasswordHasher::cost()
{
    return currentCost;
}

std::string PasswordHasher::hash(std::string_view password)
{
    if (!sodiumReady())
        return {};
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(
            out, password.data(), password.size(), opsLimit(), memLimit(), crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        return {};
    return std::string(out);
}

bool PasswordHasher::verify(std::string_view hash, std::string_view password)
{
    // A text of exactly STRBYTES is refused too: the buffer below needs its last byte for the
    // closing zero.
    if (!sodiumReady() || hash.empty() || hash.size() >= crypto_pwhash_STRBYTES)
        return false;
    // The library reads the hash as a C string: copy it so that it ends where the stored text ends.
    char stored[crypto_pwhash_STRBYTES] = {};
    hash.copy(stored, hash.size());
    return crypto_pwhash_str_verify(stored, password.data(), password.size()) == 0;
}

void PasswordHasher::verifyNothing(std::string_view password)
{
    static std::once_flag made;
    static std::string decoy;
    // Other threads wait here until the decoy is written, so none of them reads it half made.
    std::call_once(made, [] {
        if (!sodiumReady())
            return;
        // A random text nobody can type, hashed once.
        unsigned char random[32];
        randombytes_buf(random, sizeof random);
        decoy = hash(std::string_view(reinterpret_cast<const char*>(random), sizeof random));
    });
    verify(decoy, password);
}

} // namespace vlm
