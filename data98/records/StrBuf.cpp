/*
 * Gives each ring slot its own buffer at construction; htmlColour formats into the next slot, so
 * its result lasts only until the ring comes round.
 */
#include "records/StrBuf.h"

#include <cstdio>

StrBuf::StrBuf()
{
    for (auto& buffer : m_buffers)
        buffer = makeTrackedChars(kBufferSize, GM_HERE);
}

char* StrBuf::nextBuffer()
{
    m_currentIndex = (m_currentIndex + 1) % kBufferCount;
    return m_buffers[m_currentIndex].get();
}

const char* StrBuf::htmlColour(std::uint32_t colour)
{
    char* out = nextBuffer();
    std::snprintf(out, kBufferSize, "#%02X%02X%02X", unsigned(colour & 0xFF), unsigned((colour >> 8) & 0xFF),
                  unsigned((colour >> 16) & 0xFF));
    return out;
}
