#pragma once

// The 500-byte query node of the entities that are looked up but never
// sorted (divisions and report definitions): a field number, a text and
// one value. The sort bytes are kept in the layout but never read.

#include "records/Bytes.h"
#include "records/MyMemory.h"

#include <cstdint>
#include <string>

template <MemKind Kind>
struct ShortQueryNode {
    static constexpr MemKind kMemKind = Kind;
    static constexpr int kSize = 500;
    static constexpr int kFieldId = 0;                          // int16
    static constexpr int kMatchText = 2, kMatchTextSize = 82;
    static constexpr int kValues = 84, kValueCount = 100;      // only the first is used
    static constexpr int kSortFields = 484;                    // never read
    static constexpr int kSortDescending = 492;                // never read
    static constexpr int kReserved = 496;                      // 255 after initNode
    static_assert(kValues + 4 * kValueCount == kSortFields);
    std::uint8_t bytes[kSize];

    int fieldId() const { return bytes::getI16(bytes + kFieldId); }
    void setFieldId(int field) { bytes::putI16(bytes + kFieldId, static_cast<std::int16_t>(field)); }
    std::string matchText() const { return bytes::getText(bytes + kMatchText, kMatchTextSize); }
    void setMatchText(const std::string& text) { bytes::putText(bytes + kMatchText, kMatchTextSize, text); }
    int value(int i) const { return bytes::getI32(bytes + kValues + 4 * i); }
    void setValue(int i, int v) { bytes::putI32(bytes + kValues + 4 * i, v); }
};
