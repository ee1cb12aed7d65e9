#pragma once

// The public ids of a season's players (the NFL's "gsis_id", "00-0033873"),
// kept beside the player file in "PUBID_%d.DB" so that public data about a
// player finds him again. A record file of 32-byte records:
//
//   0  player id (16-bit, as the player record holds it)
//   2  reserved, zero
//   4  public id (28 bytes, text)
//
// The file is replaced whole (hidden name, sync, rename).

#include <string>
#include <vector>

struct PublicIdRecord {
    static constexpr int kSize = 32;
    static constexpr int kPlayerId = 0;
    static constexpr int kPublicId = 4;
    static constexpr int kPublicIdSize = 28;
    static_assert(kPublicId + kPublicIdSize == kSize);
};

struct PublicId {
    int playerId = 0;
    std::string publicId;
};

namespace publicids {

constexpr const char* kPattern = "PUBID_%d.DB";

// A season without the file has none (0); 1 with the reason when the file
// is there but cannot be read.
int load(int year, std::vector<PublicId>& ids, std::string& failure);
int replace(int year, const std::vector<PublicId>& ids, std::string& failure);

} // namespace publicids
