#pragma once

// The rules behind manual statistics entry and the franchise bonus dialog:
// one player's statistics for one week, entered by code through the layout
// of his position, and a franchise's bonus points for a week. Every store
// writes the record at once; there is nothing to cancel.
//
// Manual entry touches only the player's own week block: it neither marks
// the week as having statistics nor adds into his NFL team's unit, which
// stay what the merges made them. A week whose statistics it changed is
// recorded as entered by hand (see HandEntryFile.h), so that an import of a
// public weekly file leaves it as typed.

#include "league/EntityLists.h"
#include "rules/RuleResult.h"

#include <string>
#include <utility>
#include <vector>

class MapFactory;
class Player;
class Pro;
class Singleton;
class TeamQuery;

class StatsEntry {
public:
    // The dialog's pages, as bits of the answer of pagesFor.
    enum Page : unsigned {
        kOffensePage = 1,
        kSpecialTeamsPage = 2,
        kDefensePage = 4,
        kBonusPage = 8,
    };

    static constexpr int kBonusCode = 5;

    // What an entry box admits for a code, from its mask and from the width
    // of the byte or word it is stored in.
    struct Range {
        int low = 0;
        int high = 0;
    };
    // A franchise's bonus for a week: three characters, digits and a minus.
    static constexpr Range kFranchiseBonusRange{-99, 999};

    // A code and the text typed for it.
    using FieldText = std::pair<int, std::string>;
    // A code and the number stored for it.
    using FieldValue = std::pair<int, int>;

    explicit StatsEntry(Singleton& registry);

    // The pages a position shows; 0 for the quarterback to kicker units
    // (10-14), which the dialog does not list.
    static unsigned pagesFor(int position);
    // The codes of one page, in the order of its boxes.
    static std::vector<int> pageCodes(Page page);
    // Every code the position may edit, page by page.
    static std::vector<int> editableCodes(int position);
    static bool mayEdit(int position, int code);
    // Only meaningful for a code some position may edit.
    static Range rangeOf(int code);

    // An entry box's text as a number: empty (or blanks) is 0; anything that
    // is not a whole number is refused.
    static RuleResult parseEntry(const std::string& text, int& out);
    // One box's text for a code: a whole number within the code's range, or
    // the refusal store answers for it. Lets a window point at the box.
    static RuleResult checkEntry(int code, const std::string& text, int& out);

    // The players the dialog lists for an NFL team: its individual players and
    // its defense and special-teams units, sorted by position.
    void playersOfTeam(int nflTeam, PlyrList& out) const;

    // The player with the id, refused when there is none or more than one.
    RuleResult player(int playerId, Player*& out) const;

    // Every field the player's position edits with what his block holds for
    // the week, whether or not the week has statistics yet: what was typed
    // before must come back, not the zeros a week without statistics reads as.
    RuleResult load(int playerId, int week, std::vector<FieldValue>& out) const;
    // Stores the fields into the week's block and saves the player. Every
    // field is checked first; one refusal stores none. When a statistic
    // (the bonus aside) took another value, the player-week is recorded as
    // entered by hand; if that record cannot be written, nothing is changed.
    RuleResult store(int playerId, int week, const std::vector<FieldText>& fields);

    RuleResult franchiseBonus(const std::string& franchise, int week, int& out) const;
    RuleResult setFranchiseBonus(const std::string& franchise, int week, const std::string& text);

private:
    Pro& m_pro;
    MapFactory& m_cache;
    TeamQuery& m_teamQuery;
};
