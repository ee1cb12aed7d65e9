/*
 * Holds the catalogue of reportable data items and the stock report definitions, and opens or
 * creates the file of report definitions. Each catalogue entry has an item number, the name the
 * wizard lists and a default caption. Column entries are filled from these captions, and the
 * static methods map numbers and names to each other. When the file cannot be opened,
 * openForSeason creates it and calls writeStockDefinitions, which writes the 17 table-driven stock
 * definitions and the 14 plain built-ins in one batch. Each of those definitions gets its id from
 * the season state through takeNextId. After any successful open the shared record buffer holds
 * the first definition, or zeros when the file is empty.
 */
#include "reports/ReportFile.h"

#include "league/Player.h"
#include "records/RecordFiles.h"
#include "reports/Report.h"
#include "records/SeasonState.h"
#include "league/Team.h"

#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

// One catalogue entry: the item number stored in a column, the list name that itemName and
// itemNumber use, and the caption a new column gets.
struct CatalogueItem {
    int number;
    const char* name;
    const char* caption; // nullptr: the item has no default caption
};

// The player list in the order the wizard offers it.
constexpr CatalogueItem kPlayerItems[] = {
    {2, "Player Name", "Name"},
    {3, "NFL Team", "Team"},
    {4, "Player Position", "Pos"},
    {5, "Bonus Points", "Bonus"},
    {6, "Combo = [Tm-Pos] Name ", "Team + Pos + Name"},
    {7, "Combo = [Pos] Name", "Pos + Name"},
    {8, "Week of Play", "Week"},
    {9, "Passes Thrown", "Att"},
    {10, "Passes Completed", "Comp"},
    {11, "Interceptions Thrown", "Int"},
    {12, "Pass Yards", "Yards"},
    {22, "# Pass TD's", "# TDs"},
    {23, "Passed Conversions", "Conv"},
    {24, "Times Rushed", "Carries"},
    {25, "Rush Yards", "Yards"},
    {35, "# Rush TD's", "# TDs"},
    {36, "Rushed Conversions", "Conv"},
    {37, "Times Received", "Catches"},
    {38, "Receiving Yards", "Yards"},
    {48, "# Received TD's", "# TDs"},
    {49, "Caught Conversions", "Conv"},
    {50, "Extra Points", "PAT"},
    {60, "# Kicked FG's", "# FGs"},
    {61, "Special Team Yards", "Yards"},
    {71, "# Special Team TD's", "# TDs"},
    {72, "Interceptions - Def", "Int"},
    {73, "Recovered Fumbles", "Fumb"},
    {74, "QB Sacks", "Sack"},
    {75, "Safeties", "Sfty"},
    {76, "Yards Allowed", "Yards"},
    {77, "Points Allowed", "Points"},
    {87, "# Defensive TD's", "# TDs"},
    {105, "Pass+Rush+Recv Yards", "Yards"},
    {106, "Pass+Rush+Recv TD's", "TDs"},
    {107, "Pass+Rush+Recv Conv", "Conv"},
    {88, "Total Points Scored", "Total"},
    {89, "Pass Points", "Pass"},
    {90, "Rush Points", "Rush"},
    {91, "Receive Points", "Recv"},
    {92, "Kick Points", "Kick"},
    {93, "Defensive Points", "Def"},
    {94, "Special Team Points", "Spe"},
    {95, "Total Points: Season", "Total"},
    {96, "Pass Points: Season", "Pass"},
    {97, "Rush Points: Season", "Rush"},
    {98, "Receive Points: Season", "Recv"},
    {99, "Kick Points: Season", "Kick"},
    {100, "Defensive Points: Season", "Def"},
    {101, "Special Team Points: Season", "Spe"},
    {102, "High Scoring Week", "High WK"},
    {103, "Low Scoring Week", "Low WK"},
    {104, "Avg Scoring Week", "Avg WK"},
};
// Catches an accidental added or dropped entry; playerItemCount and playerItemAt take their bounds
// from the same array, and its order, not numeric order, is the wizard order (105–107 come before
// 88).
static_assert(std::size(kPlayerItems) == 52);

