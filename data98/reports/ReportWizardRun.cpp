// One run of the report wizard: the pages, their entries and the way
// through them, as the dialog and the command line drive it.

#include "reports/ReportWizard.h"

#include "league/Division.h"
#include "reports/BuiltinReports.h"
#include "league/MapFactory.h"
#include "league/PlayerQuery.h"
#include "league/Team.h"
#include "league/TeamQuery.h"
#include "records/SeasonState.h"
#include "records/Singleton.h"
#include "reports/Report.h"
#include "reports/ReportFile.h"
#include "reports/ReportGenerator.h"
#include "reports/ReportQuery.h"

#include <algorithm>
#include <cctype>

namespace {

// Runs one pass of the report wizard over a Report definition: in New mode a freshly tracked
// record the run owns, in Edit mode an existing report picked from the editable list. start() sets
// up the pages, and next() and back() move between them over a bounded history stack. Each move
// first writes the current page's entries into the definition through storePage, then reads the
// new page's entries back through loadPage. finish() adds or saves the definition; cancel() drops
// or reloads it. Category pairs a data-page category name with an inclusive run of item ids, and
// these tables drive categories() and availableItems().
struct Category {
    const char* name;
    int first;
    int last;
};

// The data page's categories and the item runs they offer; "Information &
// Points" offers two runs.
constexpr Category kPlayerCategories[] = {
    {"Information & Points", 1, 8}, {"Passing", 9, 23},     {"Rushing", 24, 36},       {"Receiving", 37, 49},
    {"Kicking", 50, 60},            {"Defense", 72, 87},    {"Special Teams", 61, 71},
};
// The second run offered under player category 0; availableItems appends it after ids 1 to 8.
constexpr int kPlayerPointsFirst = 88, kPlayerPointsLast = 107;

// One run per category, in the order categories() lists them, so m_category indexes this table
// directly for franchise-family types.
constexpr Category kFranchiseCategories[] = {
    {"Information", 2003, 2013},
    {"Record and Misc. Data", 2014, 2024},
    {"Points: Active Players", 2025, 2040},
    {"Points: Bench Players", 2041, 2056},
    {"Points: All Players", 2057, 2072},
    {"Raw Stats: Active Players", 2073, 2080},
    {"Raw Stats: Bench Players", 2081, 2088},
    {"Raw Stats: All Players", 2089, 2096},
};

// Player reports and player overviews share the player-side pages, area captions and category
// table.
bool playerFamily(int kind)
{
    return kind == kPlayerReport || kind == kPlayerOverview;
}

bool franchiseFamily(int kind)
{
    return kind == kFranchiseReport || kind == kFranchiseOverview;
}

// Linear search of the catalogue, so an id inside a category run is offered only if the catalogue
// holds it. A run of 16 ids scans the catalogue 16 times.
bool inCatalogue(bool player, int item)
{
    const int count = player ? ReportFile::playerItemCount() : ReportFile::franchiseItemCount();
    for (int i = 0; i < count; ++i)
        if ((player ? ReportFile::playerItemAt(i) : ReportFile::franchiseItemAt(i)) == item)
            return true;
    return false;
}

// Lists sort their captions as the user reads them: letters without regard
// to case, then the exact text.
bool captionBefore(const ReportWizard::Entry& a, const ReportWizard::Entry& b)
{
    // Takes the text by value, so folding never alters the entry's own name.
    const auto folded = [](std::string text) {
        for (char& c : text)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    const std::string x = folded(a.name);
    const std::string y = folded(b.name);
    // Folding makes "abc" and "ABC" equal, so the exact text breaks the tie and "ABC" comes first.
    // The result is a strict order, which upper_bound in packRemove depends on.
    return x != y ? x < y : a.name < b.name;
}

// Any field other than the three flags yields false, so reportList returns an empty list for it.
bool flagSet(const Report& report, int flagField)
{
    switch (flagField) {
    case Report::kEditableField: return report.editable();
    case Report::kInTreeField: return report.inTree();
    case Report::kDeletableField: return report.deletable();
    default: return false;
    }
}

// Counts bytes; with limit 3, "Passing" becomes "Pas", and shorter text comes back unchanged.
std::string cut(const std::string& text, int limit)
{
    return text.size() > std::size_t(limit) ? text.substr(0, std::size_t(limit)) : text;
}

ReportWizard::Entry entryOf(const Report& report)
{
    return {report.name(), report.id(), ReportWizard::imageOf(report.kind())};
}

constexpr const char* kNothingToEdit = "There is no report to edit.";
constexpr const char* kInvalidType = "CRITICAL - Invalid report type.";

} // namespace

// Image 0 is for the player family, 1 for the franchise family and 2 for packs; any other kind
// gets -1.
int ReportWizard::imageOf(int kind)
{
    if (playerFamily(kind))
        return 0;
    if (franchiseFamily(kind))
        return 1;
    return kind == kReportPack ? 2 : -1;
}

// A cache without a report list gives an empty result. The stable sort keeps cache order among
// reports whose names are identical.
std::vector<ReportWizard::Entry> ReportWizard::reportList(const MapFactory& cache, int flagField)
{
    std::vector<Entry> list;
    if (const RptList* reports = cache.reports())
        for (const Report* report : *reports)
            if (flagSet(*report, flagField))
                list.push_back(entryOf(*report));
    std::stable_sort(list.begin(), list.end(), captionBefore);
    return list;
}

// Finds the first report with this exact name. Not found is failure 5; a built-in report is notice
// 1; a failed removal is failure 1. groupOut is written only on success. Kind and id are read
// before removeReport, so they never depend on the pointer after removal.
RuleResult ReportWizard::deleteReport(Singleton& registry, const std::string& name, int& groupOut)
{
    Report* report = registry.reportQuery().findFirstByText(Report::kNameField, name);
    if (!report)
        return RuleResult::failure(5, "CRITICAL - Report not found");
    if (!report->deletable())
        return RuleResult::notice(1, "The report \"" + name + "\" is part of the program and cannot be deleted.");
    const int kind = report->kind();
    const int id = report->id();
    Tracked<Report> removed;
    if (registry.cache().removeReport(report, removed) != 0)
        return RuleResult::failure(1, "The report \"" + name + "\" could not be removed from the report file.");
    groupOut = kind;
    return RuleResult::done(id);
}

// Uses the shared generator in the order begin, generate, finish; a failed begin returns before
// anything is generated.
RuleResult ReportWizard::writeHeaderPreview(Singleton& registry, Report& definition, const std::string& path)
{
    ReportGenerator& generator = registry.reportGenerator();
    if (generator.begin(definition.name(), path) != 0)
        return RuleResult::failure(1, "Could not create scratch report.");
    generator.generateHeaderPreview(&definition);
    if (generator.finish() != 0)
        return RuleResult::failure(1, "Could not create scratch report.");
    return RuleResult::done();
}

// ---- One run ---------------------------------------------------------------

ReportWizard::ReportWizard(Singleton& registry, Mode mode) : m_registry(&registry), m_mode(mode) {}

ReportWizard::~ReportWizard() = default;

// Choices load first, so the franchise and division lists exist before any page reads them.
RuleResult ReportWizard::start()
{
    loadChoices();
    m_category = 0;
    m_history.clear();
    m_nextVisible = true;
    m_nextEnabled = true;
    m_backEnabled = false;
    m_backInNextPlace = false;
    if (m_mode == Mode::New) {
        m_page = kNewIntroPage;
        m_typeChoice = kPlayerReport;
        const RuleResult made = newDefinition();
        if (!made.ok())
            return made;
        return loadPage();
    }
    m_page = kEditIntroPage;
    // Set before selectEdit, so setAreaButtons can move an overview kind off an unusable area.
    m_area = 1;
    m_editList = reportList(m_registry->cache(), Report::kEditableField);
    // No definition exists after this return, so next and finish answer kNothingToEdit.
    if (m_editList.empty())
        return RuleResult::notice(1, kNothingToEdit);
    return selectEdit(0);
}

// Called from start and from storePage on the intro page, so every Next from that page builds a
// new record with the chosen type. The id is taken before the fields are set. A failure leaves
// m_owned and m_definition as they were.
RuleResult ReportWizard::newDefinition()
{
    Tracked<Report> made = makeTrackedRecord<Report>(GM_HERE, m_registry->reportFile());
    if (!made)
        return RuleResult::failure(4, "There is not enough memory for a new report.");
    made->clear();
    if (!m_registry->reportFile().takeNextId(*made))
        return RuleResult::failure(1, "No report id could be handed out: the season's state file would not take it.");
    made->setIntField(Report::kKindField, m_typeChoice);
    // All three flags are set to 1, so a new report is editable, shown in the tree and deletable.
    made->setIntField(Report::kEditableField, 1);
    made->setIntField(Report::kInTreeField, 1);
    made->setIntField(Report::kDeletableField, 1);
    m_owned = std::move(made);
    m_definition = m_owned.get();
    m_type = m_typeChoice;
    return RuleResult::done(m_definition->id());
}

void ReportWizard::loadChoices()
{
    const MapFactory& cache = m_registry->cache();
    m_franchises.clear();
    if (const TeamStrMap* byName = cache.teamsByName())
        for (const auto& [name, team] : *byName)
            m_franchises.push_back({name, team->id()});
    m_divisions.clear();
    if (const DivList* divisions = cache.divisions())
        for (const Division* division : *divisions)
            m_divisions.push_back({division->text(3002), division->id()});
}

// Only the three creatable types are accepted; overview kinds and unknown values leave the
// previous choice in place.
void ReportWizard::setTypeChoice(int type)
{
    if (type == kPlayerReport || type == kFranchiseReport || type == kReportPack)
        m_typeChoice = type;
}

// An index outside the list returns a notice with empty text and changes nothing. The report is
// fetched again by id rather than through a kept pointer.
RuleResult ReportWizard::selectEdit(int index)
{
    if (index < 0 || index >= int(m_editList.size()))
        return RuleResult::notice(1, {});
    Report* chosen =
        m_registry->reportQuery().findFirstByNumber(Report::kIdField, m_editList[std::size_t(index)].id);
    if (!chosen)
        return RuleResult::failure(5, "CRITICAL - Report not found.");
    // Entries made for another definition in this run were never finished:
    // that definition goes back to what its record holds.
    if (m_definition && m_definition != chosen)
        m_definition->load();
    m_editSelection = index;
    m_definition = chosen;
    // The type follows the chosen record, so area buttons, categories and the sort page match its
    // kind.
    m_type = chosen->kind();
    setAreaButtons();
    return RuleResult::done(chosen->id());
}

// Builds five areas numbered 1 to 5, each kept at m_areas[area - 1]. A pack hides areas 3 to 5 and
// returns to area 1. A franchise overview disables area 2; a player overview disables areas 1 and
// 2.
void ReportWizard::setAreaButtons()
{
    const bool player = playerFamily(m_type);
    const bool pack = m_type == kReportPack;
    m_areas = {AreaButton{"Name of the Report"},
               AreaButton{pack ? "Reports to Include" : player ? "Players to Include" : "Franchises to Include"},
               AreaButton{player ? "Player Data" : "Franchise Data"}, AreaButton{"Header for Data"},
               AreaButton{"Sort Order"}};
    if (pack) {
        for (int area = 3; area <= 5; ++area)
            m_areas[std::size_t(area - 1)].visible = false;
        m_area = 1;
        return;
    }
    if (m_type == kFranchiseOverview)
        m_areas[1].enabled = false;
    if (m_type == kPlayerOverview)
        m_areas[0].enabled = m_areas[1].enabled = false;
    // An unusable current area falls back to 3, the data area; for example, area 2 under a player
    // overview becomes 3.
    if (!m_areas[std::size_t(m_area - 1)].enabled || !m_areas[std::size_t(m_area - 1)].visible)
        m_area = 3;
}

// Numbers outside 1 to 5 and disabled or hidden areas are ignored, and m_area keeps its value.
void ReportWizard::setArea(int area)
{
    if (area < 1 || area > 5)
        return;
    const AreaButton& button = m_areas[std::size_t(area - 1)];
    if (button.enabled && button.visible)
        m_area = area;
}

// At kHistoryDepth the oldest page is dropped, so Back can never return past it. For example, with
// a depth of 3, pushing d onto [a, b, c] gives [b, c, d].
void ReportWizard::push(int page)
{
    if (int(m_history.size()) == kHistoryDepth)
        m_history.erase(m_history.begin());
    m_history.push_back(page);
}

// Gathers the names of cached reports and of code-only reports for the duplicate checks in
// checkName and checkBackName.
std::vector<std::string> ReportWizard::existingNames() const
{
    std::vector<std::string> names;
    if (const RptList* reports = m_registry->cache().reports())
        for (const Report* report : *reports)
            names.push_back(report->name());
    // A report of code alone has its name in the tree too.
    for (const CodeOnlyReport& report : codeOnlyReports())
        names.emplace_back(report.name);
    return names;
}

// Order matters here. The name is checked before storePage, so a rejected name never reaches the
// definition. The move is pushed only after the store succeeds.
RuleResult ReportWizard::next()
{
    if (!m_nextVisible || !m_nextEnabled)
        return RuleResult::notice(1, {});
    if (!m_definition)
        return RuleResult::notice(1, kNothingToEdit);
    m_focusFinish = false;
    if (m_page == kNamePage) {
        const RuleResult checked = checkName(m_name, m_header, existingNames());
        if (!checked.ok())
            return checked;
        // Area -1 asks only whether this type has any route beyond the name page, before anything
        // is stored.
        if (nextPage(m_page, m_type, -1) < 0)
            return RuleResult::failure(1, incorrectTypeMessage());
    }
    // Saved because m_page is replaced below, and the history needs the page being left.
    const int from = m_page;
    const RuleResult kept = storePage();
    if (!kept.ok())
        return kept;
    const int to = nextPage(from, m_type, areaPage(m_area, m_type));
    // The entries are already stored even though the page stays where it is.
    if (to < 0)
        return RuleResult::notice(1, {});
    push(from);
    m_page = to;
    m_backEnabled = true;
    if (from == kNewIntroPage || from == kEditIntroPage)
        m_category = 0;
    // Leaving the edit intro hides Next and shows Back in its place.
    if (from == kEditIntroPage) {
        m_nextVisible = false;
        m_backInNextPlace = true;
    }
    if (to == kFinishedPage) {
        m_nextEnabled = false;
        m_focusFinish = true;
    }
    return loadPage();
}

RuleResult ReportWizard::back()
{
    // Neither intro page has a way back, and an empty history has nothing to pop.
    if (m_page == kNewIntroPage || m_page == kEditIntroPage || m_history.empty())
        return RuleResult::notice(1, {});
    if (m_page == kNamePage && m_definition) {
        // Checked against the record's own name, so keeping the original name passes even though
        // existingNames holds it.
        const RuleResult checked = checkBackName(m_name, m_definition->name(), existingNames());
        if (!checked.ok())
            return checked;
    }
    m_focusFinish = false;
    if (m_page == kFinishedPage)
        m_nextEnabled = true;
    // The page is stored before leaving, so its entries are still there when the user comes back
    // to it.
    const RuleResult kept = storePage();
    if (!kept.ok())
        return kept;
    m_page = m_history.back();
    m_history.pop_back();
    // Both intro pages disable Back; the edit intro also shows Next again and returns Back to its
    // usual place.
    if (m_page == kNewIntroPage)
        m_backEnabled = false;
    if (m_page == kEditIntroPage) {
        m_nextVisible = true;
        m_backEnabled = false;
        m_backInNextPlace = false;
    }
    if (m_page == kPackPage)
        m_nextEnabled = true;
    return loadPage();
}

// The current page is stored first, so entries on the last shown page are kept. Any failure
// returns with m_finished still false, so the run stays open.
RuleResult ReportWizard::finish()
{
    if (!m_definition)
        return RuleResult::notice(1, kNothingToEdit);
    const RuleResult kept = storePage();
    if (!kept.ok())
        return kept;
    Report* definition = m_definition;
    if (m_mode == Mode::New) {
        // New mode hands the owned record to the cache; Edit mode writes the existing record and
        // then reindexes it.
        if (m_registry->cache().addReport(m_owned) != 0)
            return RuleResult::failure(1, "The report could not be added to the report file; nothing was saved.");
    } else {
        if (definition->save() != 0)
            return RuleResult::failure(1, "The report could not be written to the report file.");
        // A new name is the one the tree and the lookups go by from now on.
        m_registry->cache().reindexReport(definition);
    }
    const int kind = definition->kind();
    // The group is reported only for non-overview kinds that are shown in the tree.
    if (kind != kFranchiseOverview && kind != kPlayerOverview && kind != kNflTeamOverview && definition->inTree())
        m_groupOut = kind;
    m_finished = true;
    return RuleResult::done(definition->id());
}

// New mode drops the owned record and the pointer to it; Edit mode reloads the record, discarding
// unsaved entries. The result is always done.
RuleResult ReportWizard::cancel()
{
    if (m_mode == Mode::New) {
        m_owned.reset();
        m_definition = nullptr;
    } else if (m_definition) {
        m_definition->load();
    }
    m_finished = true;
    return RuleResult::done();
}

// ---- Page entries ----------------------------------------------------------

RuleResult ReportWizard::storePage()
{
    // Each page writes its entries into the definition; pages not listed store nothing.
    Report& definition = *m_definition;
    switch (m_page) {
    case kNewIntroPage:
        // A type chosen again starts the definition afresh.
        if (m_mode == Mode::New)
            return newDefinition();
        return RuleResult::done();
    case kNamePage:
        definition.setTextField(Report::kNameField, m_name);
        definition.setTextField(Report::kHeaderField, m_header);
        return RuleResult::done();
    case kPlayerRowsPage: {
        // Works on a copy, so m_playerRows keeps the user's value. A franchise id no longer among
        // the choices is stored as -1.
        PlayerRows rows = m_playerRows;
        if (rows.group == PlayerGroup::Franchise &&
            std::none_of(m_franchises.begin(), m_franchises.end(),
                         [&](const Choice& c) { return c.id == rows.franchiseId; }))
            rows.franchiseId = -1;
        storePlayerRows(rows, definition.playerRowsNode());
        return RuleResult::done();
    }
    case kTeamRowsPage: {
        // Names are mapped back to ids; an unmatched name gives -1, and groups other than
        // franchise and division store -1.
        TeamRows rows{m_teamRows.group, -1};
        if (rows.group == TeamGroup::Franchise)
            rows.id = franchiseIdByName(m_teamRows.franchise);
        else if (rows.group == TeamGroup::Division)
            rows.id = divisionIdByName(m_teamRows.division);
        storeTeamRows(rows, definition.teamRowsNode());
        return RuleResult::done();
    }
    case kPackPage: {
        PlayerQueryNode& members = definition.playerRowsNode();
        // Slots hold the selected ids in list order and -1 after them; with two selected, slots 0
        // and 1 hold ids. Selections beyond kValueCount are not stored.
        for (int i = 0; i < PlayerQueryNode::kValueCount; ++i)
            members.setValue(i, i < int(m_packSelected.size()) ? m_packSelected[std::size_t(i)].id : -1);
        return RuleResult::done();
    }
    case kColumnsPage:
        definition.setIntField(Report::kTotalsRowField, m_totals ? 1 : 0);
        return RuleResult::done();
    case kSortPage:
        // Only player and franchise reports carry a sort; other kinds leave the stored sort
        // untouched.
        if (definition.kind() == kPlayerReport)
            storeSort(m_sort, definition.playerRowsNode());
        else if (definition.kind() == kFranchiseReport)
            storeSort(m_sort, definition.teamRowsNode());
        return RuleResult::done();
    default: return RuleResult::done();
    }
}

// Mirrors storePage, filling each page's fields from the definition.
RuleResult ReportWizard::loadPage()
{
    const Report& definition = *m_definition;
    switch (m_page) {
    case kNewIntroPage: m_typeChoice = m_type; break;
    case kNamePage:
        m_name = definition.name();
        m_header = definition.header();
        break;
    case kPlayerRowsPage: {
        std::vector<int> ids;
        for (const Choice& c : m_franchises)
            ids.push_back(c.id);
        m_playerRows = loadPlayerRows(definition.playerRowsNode(), ids);
        break;
    }
    case kTeamRowsPage: {
        const TeamRows rows = loadTeamRows(definition.teamRowsNode());
        // An id with no match gives the first choice's name, or empty text when there are no
        // choices. Other groups pass -2, so the first choice shows unless some choice has that id.
        const auto nameOf = [](const std::vector<Choice>& choices, int id) {
            for (const Choice& c : choices)
                if (c.id == id)
                    return c.name;
            return choices.empty() ? std::string() : choices.front().name;
        };
        m_teamRows.group = rows.group;
        m_teamRows.franchise = nameOf(m_franchises, rows.group == TeamGroup::Franchise ? rows.id : -2);
        m_teamRows.division = nameOf(m_divisions, rows.group == TeamGroup::Division ? rows.id : -2);
        break;
    }
    case kPackPage: fillPackLists(); break;
    case kColumnsPage:
        m_totals = definition.totalsRow();
        // m_totals is loaded first; a type with no categories, such as a pack, then reports a
        // critical error with the report id.
        if (categories().empty())
            return RuleResult::criticalReport(definition.id(), kInvalidType);
        break;
    case kSortPage:
        // The sort is read against the current columns; other kinds clear it and report a critical
        // error.
        if (definition.kind() == kPlayerReport)
            m_sort = loadSort(definition.playerRowsNode(), usedItems());
        else if (definition.kind() == kFranchiseReport)
            m_sort = loadSort(definition.teamRowsNode(), usedItems());
        else {
            m_sort = {};
            return RuleResult::criticalReport(definition.id(), "CRITICAL - Invalid report type");
        }
        break;
    default: break;
    }
    return RuleResult::done();
}

// Returns the first exact, case-sensitive match, or -1 if there is none.
int ReportWizard::franchiseIdByName(const std::string& name) const
{
    for (const Choice& c : m_franchises)
        if (c.name == name)
            return c.id;
    return -1;
}

int ReportWizard::divisionIdByName(const std::string& name) const
{
    for (const Choice& c : m_divisions)
        if (c.name == name)
            return c.id;
    return -1;
}

// ---- Pack page -------------------------------------------------------------

void ReportWizard::fillPackLists()
{
    m_packSelected.clear();
    ReportQuery& query = m_registry->reportQuery();
    const PlayerQueryNode& members = m_definition->playerRowsNode();
    // Members are read in slot order and reading stops at the first value of 0 or less. Ids that
    // no longer find a report are skipped.
    for (int i = 0; i < PlayerQueryNode::kValueCount && members.value(i) > 0; ++i)
        if (const Report* member = query.findFirstByNumber(Report::kIdField, members.value(i)))
            m_packSelected.push_back(entryOf(*member));
    m_packAvailable.clear();
    // Offers in-tree reports not already selected and, in Edit mode, not the pack itself. Caption
    // order comes from reportList, and packRemove relies on it.
    for (const Entry& entry : reportList(m_registry->cache(), Report::kInTreeField)) {
        const bool chosen = std::any_of(m_packSelected.begin(), m_packSelected.end(),
                                        [&](const Entry& e) { return e.id == entry.id; });
        const bool itself = m_mode == Mode::Edit && entry.id == m_definition->id();
        if (!chosen && !itself)
            m_packAvailable.push_back(entry);
    }
}

// Moves the entry to the end of the selected list and returns its new index, or -1 if the index is
// out of range.
int ReportWizard::packAdd(int availableIndex)
{
    if (availableIndex < 0 || availableIndex >= int(m_packAvailable.size()))
        return -1;
    m_packSelected.push_back(m_packAvailable[std::size_t(availableIndex)]);
    m_packAvailable.erase(m_packAvailable.begin() + availableIndex);
    return int(m_packSelected.size()) - 1;
}

// Uses upper_bound over the caption-sorted available list, so the entry goes after any equal
// captions. Returns its index there, or -1 if the index is out of range.
int ReportWizard::packRemove(int selectedIndex)
{
    if (selectedIndex < 0 || selectedIndex >= int(m_packSelected.size()))
        return -1;
    const Entry entry = m_packSelected[std::size_t(selectedIndex)];
    m_packSelected.erase(m_packSelected.begin() + selectedIndex);
    const auto at = std::upper_bound(m_packAvailable.begin(), m_packAvailable.end(), entry, captionBefore);
    return int(m_packAvailable.insert(at, entry) - m_packAvailable.begin());
}

// Index 0 cannot move up; returns the entry's new index.
int ReportWizard::packUp(int selectedIndex)
{
    if (selectedIndex < 1 || selectedIndex >= int(m_packSelected.size()))
        return -1;
    std::swap(m_packSelected[std::size_t(selectedIndex)], m_packSelected[std::size_t(selectedIndex - 1)]);
    return selectedIndex - 1;
}

// The last entry cannot move down; returns the entry's new index.
int ReportWizard::packDown(int selectedIndex)
{
    if (selectedIndex < 0 || selectedIndex + 1 >= int(m_packSelected.size()))
        return -1;
    std::swap(m_packSelected[std::size_t(selectedIndex)], m_packSelected[std::size_t(selectedIndex + 1)]);
    return selectedIndex + 1;
}

// ---- Data page -------------------------------------------------------------

std::vector<std::string> ReportWizard::categories() const
{
    // Empty for packs and any other kind, which loadPage treats as an invalid type.
    std::vector<std::string> names;
    if (playerFamily(m_type))
        for (const Category& c : kPlayerCategories)
            names.emplace_back(c.name);
    else if (franchiseFamily(m_type))
        for (const Category& c : kFranchiseCategories)
            names.emplace_back(c.name);
    return names;
}

const std::string& ReportWizard::invalidTypeMessage()
{
    // Built once, on the first call.
    static const std::string message = kInvalidType;
    return message;
}

void ReportWizard::setCategory(int index)
{
    // Out-of-range indexes are ignored. next() resets the category to 0 after an intro page,
    // because the tables differ by type.
    if (index >= 0 && index < int(categories().size()))
        m_category = index;
}

// For player category 0 this offers ids 1 to 8 and then 88 to 107, each only if the catalogue
// holds it. Types outside both families get an empty list.
std::vector<int> ReportWizard::availableItems() const
{
    std::vector<int> items;
    const bool player = playerFamily(m_type);
    if (!player && !franchiseFamily(m_type))
        return items;
    const Category& c = player ? kPlayerCategories[m_category] : kFranchiseCategories[m_category];
    const auto offer = [&](int first, int last) {
        for (int item = first; item <= last; ++item)
            if (inCatalogue(player, item))
                items.push_back(item);
    };
    offer(c.first, c.last);
    if (player && m_category == 0)
        offer(kPlayerPointsFirst, kPlayerPointsLast);
    return items;
}

// Item ids in column order; sort choice indexes are built from this order.
std::vector<int> ReportWizard::usedItems() const
{
    std::vector<int> items;
    for (int i = 0; i < m_definition->usedColumns(); ++i)
        items.push_back(m_definition->columnAt(i).itemId());
    return items;
}

std::vector<std::string> ReportWizard::columnNames() const
{
    std::vector<std::string> names;
    const std::vector<int> items = usedItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string name = ReportFile::itemName(items[i]);
        // A column without a name shows its 1-based number, for example "ERROR - No str for col
        // #3".
        names.push_back(name.empty() ? "ERROR - No str for col #" + std::to_string(i + 1) : name);
    }
    return names;
}

