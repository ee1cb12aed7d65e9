#pragma once

// The report wizard's rules without its window: the name page's checks, the
// row choices of the player and franchise pages as the query nodes store
// them (and read back from a stored node), the data page's column limit and
// the sort page's levels. The dialog fills its controls from these, calls
// them on each gesture and shows the message a refusal answers; the command
// line makes and edits definitions through the same calls, so both agree to
// the byte.

#include "rules/RuleResult.h"

#include "records/MyMemory.h"

#include <array>
#include <string>
#include <vector>

class Report;
class Singleton;
class MapFactory;
struct PlayerQueryNode;
struct TeamQueryNode;

class ReportWizard {
public:
    // ---- Rules the dialog and the command line share.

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
    // The sections cover the columns in runs (Report::appendSection), so the
    // new one may land between others: done() carries its index.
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

    // ---- The wizard itself: one run of the dialog, page by page.
    //
    // The dialog builds one for its run, fills its controls from the page
    // state below after every call, passes each gesture on and shows the
    // message a refusal answers; the command line drives the same run. A
    // page's entries go into the definition when the page is left (Next,
    // Back, Finished); the data page's column buttons, the pack page's
    // buttons and the header page's edits change the definition at once.

    enum class Mode { Edit = 0, New = 1 };
    static constexpr int kHistoryDepth = 30;
    static constexpr int kCaptionLimit = 34; // a column caption
    static constexpr int kSectionLimit = 31; // a section text
    static constexpr const char* kNoSorting = "< No sorting at this level >";
    static constexpr const char* kPackLegend = "P = Player  F = Franchise  R = Rpt Pack";
    static constexpr const char* kDeleteLegend = "P = Player      F = Franchise      R = Rpt Pack";

    // A report list entry: the caption, the hidden id and the image
    // (0 player, 1 franchise, 2 pack; -1 for the other kinds).
    struct Entry {
        std::string name;
        int id = 0;
        int image = -1;
        bool operator==(const Entry&) const = default;
    };
    static int imageOf(int kind);
    // The definitions with the flag set (Report::kEditableField,
    // kInTreeField or kDeletableField), sorted by caption.
    static std::vector<Entry> reportList(const MapFactory& cache, int flagField);

    // The delete dialog's OK: removes the definition named `name` from the
    // cache and the file and hands its kind (the tree group to refill) to
    // groupOut. A definition of the program's own is refused.
    static RuleResult deleteReport(Singleton& registry, const std::string& name, int& groupOut);

    // The header page's preview: the definition's title block and header
    // rows as a page at `path`.
    static RuleResult writeHeaderPreview(Singleton& registry, Report& definition, const std::string& path);

    // What the data and sort pages say for a kind they cannot show.
    static const std::string& invalidTypeMessage();

    // New mode makes a fresh player report with the next report id and
    // opens on the new introduction; edit mode opens on the edit
    // introduction with the first editable definition chosen. start() says
    // why it could not begin (no id, no definitions to edit).
    ReportWizard(Singleton& registry, Mode mode);
    ~ReportWizard();
    ReportWizard(const ReportWizard&) = delete;
    ReportWizard& operator=(const ReportWizard&) = delete;
    RuleResult start();

    Mode mode() const { return m_mode; }
    int page() const { return m_page; }
    const char* title() const { return pageTitle(m_page); }
    const std::vector<int>& history() const { return m_history; }
    int reportType() const { return m_type; }
    Report* definition() const { return m_definition; }
    // The tree group for the main window to refill; 0 until Finished.
    int groupOut() const { return m_groupOut; }
    bool finished() const { return m_finished; }

    bool nextVisible() const { return m_nextVisible; }
    bool nextEnabled() const { return m_nextEnabled; }
    bool backEnabled() const { return m_backEnabled; }
    // On the edit pages Back sits where Next was.
    bool backInNextPlace() const { return m_backInNextPlace; }
    bool focusFinish() const { return m_focusFinish; }

    RuleResult next();
    RuleResult back();
    // Keeps the page's entries, then adds (new) or saves (edit) the definition.
    RuleResult finish();
    // Drops a new definition, reads an edited one back from its record.
    RuleResult cancel();

    // New introduction: 4 player, 2 franchise, 8 pack.
    int typeChoice() const { return m_typeChoice; }
    void setTypeChoice(int type);

    // Edit introduction.
    const std::vector<Entry>& editList() const { return m_editList; }
    int editSelection() const { return m_editSelection; }
    RuleResult selectEdit(int index);
    // The five area buttons (1 name ... 5 sort).
    struct AreaButton {
        std::string caption;
        bool enabled = true;
        bool visible = true;
    };
    const AreaButton& areaButton(int area) const { return m_areas[std::size_t(area - 1)]; }
    int area() const { return m_area; }
    // A disabled or hidden area is not taken.
    void setArea(int area);

    // Name page.
    const std::string& nameText() const { return m_name; }
    const std::string& headerText() const { return m_header; }
    void setNameText(const std::string& text) { m_name = text; }
    void setHeaderText(const std::string& text) { m_header = text; }