// The franchise list in the order the wizard offers it; in each run of eight
// the positions go total, QB, RB, WR, TE, PK, DEF, SPE.
constexpr CatalogueItem kFranchiseItems[] = {
    {2003, "Franchise Name", "Team Name"},
    {2004, "Division", nullptr},
    {2005, "Owner Name", "Owner"},
    {2006, "Address", "Address"},
    {2007, "City", "City"},
    {2008, "State", "ST"},
    {2009, "Zip", "Zip"},
    {2010, "Home Phone", "Phone #1"},
    {2011, "Work Phone", "Phone #2"},
    {2012, "Combo = City, ST  Zip", nullptr},
    {2013, "Week of Play", "Week"},
    {2014, "Win Loss Record", "W-L-T"},
    {2015, "# Games Won", "W"},
    {2016, "# Games Lost", "L"},
    {2017, "# Games Tied", "T"},
    {2021, "Bonus Points", "Bonus"},
    {2022, "Bonus Points: Season", "Bonus"},
    {2018, "High Scoring Week", "High Wk"},
    {2019, "Low Scoring Week", "Low WK"},
    {2020, "Average Scoring Week", "Avg WK"},
    {2023, "Points by Oponent", "Against"},
    {2024, "Points by Oponent: Season", "Against"},
    {2025, "Total Points: Active Players", "Active"},
    {2026, "QB Points: Active Players", "QB"},
    {2027, "RB Points: Active Players", "RB"},
    {2028, "WR Points: Active Players", "WR"},
    {2029, "TE Points: Active Players", "TE"},
    {2030, "PK Points: Active Players", "PK"},
    {2031, "DEF Points: Active Players", "DEF"},
    {2032, "SPE Points: Active Players", "SPE"},
    {2033, "Season Total: Active Players", "Active"},
    {2034, "Season QB Pts: Active Players", "QB"},
    {2035, "Season RB Pts: Active Players", "RB"},
    {2036, "Season WR Pts: Active Players", "WR"},
    {2037, "Season TE Pts: Active Players", "TE"},
    {2038, "Season PK Pts: Active Players", "PK"},
    {2039, "Season DEF Pts: Active Players", "DEF"},
    {2040, "Season SPE Pts: Active Players", "SPE"},
    {2041, "Total Points: Bench Players", "Bench"},
    {2042, "QB Points: Bench Players", "QB"},
    {2043, "RB Points: Bench Players", "RB"},
    {2044, "WR Points: Bench Players", "WR"},
    {2045, "TE Points: Bench Players", "TE"},
    {2046, "PK Points: Bench Players", "PK"},
    {2047, "DEF Points: Bench Players", "DEF"},
    {2048, "SPE Points: Bench Players", "SPE"},
    {2049, "Season Total: Bench Players", "Bench"},
    {2050, "Season QB Pts: Bench Players", "QB"},
    {2051, "Season RB Pts: Bench Players", "RB"},
    {2052, "Season WR Pts: Bench Players", "WR"},
    {2053, "Season TE Pts: Bench Players", "TE"},
    {2054, "Season PK Pts: Bench Players", "PK"},
    {2055, "Season DEF Pts: Bench Players", "DEF"},
    {2056, "Season SPE Pts: Bench Players", "SPE"},
    {2057, "Total Points: All Players", "Total"},
    {2058, "QB Points: All Players", "QB"},
    {2059, "RB Points: All Players", "RB"},
    {2060, "WR Points: All Players", "WR"},
    {2061, "TE Points: All Players", "TE"},
    {2062, "PK Points: All Players", "PK"},
    {2063, "DEF Points: All Players", "DEF"},
    {2064, "SPE Points: All Players", "SPE"},
    {2065, "Season Total: All Players", "Total"},
    {2066, "Season QB Pts: All Players", "QB"},
    {2067, "Season RB Pts: All Players", "RB"},
    {2068, "Season WR Pts: All Players", "WR"},
    {2069, "Season TE Pts: All Players", "TE"},
    {2070, "Season PK Pts: All Players", "PK"},
    {2071, "Season DEF Pts: All Players", "DEF"},
    {2072, "Season SPE Pts: All Players", "SPE"},
    {2073, "Pass Yards", "Pass"},
    {2074, "Pass TD's", "# TDs"},
    {2075, "Rush Yards", "Rush"},
    {2076, "Rush TD's", "# TDs"},
    {2077, "Recv Yards", "Recv"},
    {2078, "Recv TD's", "# TDs"},
    {2079, "Extra Points", "PAT"},
    {2080, "Kick FG's", "# FGs"},
    {2081, "Bench Pass Yards", "Pass"},
    {2082, "Bench Pass TD's", "# TDs"},
    {2083, "Bench Rush Yards", "Rush"},
    {2084, "Bench Rush TD's", "# TDs"},
    {2085, "Bench Recv Yards", "Recv"},
    {2086, "Bench Recv TD's", "# TDs"},
    {2087, "Bench Extra Points", "PAT"},
    {2088, "Bench Kick FG's", "# FGs"},
    {2089, "Pass Yards: All Players", "Pass"},
    {2090, "Pass TD's: All Players", "# TDs"},
    {2091, "Rush Yards: All Players", "Rush"},
    {2092, "Rush TD's: All Players", "# TDs"},
    {2093, "Recv Yards: All Players", "Recv"},
    {2094, "Recv TD's: All Players", "# TDs"},
    {2095, "Extra Points: All Players", "PAT"},
    {2096, "Kick FG's: All Players", "# FGs"},
};
// Same guard for the franchise list; 2021 and 2022 sit before 2018–2020, so franchiseItemAt
// indices do not follow item numbers.
static_assert(std::size(kFranchiseItems) == 94);

