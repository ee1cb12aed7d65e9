#pragma once

// The shared text ring: 256 scratch buffers of 256 characters handed out
// round robin. A text written into a buffer stays intact until the ring has
// come round, 256 calls later.

#include "records/MyMemory.h"

#include <array>
#include <cstdint>

class StrBuf {
public:
    static constexpr MemKind kMemKind = MemKind::StrBuf;
    static constexpr int kBufferCount = 256;
    static constexpr int kBufferSize = 256;

    StrBuf();
    StrBuf(const StrBuf&) = delete;
    StrBuf& operator=(const StrBuf&) = delete;

    // Advances to the next buffer (255 wraps to 0) and returns it; the first
    // call after construction returns buffer 1.
    char* nextBuffer();

    // "#RRGGBB" for a colour stored as 0x00BBGGRR (red in the lowest byte).
    const char* htmlColour(std::uint32_t colour);

private:
    int m_currentIndex = 0;
    std::array<TrackedChars, kBufferCount> m_buffers;
};
