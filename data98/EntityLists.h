#pragma once

// The containers of the record cache and the queries: result lists of entity
// references in a fixed order, and ordered multi-valued indices. Equal keys
// keep the order in which they were entered (std::multimap inserts at the
// upper bound), and text keys order byte by byte as unsigned characters
// (std::char_traits<char> compares that way), no case folding.

#include "MyMemory.h"

#include <map>
#include <string>
#include <vector>

class Player;
class Team;
class Division;
class Report;

using IntMap = std::multimap<int, int>;

using PlyrList = std::vector<Player*>;
using PlyrStrMap = std::multimap<std::string, Player*>;
using PlyrIntMap = std::multimap<int, Player*>;
using PlyrSingularIntMap = std::map<int, Player*>;

using TeamList = std::vector<Team*>;
using TeamStrMap = std::multimap<std::string, Team*>;
using TeamIntMap = std::multimap<int, Team*>;

using DivList = std::vector<Division*>;
using DivStrMap = std::multimap<std::string, Division*>;
using DivIntMap = std::multimap<int, Division*>;

using RptList = std::vector<Report*>;
using RptStrMap = std::multimap<std::string, Report*>;
using RptIntMap = std::multimap<int, Report*>;

#define GM_CONTAINER_KIND(Type)                                                                              \
    template <>                                                                                              \
    struct MemKindOf<Type> {                                                                                 \
        static constexpr MemKind value = MemKind::Type;                                                      \
    }

GM_CONTAINER_KIND(IntMap);
GM_CONTAINER_KIND(PlyrList);
GM_CONTAINER_KIND(PlyrStrMap);
GM_CONTAINER_KIND(PlyrIntMap);
GM_CONTAINER_KIND(PlyrSingularIntMap);
GM_CONTAINER_KIND(TeamList);
GM_CONTAINER_KIND(TeamStrMap);
GM_CONTAINER_KIND(TeamIntMap);
GM_CONTAINER_KIND(DivList);
GM_CONTAINER_KIND(DivStrMap);
GM_CONTAINER_KIND(DivIntMap);
GM_CONTAINER_KIND(RptList);
GM_CONTAINER_KIND(RptStrMap);
GM_CONTAINER_KIND(RptIntMap);

#undef GM_CONTAINER_KIND
