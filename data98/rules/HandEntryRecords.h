#pragma once

// How a merge meets the player-weeks the commissioner entered by hand (see
// HandEntryFile.h): the records of a statistics file read through this
// class, which either keeps the typed figures or lets the file's replace
// them, and says which weeks it met.
//
// Keeping, a record of a player-week entered by hand gives the week as it
// is stored instead of its own figures: the merge then stores the typed
// week again and adds it into the player's NFL-team unit, so the unit
// counts what was typed. The weeks named are those whose record held other
// figures than the typed ones: where the file agrees nothing was kept from
// it. Replacing, the records pass unchanged, and every week entered by hand
// they met is named and no longer entered by hand.

#include "league/HandEntryFile.h"
#include "league/Pro.h"
#include "rules/StatsMerge.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class Singleton;

class HandEntryRecords : public StatsRecords {
public:
    enum class Rule { Keep, Replace };

    HandEntryRecords(Singleton& registry, StatsRecords& file, Rule rule);

    // Reads the season's weeks entered by hand and their figures as they
    // stand, before the merge changes any. False with a message for the
    // user when they cannot be read: then nothing may be merged.
    bool load(std::string& failure);

    // Gives too, after the file's records, the weeks entered by hand of the
    // players who feed a unit (QB to K) in the weeks `given` covers that
    // `given` lacks, so the units the merge rebuilds from the week's records
    // count them. `given`: (player id, week) of every record of an
    // individual the file holds.
    void addUnnamed(const HandEntries& given);
    // The records addUnnamed gave.
    int added() const { return int(m_unnamed.size()); }

    int value(int code) const override;
    std::string text(int code) const override;
    int unitMarks() const override;
    bool next() override;
    void close() override;

    // Once the merge is done: replacing, the weeks the file replaced are no
    // longer entered by hand (a file that could not be written is told in
    // `messages`). Answers the line that names the weeks met ("2
    // player-weeks entered by hand were kept: NAME week 1, NAME week 3"),
    // empty when the file met none.
    std::string finish(std::vector<std::string>& messages);

private:
    // A week entered by hand as it stood before the merge.
    struct Typed {
        StatBlock block{};
        int position = 0;
        int team = 0;
        std::string name; // in the code page
    };
    using Key = std::pair<int, int>; // (player id, week index)

    // The current record's player-week when the merge can place it.
    std::optional<Key> currentKey() const;
    const Typed* typedOfCurrent() const;
    // Whether the current record's figures are not the typed ones.
    bool fileDiffers(const Typed& typed) const;

    Singleton& m_registry;
    StatsRecords& m_file;
    Rule m_rule;
    HandEntries m_entries;
    std::map<Key, Typed> m_typed;
    // The weeks entered by hand the file's records kept or replaced.
    HandEntries m_met;
    std::vector<Key> m_unnamed;
    // Past the file's records, at m_unnamed[m_unnamedAt].
    bool m_inUnnamed = false;
    std::size_t m_unnamedAt = 0;
    mutable std::optional<std::optional<Key>> m_current;
};