// Linear scan that returns the first entry with the number, or nullptr; list order only matters
// for the *At index accessors, not for lookups.
template <std::size_t N> const CatalogueItem* findItem(const CatalogueItem (&list)[N], int number)
{
    for (const CatalogueItem& item : list)
        if (item.number == number)
            return &item;
    return nullptr;
}

// The touchdown distance ranges of the five categories and the field-goal
// ranges are stored items without a list name; their captions carry the
// range number.
std::string playerCaption(int item)
{
    // Every player entry has a non-null caption, so a listed item returns its caption directly.
    if (const CatalogueItem* listed = findItem(kPlayerItems, item))
        return listed->caption;
    // Item 1 is a stored item that is not in the list but still has a caption.
    if (item == 1)
        return "ID";
    // Big enough for "TD#8" or "FG#8" plus the terminator.
    char text[16];
    // Five eight-item ranges: 13–20, 26–33, 39–46, 62–69 and 78–85. For example, item 28 gives 28
    // − 26 + 1 = 3, so the caption is "TD#3".
    for (const int firstRange : {13, 26, 39, 62, 78})
        if (item >= firstRange && item < firstRange + 8) {
            std::snprintf(text, sizeof text, "TD#%d", item - firstRange + 1);
            return text;
        }
    // Items 51–58 are numbered from 1, so item 53 gives "FG#3".
    if (item >= 51 && item <= 58) {
        std::snprintf(text, sizeof text, "FG#%d", item - 50);
        return text;
    }
    // Any other number gets an empty caption, which makes fillColumn return kNotHandled.
    return {};
}

// Items 2000–2002 have captions but no list entry; listed items with a nullptr caption (2004,
// 2012) and unknown numbers give an empty string.
std::string franchiseCaption(int item)
{
    switch (item) {
    case 2000: return "ID";
    case 2001: return "DivID";
    case 2002: return "LeagueID";
    default: break;
    }
    const CatalogueItem* listed = findItem(kFranchiseItems, item);
    // The null check matters because a std::string cannot be built from a null pointer.
    return listed && listed->caption ? listed->caption : std::string();
}

// Only player name, the two combo items, franchise name and 2005–2011 count as text; every other
// number, unlisted ones included, is flagged numeric.
bool numericItem(int item)
{
    return !(item == 2 || item == 6 || item == 7 || item == 2003 || (item >= 2005 && item <= 2011));
}

// Returns 1 for a null entry, kNotHandled for an empty caption, and 0 otherwise. All 40 bytes are
// zeroed first so unused caption bytes are 0. The id and numeric flag are set before the caption
// check, so even a kNotHandled entry is usable apart from its caption.
int fillColumn(int item, ReportColumn* entry, const std::string& caption)
{
    if (!entry)
        return 1;
    std::memset(entry->bytes, 0, sizeof entry->bytes);
    entry->setItemId(item);
    entry->setNumeric(numericItem(item));
    if (caption.empty())
        return kNotHandled;
    entry->setCaption(caption);
    return 0;
}

