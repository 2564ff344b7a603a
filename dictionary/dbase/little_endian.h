/*
 * Reads and writes unsigned 16- and 32-bit numbers at a byte offset, the 32-bit forms as two
 * 16-bit halves, low half first. No bounds are checked: the bytes from `at` on must exist.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vlm::le {

// dBase and key files store their numbers least significant byte first, whatever the machine.

inline std::uint16_t get16(std::string_view bytes, std::size_t at)
{
    // Taken as unsigned first, or a byte of 0x80 and up could carry its sign into the upper half.
    return static_cast<std::uint16_t>(
        static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8);
}

inline std::uint32_t get32(std::string_view bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(get16(bytes, at)) | static_cast<std::uint32_t>(get16(bytes, at + 2)) << 16;
}

inline void put16(std::string& bytes, std::size_t at, std::uint16_t value)
{
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

inline void put32(std::string& bytes, std::size_t at, std::uint32_t value)
{
    put16(bytes, at, static_cast<std::uint16_t>(value & 0xFFFF));
    put16(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

} // namespace vlm::le
