#pragma once

// Little-endian access to the fixed record layouts. Records are kept as raw
// bytes and read field by field, so nothing depends on the host's byte order
// or on how the compiler pads a struct.

#include "records/CodePage.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace bytes {

inline std::int32_t getI32(const std::uint8_t* p)
{
    const std::uint32_t v = std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) |
                            (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
    return static_cast<std::int32_t>(v);
}

inline std::int16_t getI16(const std::uint8_t* p)
{
    return static_cast<std::int16_t>(std::uint16_t(p[0]) | (std::uint16_t(p[1]) << 8));
}

inline void putI32(std::uint8_t* p, std::int32_t value)
{
    const auto v = static_cast<std::uint32_t>(value);
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
    p[2] = std::uint8_t(v >> 16);
    p[3] = std::uint8_t(v >> 24);
}

inline void putI16(std::uint8_t* p, std::int16_t value)
{
    const auto v = static_cast<std::uint16_t>(value);
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
}

// A zero-terminated text stored in a field of `size` bytes. A field that is
// full to the last byte (no terminator) still yields at most `size` bytes.
inline std::string getText(const std::uint8_t* p, std::size_t size)
{
    const void* end = std::memchr(p, 0, size);
    const std::size_t n = end ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(end) - p) : size;
    return std::string(reinterpret_cast<const char*>(p), n);
}

// Stores what the field keeps of `text` (at most size - 1 characters of the
// code page) and zero-fills the rest of the field, so a long text never
// spills into the next field.
inline void putText(std::uint8_t* p, std::size_t size, const std::string& text)
{
    if (size == 0)
        return;
    const std::string_view kept = codepage::fitField(text, size);
    std::memcpy(p, kept.data(), kept.size());
    std::memset(p + kept.size(), 0, size - kept.size());
}

} // namespace bytes