// ---- The stock definitions a new file starts with ----

struct StockSection {
    // Zero-based indices into the definition's column list, in the order fillStock appends them;
    // the run is inclusive.
    int first;
    int last;
    const char* text; // nullptr ends the list
};

// One column of a stock definition; fillStock fills it from the catalogue and then applies any
// caption override.
struct StockColumn {
    int item;            // 0 ends the list
    const char* caption; // nullptr: the default caption
};

// Chooses which row query node fillStock writes; None leaves both nodes as the cleared definition
// had them.
enum class StockRows { None, Players, Franchises };

// A stock report as table data. Unlisted trailing sections and columns are zero-initialised, which
// gives the nullptr text and item 0 that end fillStock's loops.
struct StockDefinition {
    const char* name;
    const char* header;
    // A ReportKind value, which is also the tree group.
    int kind;
    // Written unchanged as the record's flag fields; the table uses only 0 or 1.
    int editable, inTree, deletable, totalsRow;
    StockRows rows;
    // Written to the chosen row node together with the first valueCount values; both are unused
    // when rows is None.
    int fieldId;
    int valueCount;
    int values[2];
    // Number of sort fields used; each one is written as descending.
    int sortCount;
    int sort[2];
    // At most four are used, so a terminator always follows.
    StockSection sections[5];
    // "Standings: By Points" fills all 16 slots, so its column loop ends at the array end, not at
    // a terminator.
    StockColumn columns[16];
};