bool ReportWizard::addEnabled() const
{
    // False with no definition or once kMaxColumns are used.
    return m_definition && m_definition->usedColumns() < kMaxColumns;
}

RuleResult ReportWizard::addColumnItem(int item)
{
    return addColumn(*m_definition, item);
}

// Returns the column to select next: the same index if a column still sits there, otherwise the
// new last one. Removing column 4 of 5 returns 3, and removing the only column returns -1, as does
// a failed removal.
int ReportWizard::removeColumnAt(int column)
{
    if (m_definition->removeColumn(column) != 0)
        return -1;
    const int used = m_definition->usedColumns();
    return column < used ? column : used - 1;
}

int ReportWizard::moveColumnUpAt(int column)
{
    // Returns the column's new index, or -1 if the definition refuses the move.
    return m_definition->moveColumnUp(column) == 0 ? column - 1 : -1;
}

int ReportWizard::moveColumnDownAt(int column)
{
    return m_definition->moveColumnDown(column) == 0 ? column + 1 : -1;
}

// ---- Header page -----------------------------------------------------------

std::vector<std::string> ReportWizard::headerDataNames() const
{
    return columnNames();
}

std::vector<std::string> ReportWizard::headerSectionData() const
{
    std::vector<std::string> lines;
    const std::vector<int> items = usedItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string name = ReportFile::itemName(items[i]);
        // Each line is the 1-based column number, a tab, then the item name.
        lines.push_back(std::to_string(i + 1) + "\t" + (name.empty() ? "ERROR - No colStr" : name));
    }
    return lines;
}

