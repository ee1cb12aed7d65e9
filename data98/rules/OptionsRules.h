#pragma once

// The decisions of the preferences dialog without its controls: what each of
// its boxes shows for the stored preferences, and storing what the boxes hold
// back into the preferences and Prefs.db. The dialog fills its boxes from
// load() and hands them to store(); nothing else is decided in the window.
//
// Every box offers a fixed list (border widths, numbers of top players, empty
// weeks, position limits), so a number stored outside the dialog that no item
// stands for is shown as the nearest item, and OK then stores that item.
//
// The Standings page holds the open season's settings from its own file, not
// from the preferences: loadStandings() and the store() that takes them.

#include "rules/RuleResult.h"
#include "standings/StandingsSettings.h"

#include <array>
#include <string>
#include <vector>

class Preferences;

// What the dialog's boxes hold, page by page.
struct OptionsChoice {
    // Reports page, how the report looks.
    int borderWidth = 0;         // item index: 0 "No Border", else 1-10
    std::string backgroundImage; // a path as the system gives it (UTF-8)
    bool reportColours = true;
    int headerColour = 0x00CCFFCC; // 0x00BBGGRR
    int bodyColour = 0x00CCFFFF;
    int totalsColour = 0x00FFFFCC;
    // Reports page, the report content.
    bool onlyPlayersWithPoints = false;
    int topPlayerCount = 25; // one of kTopPlayerItems
    // Schedule page.
    bool byeIsVictory = true;
    bool manyGamesPerWeek = false;
    int playoffWeeks = 0; // 0-10
    // Franchise page.
    bool multiDraft = false;
    bool restrictDraft = true;
    std::array<int, 7> mostPerPosition{2, 6, 4, 2, 2, 2, 2}; // QB RB WR TE PK DEF SPE, 0-10

    bool operator==(const OptionsChoice&) const = default;
};

// What the Standings page holds.
struct StandingsChoice {
    struct TieBreaker {
        standings::Step step = standings::Step::HeadToHead;
        bool inChain = true;
        bool operator==(const TieBreaker&) const = default;
    };
    // Every configurable step once, in the order listed: the chain's steps
    // in chain order first, then those left out. The ticked ones, in list
    // order, are the chain.
    std::vector<TieBreaker> tieBreakers;
    bool morePointsAgainst = false;
    bool median = false;
    // teams 0 is "None"; the other boxes then show what a first choice of
    // teams would start from.
    StandingsSettings::Playoffs playoffs;

    bool operator==(const StandingsChoice&) const = default;
};

// What the Standings page needs of the open season.
struct StandingsSeason {
    int year = 0; // 0: no season is open and the page offers nothing
    int weeks = 0;
    int franchises = 0;
};

class OptionsRules {
public:
    // The dialog's pages, as sticky key 10009 remembers the one shown.
    enum Page : int { kReportsPage = 0, kSchedulePage = 1, kFranchisePage = 2, kStandingsPage = 3 };
    static constexpr int kPageCount = 4;

    static constexpr int kMostBorder = 10;
    static constexpr int kMostPlayoffWeeks = 10;
    static constexpr int kMostPerPosition = 10;
    static constexpr std::array<int, 5> kTopPlayerItems{5, 10, 25, 50, 100};
    static constexpr int kTopPlayerFallback = 25;
    // A QB limit of this means drafting is not restricted at all.
    static constexpr int kUnrestricted = 99;
    // What the position boxes suggest while drafting is not restricted.
    static constexpr std::array<int, 7> kSuggestedLimits{2, 6, 4, 2, 2, 2, 2};
    // The background path is kept NUL-terminated in 512 bytes.
    static constexpr std::size_t kMostBackgroundBytes = 511;

    // What the boxes show for the preferences as they stand.
    static OptionsChoice load(const Preferences& prefs);

    // Stores every box into the preferences and saves them. A path too long
    // for its field is refused before anything is stored; a save the disk
    // refuses puts the preferences in memory back as they were and says why.
    static RuleResult store(Preferences& prefs, const OptionsChoice& choice);

    // --- The Standings page ---------------------------------------------------

    static constexpr int kMostPlayoffTeams = 16;

    // How the page names a tie-breaker step.
    static std::string stepName(standings::Step step);
    // The line under the steps: what settles a tie none of them did.
    static std::string lastTieBreakerLine();
    // What the page says over its greyed boxes while no season is open.
    static std::string noSeasonLine();

    // The boxes for the season's settings. A file that cannot be read gives
    // the defaults and 1 with the message for the user.
    static int loadStandings(const Preferences& prefs, const StandingsSeason& season, StandingsChoice& choice,
                             std::string& failure);
    // The boxes for given settings: with no playoffs, the first week shown is
    // the first of the weeks the schedule leaves empty for them, if any,
    // else the season's last; a week past the season shows as its last.
    static StandingsChoice standingsChoice(const StandingsSettings& settings, const StandingsSeason& season,
                                           int emptyWeeks);
    // The settings the boxes stand for; "None" stores no playoff format at all.
    static StandingsSettings standingsSettings(const StandingsChoice& choice);

    // The items of the playoff boxes: "None" (0), then 2 to 16 teams but no
    // more than the league's franchises (a stored number past them is kept
    // as an item, so it shows as it is); the byes that pair every team of a
    // round with one left at the final (one count for each number of teams);
    // the first week, from week 2 to the season's last.
    static std::vector<int> playoffTeamItems(int franchises, int stored);
    static std::vector<int> playoffByeItems(int teams);
    static std::vector<int> firstPlayoffWeekItems(int seasonWeeks);

    // OK with the Standings page: the playoff format is checked against the
    // league before anything is stored (refused: nothing changes), then the
    // preferences are stored as store() does, then the season's file is
    // written. The file is left alone when the page still holds what it
    // showed at opening, so OK on another page neither writes a season's
    // file nor refuses over a format the user did not touch.
    static RuleResult store(Preferences& prefs, const OptionsChoice& choice, const StandingsSeason& season,
                            const StandingsChoice& shown, const StandingsChoice& standings);

    // The page shown first, from what sticky key 10009 remembers; anything
    // that names no page gives the Reports page.
    static int firstPage(int remembered);
};