    // Player rows page. Franchises are offered in name order, divisions as
    // the cache lists them; without any the choices are disabled.
    struct Choice {
        std::string name;
        int id = -1;
    };
    const std::vector<Choice>& franchiseChoices() const { return m_franchises; }
    const std::vector<Choice>& divisionChoices() const { return m_divisions; }
    const PlayerRows& playerRows() const { return m_playerRows; }
    void setPlayerRows(const PlayerRows& rows) { m_playerRows = rows; }

    // Franchise rows page: the group and the names in the two choices.
    struct TeamRowsPage {
        TeamGroup group = TeamGroup::All;
        std::string franchise;
        std::string division;
    };
    const TeamRowsPage& teamRows() const { return m_teamRows; }
    void setTeamRows(const TeamRowsPage& rows) { m_teamRows = rows; }

    // Pack page.
    const std::vector<Entry>& packSelected() const { return m_packSelected; }
    const std::vector<Entry>& packAvailable() const { return m_packAvailable; }
    // Each answers the moved entry's new index in its list, -1 when nothing moved.
    int packAdd(int availableIndex);
    int packRemove(int selectedIndex);
    int packUp(int selectedIndex);
    int packDown(int selectedIndex);

    // Data page. The categories of the report type and the items of the
    // chosen one; the used columns' list names.
    std::vector<std::string> categories() const;
    int category() const { return m_category; }
    void setCategory(int index);
    std::vector<int> availableItems() const;
    std::vector<std::string> columnNames() const;
    bool addEnabled() const;
    RuleResult addColumnItem(int item);
    // Each answers the column's new index, -1 when nothing changed.
    int removeColumnAt(int column);
    int moveColumnUpAt(int column);
    int moveColumnDownAt(int column);
    bool totals() const { return m_totals; }
    void setTotals(bool on) { m_totals = on; }

    // Header page.
    std::vector<std::string> headerDataNames() const;   // listHdrData
    std::vector<std::string> headerSectionData() const; // listHdrSectionData: "%d\t%s"
    struct SectionEntry {
        std::string caption; // text or the no-text mark
        std::string columns; // "3" or "3 - 5"
    };
    std::vector<SectionEntry> sectionEntries() const;
    RuleResult addSectionOver(int firstColumn, int lastColumn);
    void removeSectionAt(int section);
    // The section text edit after choosing a section (empty for no text).
    std::string sectionEditText(int section) const;
    // Leaving the section text edit: the selected section or, with none
    // (-1), the first still needing a header. Cut to 31 characters.
    // Answers the section changed, -1 when none.
    int setSectionText(int selected, const std::string& text);
    // The caption edit after choosing a column ("< No header text >" when empty).
    std::string captionEditText(int column) const;
    // Leaving the caption edit: stored, cut to 34 characters.
    void setColumnCaption(int column, const std::string& text);

    // Sort page. sortChoices()[0] is kNoSorting, then the used columns'
    // names; a level's item 0 is no sorting.
    std::vector<std::string> sortChoices() const;
    const SortLevels& sortLevels() const { return m_sort; }
    // Choosing an item selects its default order.
    void setSortItem(int level, int item);
    // The same by place in sortChoices(): what a level's choice shows, and
    // choosing one (0 is no sorting).
    int sortChoiceIndex(int level) const;
    void setSortChoice(int level, int index);
    void setSortDescending(int level, bool descending);

private:
    RuleResult newDefinition();
    RuleResult storePage();
    RuleResult loadPage();
    void push(int page);
    void loadChoices();
    void setAreaButtons();
    void fillPackLists();
    std::vector<int> usedItems() const;
    std::vector<std::string> existingNames() const;
    int franchiseIdByName(const std::string& name) const;
    int divisionIdByName(const std::string& name) const;

    Singleton* m_registry = nullptr;
    Mode m_mode = Mode::New;
    Tracked<Report> m_owned; // the new definition until Finished adds it
    Report* m_definition = nullptr;
    int m_type = 4;
    int m_page = kNewIntroPage;
    std::vector<int> m_history;
    int m_groupOut = 0;
    bool m_finished = false;
    bool m_nextVisible = true;
    bool m_nextEnabled = true;
    bool m_backEnabled = false;
    bool m_backInNextPlace = false;
    bool m_focusFinish = false;

    int m_typeChoice = 4;
    std::vector<Entry> m_editList;
    int m_editSelection = -1;
    std::array<AreaButton, 5> m_areas{};
    int m_area = 1;
    std::string m_name;
    std::string m_header;
    std::vector<Choice> m_franchises;
    std::vector<Choice> m_divisions;
    PlayerRows m_playerRows;
    TeamRowsPage m_teamRows;
    std::vector<Entry> m_packSelected;
    std::vector<Entry> m_packAvailable;
    int m_category = 0;
    bool m_totals = false;
    SortLevels m_sort{};
};
