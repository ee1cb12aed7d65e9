#pragma once

// The decisions of the preferences dialog without its controls: what each of
// its boxes shows for the stored preferences, and storing what the boxes hold
// back into the preferences and Prefs.db. The dialog fills its boxes from
// load() and hands them to store(); nothing else is decided in the window.
//
// Every box offers a fixed list (border widths, numbers of top players, empty
// weeks, position limits), so a number stored outside the dialog that no item
// stands for is shown as the nearest item, and OK then stores that item.

#include "rules/RuleResult.h"

#include <array>
#include <string>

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

class OptionsRules {
public:
    // The dialog's pages, as sticky key 10009 remembers the one shown.
    enum Page : int { kReportsPage = 0, kSchedulePage = 1, kFranchisePage = 2 };
    static constexpr int kPageCount = 3;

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

    // The page shown first, from what sticky key 10009 remembers; anything
    // that names no page gives the Reports page.
    static int firstPage(int remembered);
};
