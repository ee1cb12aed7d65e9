#pragma once

// The report wizard's rules without its window: the name page's checks, the
// row choices of the player and franchise pages as the query nodes store
// them (and read back from a stored node), the data page's column limit and
// the sort page's levels. The dialog fills its controls from these, calls
// them on each gesture and shows the message a refusal answers; the command
// line makes and edits definitions through the same calls, so both agree to
// the byte.

#include "rules/RuleResult.h"

#include <array>
#include <string>
#include <vector>

class Report;
struct PlayerQueryNode;
struct TeamQueryNode;

class ReportWizard {
public:
    static constexpr int kMaxColumns = 64;
    static constexpr int kSortLevels = 4;
    static constexpr int kPositionCount = 7;
    // Team units carry the position number plus this.
    static constexpr int kTeamUnitOffset = 10;

    // Field numbers the row pages store.
    static constexpr int kNflTeamField = 3;
    static constexpr int kPositionField = 4;
    static constexpr int kFranchisePlayersField = 108;
    static constexpr int kNflTeamPlayersField = 109;
    static constexpr int kOneFranchiseField = 2000;
    static constexpr int kDivisionField = 2001;
    static constexpr int kAllFranchisesField = 2097;

    // The notebook's pages, in their numbers.
    enum Page {
        kNewIntroPage, kEditIntroPage, kNamePage, kPlayerRowsPage, kTeamRowsPage, kPackPage,
        kColumnsPage, kHeaderIntroPage, kHeaderPage, kSortPage, kFinishedPage, kPageCount
    };
    static const char* pageTitle(int page);
    // The page an edit area button (1 name, 2 rows or members, 3 columns,
    // 4 header, 5 sort) leads to for a definition of this kind.
    static int areaPage(int area, int kind);
    // Where Next goes from a page; areaPage is the checked area's page (edit
    // introduction). -1 from the name page for a type without a rows page,
    // which the dialog reports with incorrectTypeMessage(), and for the last page.
    static int nextPage(int page, int reportType, int areaPage);
    static const std::string& incorrectTypeMessage();

    // Name page, on Next: the name and header are both needed, the name must
    // be new among existingNames (compared exactly, as the cache indexes
    // them) and usable as a file name. The first failure is answered.
    static RuleResult checkName(const std::string& name, const std::string& header,
                                const std::vector<std::string>& existingNames);
    // Name page, on Back: a changed name may not be another definition's.
    // currentName is what the definition holds now; existingNames may hold it.
    static RuleResult checkBackName(const std::string& name, const std::string& currentName,
                                    const std::vector<std::string>& existingNames);
    static const std::string& illegalNameMessage();

    // The player-row page: which group and which players of it.
    enum class PlayerGroup { Position, NflTeam, Franchise, AllGroups };
    enum class PlayerSet { All, TeamUnits, Individuals };
    struct PlayerRows {
        PlayerGroup group = PlayerGroup::Position;
        PlayerSet players = PlayerSet::Individuals;
        int position = 0;     // 0-6, the position group
        int nflTeam = 0;      // the NFL team number, the NFL team group
        int franchiseId = -1; // the franchise group; -1 when the name was not found
        bool operator==(const PlayerRows&) const = default;
    };
    // Resets the 500 values to -1 and writes the group's field and values;
    // the sort fields and the match text are kept. A franchise group without
    // a franchise keeps the field with no values, so the report finds no rows.
    static void storePlayerRows(const PlayerRows& rows, PlayerQueryNode& node);
    // What the page shows for a stored node. franchiseIds are the franchises
    // that exist now: a report of a franchise that is gone, and any node the
    // page cannot make, read as individual players of the first position.
    static PlayerRows loadPlayerRows(const PlayerQueryNode& node, const std::vector<int>& franchiseIds);

    // The franchise-row page.
    enum class TeamGroup { Franchise, Division, All };
    struct TeamRows {
        TeamGroup group = TeamGroup::All;
        int id = -1; // franchise or division id; -1 when the name was not found
        bool operator==(const TeamRows&) const = default;
    };
    // Resets the 1024 values to -1 and writes the field with its id (no
    // value when the id is -1); the sort fields are kept.
    static void storeTeamRows(const TeamRows& rows, TeamQueryNode& node);
    static TeamRows loadTeamRows(const TeamQueryNode& node);

    // Data page: refuses a column beyond the 64th with the error message.
    static RuleResult checkAddColumn(const Report& definition);
    // Appends the item's default column; the limit is checked first.
    static RuleResult addColumn(Report& definition, int item);

    // Header page. A new section spans the selected columns (0-based; first
    // -1 when none is selected) with the text the user is to replace.
    static constexpr const char* kNewSectionText = "Needs new header";
    static constexpr const char* kNoHeaderText = "< No header text >";
    static RuleResult addSection(Report& definition, int firstColumn, int lastColumn);
    // What the section list shows: the text (or the no-text mark) and the
    // 1-based columns, "3" or "3 - 5".
    static std::string sectionCaption(const std::string& text);
    static std::string sectionColumns(int firstColumn, int lastColumn);

    // Sort page. Item 0 is "no sorting at this level".
    struct SortLevel {
        int item = 0;
        bool descending = false;
        bool operator==(const SortLevel&) const = default;
    };
    using SortLevels = std::array<SortLevel, kSortLevels>;
    // The order a level takes when an item is chosen: text and coded items
    // ascend, numbers and points descend.
    static bool defaultDescending(int item);
    // The levels set, in level order without gaps; the rest become 0.
    static void storeSort(const SortLevels& levels, PlayerQueryNode& node);
    static void storeSort(const SortLevels& levels, TeamQueryNode& node);
    // A stored field that is 0 or not among usedItems (the definition's
    // columns) shows as no sorting, keeping its order flag.
    static SortLevels loadSort(const PlayerQueryNode& node, const std::vector<int>& usedItems);
    static SortLevels loadSort(const TeamQueryNode& node, const std::vector<int>& usedItems);
};