std::vector<ReportWizard::SectionEntry> ReportWizard::sectionEntries() const
{
    std::vector<SectionEntry> entries;
    for (int i = 0; i < m_definition->usedSections(); ++i) {
        const ReportSection& s = m_definition->sectionAt(i);
        // Each section contributes its caption and the span of columns it covers.
        entries.push_back({sectionCaption(s.text()), sectionColumns(s.firstColumn(), s.lastColumn())});
    }
    return entries;
}

RuleResult ReportWizard::addSectionOver(int firstColumn, int lastColumn)
{
    return addSection(*m_definition, firstColumn, lastColumn);
}

void ReportWizard::removeSectionAt(int section)
{
    if (section >= 0 && section < m_definition->usedSections())
        m_definition->removeSection(section);
}

std::string ReportWizard::sectionEditText(int section) const
{
    if (section < 0 || section >= m_definition->usedSections())
        return {};
    return m_definition->sectionAt(section).text();
}

// Targets the selected section if it is valid, otherwise the first section whose text is still
// kNewSectionText, or returns -1. A copy is edited and written back with setSection.
int ReportWizard::setSectionText(int selected, const std::string& text)
{
    const int used = m_definition->usedSections();
    int target = selected >= 0 && selected < used ? selected : -1;
    for (int i = 0; target < 0 && i < used; ++i)
        if (m_definition->sectionAt(i).text() == kNewSectionText)
            target = i;
    if (target < 0)
        return -1;
    ReportSection section = m_definition->sectionAt(target);
    section.setText(cut(text, kSectionLimit));
    m_definition->setSection(target, &section);
    return target;
}