// clang-format off
constexpr StockDefinition kStockDefinitions[] = {
    {"Quarterbacks", "Statistics for all Quarterbacks", kPlayerReport, 1, 1, 1, 0,
     StockRows::Players, 4, 1, {0}, 2, {88, 12},
     {{0, 2, "Player Information"}, {3, 5, "Points"}, {6, 11, "Passing Stats"}},
     {{2, nullptr}, {3, nullptr}, {4, nullptr}, {88, nullptr}, {89, nullptr}, {90, nullptr}, {22, nullptr},
      {12, nullptr}, {23, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr}}},
    {"Running Backs", "Statistics for all Running Backs", kPlayerReport, 1, 1, 1, 0,
     StockRows::Players, 4, 1, {1}, 2, {88, 25},
     {{0, 2, "Player Information"}, {3, 5, "Points"}, {6, 9, "Rushing Stats"}},
     {{2, nullptr}, {3, nullptr}, {4, nullptr}, {88, nullptr}, {90, nullptr}, {91, nullptr}, {35, nullptr},
      {24, nullptr}, {25, nullptr}, {36, nullptr}}},
    {"Pass Receivers", "Statistics for all Pass Receivers", kPlayerReport, 1, 1, 1, 0,
     StockRows::Players, 4, 2, {2, 3}, 2, {88, 38},
     {{0, 2, "Player Information"}, {3, 5, "Points"}, {6, 9, "Receiving Stats"}},
     {{2, nullptr}, {3, nullptr}, {4, nullptr}, {88, nullptr}, {91, nullptr}, {90, nullptr}, {48, nullptr},
      {37, nullptr}, {38, nullptr}, {49, nullptr}}},
    {"Place Kickers", "Statistics for all Place Kickers", kPlayerReport, 1, 1, 1, 0,
     StockRows::Players, 4, 1, {4}, 2, {88, 50},
     {{0, 2, "Player Information"}, {3, 4, "Points"}, {5, 5, "Num"}},
     {{2, nullptr}, {3, nullptr}, {4, nullptr}, {88, nullptr}, {92, nullptr}, {50, nullptr}}},
    {"Overview: Player", "Overview: Player", kPlayerOverview, 1, 0, 0, 1,
     StockRows::None, 0, 0, {}, 0, {},
     {{0, 0, ""}, {1, 5, "Points"}, {6, 8, "Yards"}},
     {{8, nullptr}, {88, nullptr}, {89, nullptr}, {90, nullptr}, {91, nullptr}, {92, nullptr}, {12, "Pass"},
      {25, "Rush"}, {38, "Recv"}}},
    {"Totals by Position", "Totals by Position", kSeasonOverview, 0, 1, 0, 1,
     StockRows::None, 0, 0, {}, 0, {},
     {{0, 0, ""}, {1, 5, "Points"}, {6, 8, "Yards"}},
     {{4, "Position"}, {88, nullptr}, {89, nullptr}, {90, nullptr}, {91, nullptr}, {92, nullptr}, {12, "Pass"},
      {25, "Rush"}, {38, "Recv"}}},
    {"Totals by NFL Team", "Totals by NFL Team", kSeasonOverview, 0, 1, 0, 1,
     StockRows::None, 0, 0, {}, 0, {},
     {{0, 0, ""}, {1, 7, "Points"}, {8, 10, "Yards"}},
     {{3, "NFL Team"}, {88, nullptr}, {89, nullptr}, {90, nullptr}, {91, nullptr}, {92, nullptr}, {93, nullptr},
      {94, nullptr}, {12, "Pass"}, {25, "Rush"}, {38, "Recv"}}},
    {"Team Quarterbacks", "Statistics for all Team Quarterbacks", kPlayerReport, 1, 1, 1, 0,
     StockRows::Players, 4, 1, {10}, 2, {88, 12},
     {{0, 0, "Player Information"}, {1, 3, "Points"}, {4, 9, "Passing Stats"}},
     {{2, nullptr}, {88, nullptr}, {89, nullptr}, {90, nullptr}, {22, nullptr}, {12, nullptr}, {23, nullptr},
      {9, nullptr}, {10, nullptr}, {11, nullptr}}},
    {"Team Running Backs", "Statistics for all Team Running Backs", kPlayerReport, 1, 1, 1, 0,
     StockRows::Players, 4, 1, {11}, 2, {88, 25},
     {{0, 0, "Player Information"}, {1, 3, "Points"}, {4, 7, "Rushing Stats"}},
     {{2, nullptr}, {88, nullptr}, {90, nullptr}, {91, nullptr}, {35, nullptr}, {24, nullptr}, {25, nullptr},
      {36, nullptr}}},
    {"Team Pass Receivers", "Statistics for all Team Pass Receivers", kPlayerReport, 1, 1, 1, 0,
     StockRows::Players, 4, 2, {12, 13}, 2, {88, 38},
     {{0, 0, "Player Information"}, {1, 3, "Points"}, {4, 7, "Receiving Stats"}},
     {{2, nullptr}, {88, nullptr}, {91, nullptr}, {90, nullptr}, {48, nullptr}, {37, nullptr}, {38, nullptr},
      {49, nullptr}}},
    {"Team Place Kickers", "Statistics for all Team Place Kickers", kPlayerReport, 1, 1, 1, 0,
     StockRows::Players, 4, 1, {14}, 2, {88, 50},
     {{0, 0, "Player Information"}, {1, 2, "Points"}, {3, 3, "Num"}},
     {{2, nullptr}, {88, nullptr}, {92, nullptr}, {50, nullptr}}},
    {"Defense", "Statistics for all Defenses", kPlayerReport, 1, 1, 1, 0,
     StockRows::Players, 4, 1, {15}, 1, {88},
     {{0, 0, ""}, {1, 1, "Points"}, {2, 6, "Defensive Stats"}, {7, 8, "Allowed"}},
     {{2, nullptr}, {88, nullptr}, {87, nullptr}, {75, nullptr}, {72, nullptr}, {73, nullptr}, {74, nullptr},
      {76, nullptr}, {77, nullptr}}},
    {"Special Teams", "Statistics for all Special Teams", kPlayerReport, 1, 1, 1, 0,
     StockRows::Players, 4, 1, {16}, 1, {88},
     {{0, 0, ""}, {1, 1, "Points"}, {2, 3, "Special Team Stats"}},
     {{2, nullptr}, {88, nullptr}, {71, nullptr}, {61, nullptr}}},
    {"Standings: By Record", "Franchises Ranked By Record", kFranchiseReport, 1, 1, 1, 0,
     StockRows::Franchises, 2097, 0, {}, 2, {2014, 2025},
     {{0, 0, ""}, {1, 1, "Record"}, {2, 10, "Points"}, {11, 13, "Yards"}},
     {{2003, nullptr}, {2014, nullptr}, {2025, nullptr}, {2041, nullptr}, {2026, nullptr}, {2027, nullptr},
      {2028, nullptr}, {2029, nullptr}, {2030, nullptr}, {2031, nullptr}, {2032, nullptr}, {2073, nullptr},
      {2075, nullptr}, {2077, nullptr}}},
    {"Standings: By Points", "Franchises Ranked By Points", kFranchiseReport, 1, 1, 1, 1,
     StockRows::Franchises, 2097, 0, {}, 2, {2065, 2025},
     {{0, 0, ""}, {1, 6, "Totals For The Season"}, {7, 15, "Totals For The Week"}},
     {{2003, nullptr}, {2033, nullptr}, {2049, nullptr}, {2024, nullptr}, {2018, nullptr}, {2019, nullptr},
      {2020, nullptr}, {2025, nullptr}, {2041, nullptr}, {2026, nullptr}, {2027, nullptr}, {2028, nullptr},
      {2029, nullptr}, {2030, nullptr}, {2031, nullptr}, {2032, nullptr}}},
    {"Overview: Team", "Overview: Team", kFranchiseOverview, 1, 0, 0, 1,
     StockRows::None, 0, 0, {}, 0, {},
     {{0, 0, ""}, {1, 1, "Record"}, {2, 4, "Yards"}, {5, 12, "Points for Active Players"}},
     {{2013, nullptr}, {2014, nullptr}, {2073, nullptr}, {2075, nullptr}, {2077, nullptr}, {2025, "Total"},
      {2026, nullptr}, {2027, nullptr}, {2028, nullptr}, {2029, nullptr}, {2030, nullptr}, {2031, nullptr},
      {2032, nullptr}}},
    {"Overview: NFL", "Overview: NFL", kNflTeamOverview, 0, 0, 0, 1,
     StockRows::None, 0, 0, {}, 0, {},
     {{0, 0, ""}, {1, 8, "Points"}, {9, 11, "Yards"}},
     {{2013, nullptr}, {2025, "Total"}, {2026, nullptr}, {2027, nullptr}, {2028, nullptr}, {2029, nullptr},
      {2030, nullptr}, {2031, nullptr}, {2032, nullptr}, {2073, nullptr}, {2075, nullptr}, {2077, nullptr}}},
};
// clang-format on

