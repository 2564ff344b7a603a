/*
 * Fills 16 bytes from libsodium's random generator and returns them as lowercase hexadecimal text.
 */
#include "shell/access/user_identity.h"

#include <sodium.h>

namespace vlm {

std::string newUserIdentity()
{
    static const bool ready = sodium_init() >= 0;
    (void)ready;
    unsigned char bits[16];
    randombytes_buf(bits, sizeof bits);
    // Two digits a byte and the closing zero: 16 * 2 + 1 = 33.
    char hex[sizeof bits * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, bits, sizeof bits);
    return hex;
}

} // namespace vlm