std::string ReportWizard::captionEditText(int column) const
{
    if (column < 0 || column >= m_definition->usedColumns())
        return {};
    const std::string caption = m_definition->columnAt(column).caption();
    // An empty caption shows as the kNoHeaderText mark, which setColumnCaption turns back into
    // empty text.
    return caption.empty() ? kNoHeaderText : caption;
}

void ReportWizard::setColumnCaption(int column, const std::string& text)
{
    if (column < 0 || column >= m_definition->usedColumns())
        return;
    ReportColumn entry = m_definition->columnAt(column);
    // The mark the field shows for no caption is not a caption.
    entry.setCaption(text == kNoHeaderText ? std::string() : cut(text, kCaptionLimit));
    m_definition->setColumn(column, &entry);
}

// ---- Sort page -------------------------------------------------------------

std::vector<std::string> ReportWizard::sortChoices() const
{
    // Index 0 means no sorting, so choice index n stands for column n - 1; sortChoiceIndex and
    // setSortChoice use the same offset.
    std::vector<std::string> choices{kNoSorting};
    for (const std::string& name : columnNames())
        choices.push_back(name);
    return choices;
}

// Item 0 clears the level but keeps its direction. Any other item resets the direction to that
// item's default, overriding an earlier setSortDescending.
void ReportWizard::setSortItem(int level, int item)
{
    if (level < 0 || level >= kSortLevels)
        return;
    m_sort[std::size_t(level)].item = item;
    if (item != 0)
        m_sort[std::size_t(level)].descending = defaultDescending(item);
}

int ReportWizard::sortChoiceIndex(int level) const
{
    if (level < 0 || level >= kSortLevels)
        return 0;
    const int item = m_sort[std::size_t(level)].item;
    const std::vector<int> used = usedItems();
    const auto at = std::find(used.begin(), used.end(), item);
    // An item no longer among the columns maps to 0; with columns [12, 30], item 30 gives 2.
    return item == 0 || at == used.end() ? 0 : int(at - used.begin()) + 1;
}

void ReportWizard::setSortChoice(int level, int index)
{
    const std::vector<int> used = usedItems();
    // Index 0 or an out-of-range index sets item 0, which means no sorting.
    setSortItem(level, index > 0 && index <= int(used.size()) ? used[std::size_t(index - 1)] : 0);
}

void ReportWizard::setSortDescending(int level, bool descending)
{
    // Levels outside 0 to kSortLevels - 1 are ignored.
    if (level >= 0 && level < kSortLevels)
        m_sort[std::size_t(level)].descending = descending;
}