// Built-ins whose content is all code: a name, a tree group, nothing else.
struct PlainBuiltin {
    const char* name;
    int kind;
};

// Built-ins with no columns, sections or rows here; their name doubles as header.
constexpr PlainBuiltin kPlainBuiltins[] = {
    {"HTH Details: Active Players", kFranchiseReport},
    {"HTH Details: All Players", kFranchiseReport},
    {"Rotisserie Details: Active Players", kFranchiseReport},
    {"Rotisserie Details: All Players", kFranchiseReport},
    {"Fantasy Rosters", kMiscellaneousReport},
    {"Roster Changes: Basic", kMiscellaneousReport},
    {"Roster Changes: Complex", kMiscellaneousReport},
    {"Owner Information", kMiscellaneousReport},
    {"Your Scoring System", kMiscellaneousReport},
    {"Your Schedule", kMiscellaneousReport},
    {"NFL Schedule", kMiscellaneousReport},
    {"Top NFL Players", kSeasonOverview},
    {"Top Franchise Players", kSeasonOverview},
    {"Top Undrafted Players", kSeasonOverview},
};
// 17 stock plus 14 plain definitions; these are exactly the definitions a new file receives, in
// this order.
static_assert(std::size(kStockDefinitions) + std::size(kPlainBuiltins) == 31);

// Expects a cleared definition that already has its id. Columns are appended in table order, so
// the section indices refer to those positions. The return value of the default*Column calls is
// ignored, so an item without a default caption is still appended.
void fillStock(Report& definition, const StockDefinition& stock)
{
    definition.setIntField(Report::kKindField, stock.kind);
    definition.setTextField(Report::kNameField, stock.name);
    definition.setTextField(Report::kHeaderField, stock.header);
    definition.setIntField(Report::kEditableField, stock.editable);
    definition.setIntField(Report::kInTreeField, stock.inTree);
    definition.setIntField(Report::kDeletableField, stock.deletable);
    definition.setIntField(Report::kTotalsRowField, stock.totalsRow);

    for (const StockColumn& c : stock.columns) {
        if (c.item == 0)
            break;
        ReportColumn entry{};
        // The same 110 split that itemName and itemKind use separates player items from franchise
        // items.
        if (c.item < 110)
            ReportFile::defaultPlayerColumn(c.item, &entry);
        else
            ReportFile::defaultFranchiseColumn(c.item, &entry);
        // An override replaces the catalogue caption after the fill. For example, {12, "Pass"}
        // shows "Pass" instead of "Yards".
        if (c.caption)
            entry.setCaption(c.caption);
        definition.appendColumn(&entry);
    }
    // Sections are stored from slot 0 with no gaps, one per table entry.
    int index = 0;
    for (const StockSection& s : stock.sections) {
        if (!s.text)
            break;
        ReportSection entry{};
        entry.setFirstColumn(s.first);
        entry.setLastColumn(s.last);
        entry.setText(s.text);
        definition.setSection(index++, &entry);
    }

    // For example, "Pass Receivers" sets field 4 with values 2 and 3, then sorts by 88 and then
    // 38.
    if (stock.rows == StockRows::Players) {
        PlayerQueryNode& node = definition.playerRowsNode();
        node.setFieldId(stock.fieldId);
        for (int i = 0; i < stock.valueCount; ++i)
            node.setValue(i, stock.values[i]);
        for (int i = 0; i < stock.sortCount; ++i) {
            node.setSortField(i, stock.sort[i]);
            // Every stock sort is descending, so rows show the highest totals first.
            node.setSortDescending(i, true);
        }
    } else if (stock.rows == StockRows::Franchises) {
        TeamQueryNode& node = definition.teamRowsNode();
        node.setFieldId(stock.fieldId);
        for (int i = 0; i < stock.valueCount; ++i)
            node.setValue(i, stock.values[i]);
        for (int i = 0; i < stock.sortCount; ++i) {
            node.setSortField(i, stock.sort[i]);
            node.setSortDescending(i, true);
        }
    }
}

} // namespace

// Keeps a reference only, so the season state must outlive this object.
ReportFile::ReportFile(SeasonState& state) : m_state(state) {}

int ReportFile::openForSeason(int year)
{
    // A failed open must not leave the last season's file looking open.
    m_file.close();
    // The file is already closed at this point, so a rejected year also leaves nothing open.
    if (year < 1900)
        return 1;
    // The normal path opens an existing file into the shared record buffer.
    if (m_file.open(kFileName, &m_record, kRecordSize) != 0) {
        // Missing or of another layout: the helper keeps the old file as .bak
        // and makes an empty one, which then gets the stock definitions.
        if (openOrCreateRecordFile(m_file, kFileName, &m_record, kRecordSize, year) != 0)
            return 1;
        // Written through the handle that the helper left open; the handle is closed whatever the
        // result, then reopened through the normal path.
        const int written = writeStockDefinitions();
        m_file.close();
        if (written != 0)
            return 1;
        // Reopening makes the created file end in the same state as one that was opened directly.
        if (m_file.open(kFileName, &m_record, kRecordSize) != 0)
            return 1;
    }
    // The cache builds each definition from the current record, starting
    // with the first one.
    if (m_file.first() != 0)
        std::memset(m_record.bytes, 0, sizeof m_record.bytes);
    // An empty file still succeeds, with a zeroed record.
    return 0;
}

// Reads the id from the season state. A value of zero or below yields false and leaves the
// definition unchanged.
bool ReportFile::takeNextId(Report& definition)
{
    const int id = m_state.value(SeasonState::kNextReportIdCode);
    if (id <= 0)
        return false;
    definition.setIntField(Report::kIdField, id);
    return true;
}

int ReportFile::writeStockDefinitions()
{
    // One tracked definition is reused for every insert and cleared before each one; a failed
    // allocation returns 1 before any batch starts.
    Tracked<Report> definition = makeTrackedRecord<Report>(GM_HERE, *this);
    if (!definition)
        return 1;
    // The stock set is written as one batch, synced once: a power cut leaves
    // all of it or none of it.
    struct Batch {
        // The destructor ends the batch on every early return; end() lets the success path return
        // what endBatch reports.
        DBFile& file;
        explicit Batch(DBFile& f) : file(f) { file.beginBatch(); }
        ~Batch() { file.endBatch(); }
        int end() { return file.endBatch(); }
    } batch(m_file);
    // Stock definitions take ids first, then the plain built-ins, in table order.
    for (const StockDefinition& stock : kStockDefinitions) {
        definition->clear();
        // Any failure returns 1 immediately and leaves the remaining definitions unwritten.
        if (!takeNextId(*definition))
            return 1;
        fillStock(*definition, stock);
        if (definition->insert() != 0)
            return 1;
    }
    for (const PlainBuiltin& builtin : kPlainBuiltins) {
        definition->clear();
        if (!takeNextId(*definition))
            return 1;
        // Only kind, name, header and the tree flag are set; every other field keeps its cleared
        // value.
        definition->setIntField(Report::kKindField, builtin.kind);
        definition->setTextField(Report::kNameField, builtin.name);
        definition->setTextField(Report::kHeaderField, builtin.name);
        definition->setIntField(Report::kInTreeField, 1);
        if (definition->insert() != 0)
            return 1;
    }
    // The result of ending the batch is the result of the whole write.
    return batch.end();
}

// The entry's caption and item come from the player catalogue; the return codes are the ones
// fillColumn gives.
int ReportFile::defaultPlayerColumn(int item, ReportColumn* entry)
{
    return fillColumn(item, entry, playerCaption(item));
}

// Same as defaultPlayerColumn, but the captions come from franchiseCaption, which also covers
// 2000–2002.
int ReportFile::defaultFranchiseColumn(int item, ReportColumn* entry)
{
    return fillColumn(item, entry, franchiseCaption(item));
}

// Items with a caption but no list entry (1, the TD and FG ranges, 2000–2002) have no name, and
// neither does any number above 2097.
std::string ReportFile::itemName(int item)
{
    const CatalogueItem* found = nullptr;
    if (item < 110)
        found = findItem(kPlayerItems, item);
    else if (item <= 2097)
        found = findItem(kFranchiseItems, item);
    return found ? found->name : std::string();
}

// Exact, case-sensitive match, including the trailing space of "Combo = [Tm-Pos] Name ". Names
// found in both lists resolve to the player item, so "Week of Play" gives 8, not 2013.
int ReportFile::itemNumber(const std::string& name)
{
    // An empty name never matches and returns kNotHandled at once.
    if (name.empty())
        return kNotHandled;
    for (const CatalogueItem& item : kPlayerItems)
        if (name == item.name)
            return item.number;
    for (const CatalogueItem& item : kFranchiseItems)
        if (name == item.name)
            return item.number;
    return kNotHandled;
}

// Uses the same ranges as itemName; numbers below 110, negative ones included, go to Player.
FieldKind ReportFile::itemKind(int item)
{
    if (item < 110)
        return Player::kindOf(item);
    if (item <= 2097)
        return Team::kindOf(item);
    return FieldKind::Number;
}

int ReportFile::playerItemCount()
{
    return int(std::size(kPlayerItems));
}

// Out-of-range indices give kNotHandled. For example, index 35 gives 88, because 105–107 occupy
// indices 32–34.
int ReportFile::playerItemAt(int index)
{
    return index >= 0 && index < playerItemCount() ? kPlayerItems[index].number : kNotHandled;
}

int ReportFile::franchiseItemCount()
{
    return int(std::size(kFranchiseItems));
}

// For example, index 15 gives 2021, not 2018.
int ReportFile::franchiseItemAt(int index)
{
    return index >= 0 && index < franchiseItemCount() ? kFranchiseItems[index].number : kNotHandled;
}

// Matches by exact name only, so a definition renamed by the user no longer counts as
// whole-season.
bool ReportFile::isWholeSeasonReport(const Report& definition)
{
    static constexpr const char* kWholeSeasonNames[] = {"Overview: Player",  "Overview: Team",
                                                        "Overview: NFL",     "Fantasy Rosters",
                                                        "Owner Information", "Your Scoring System",
                                                        "Playoff Bracket"};
    // The name is copied once so each comparison below is a plain string compare.
    const std::string name = definition.name();
    for (const char* whole : kWholeSeasonNames)
        if (name == whole)
            return true;
    return false;
}
