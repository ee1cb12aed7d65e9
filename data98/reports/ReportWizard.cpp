/*
 * Implements the report wizard's rules with no window attached: page titles and Next navigation,
 * the name checks, turning the player and franchise row choices into a query node's field id and
 * value slots and reading them back, the column and section limits, and the sort levels. The store
 * functions first reset every value slot to -1 and then write a prefix of slots, so the load
 * functions can tell the choices apart by which slots are still -1. Loading falls back to
 * default-constructed rows whenever a stored node cannot be read. The sort helpers are templates
 * because both query node types offer the same sort accessors.
 */
#include "reports/ReportWizard.h"

#include "league/FieldKind.h"
#include "league/PlayerQuery.h"
#include "league/TeamQuery.h"
#include "reports/Report.h"
#include "reports/ReportFile.h"

#include <algorithm>

namespace {

// Characters a file name may not hold; the message lists them in this order.
constexpr const char* kIllegalNameChars[] = {"/", "\\", ":", "*", "?", "\"", "<", ">", "|"};

// Linear search with exact, case-sensitive string equality.
bool nameTaken(const std::string& name, const std::vector<std::string>& existingNames)
{
    return std::find(existingNames.begin(), existingNames.end(), name) != existingNames.end();
}

// The positions a player choice covers, in the order the node stores them.
std::vector<int> positionList(ReportWizard::PlayerSet players)
{
    // Individuals gives 0..6, TeamUnits gives 10..16, and All gives 0..6 followed by 10..16 (14
    // values). loadPlayerRows relies on this order and count when it probes value(7) and value(8).
    std::vector<int> list;
    if (players != ReportWizard::PlayerSet::TeamUnits)
        for (int p = 0; p < ReportWizard::kPositionCount; ++p)
            list.push_back(p);
    if (players != ReportWizard::PlayerSet::Individuals)
        for (int p = 0; p < ReportWizard::kPositionCount; ++p)
            list.push_back(p + ReportWizard::kTeamUnitOffset);
    return list;
}

// Writes consecutive slots starting at `first` and leaves later slots untouched, so the caller
// must already have reset them to -1.
void putValues(PlayerQueryNode& node, int first, const std::vector<int>& values)
{
    for (std::size_t i = 0; i < values.size(); ++i)
        node.setValue(first + int(i), values[i]);
}

// The seven position groups, 0-6, with no team-unit offset.
bool isPosition(int p)
{
    return p >= 0 && p < ReportWizard::kPositionCount;
}

template <typename Node>
void storeSortLevels(const ReportWizard::SortLevels& levels, Node& node)
{
    // Chosen levels are packed into the lowest slots. For example, levels {5, 0, 9, 0} store 5 in
    // slot 0 and 9 in slot 1, and slots 2 and 3 become 0 ascending. A skipped level's descending
    // flag is discarded.
    int slot = 0;
    for (const ReportWizard::SortLevel& level : levels) {
        if (level.item == 0)
            continue;
        node.setSortField(slot, level.item);
        node.setSortDescending(slot, level.descending);
        ++slot;
    }
    for (; slot < ReportWizard::kSortLevels; ++slot) {
        node.setSortField(slot, 0);
        node.setSortDescending(slot, false);
    }
}

template <typename Node>
ReportWizard::SortLevels loadSortLevels(const Node& node, const std::vector<int>& usedItems)
{
    ReportWizard::SortLevels levels{};
    // Reads each slot in place without packing. A field whose column is no longer used shows as 0,
    // but its descending flag is still read.
    for (int i = 0; i < ReportWizard::kSortLevels; ++i) {
        const int item = node.sortField(i);
        if (item != 0 && std::find(usedItems.begin(), usedItems.end(), item) != usedItems.end())
            levels[i].item = item;
        levels[i].descending = node.sortDescending(i);
    }
    return levels;
}

bool offersItem(int kind, int item)
{
    // Every kind other than the player report is checked against the franchise catalogue.
    if (kind == kPlayerReport) {
        for (int i = 0; i < ReportFile::playerItemCount(); ++i)
            if (ReportFile::playerItemAt(i) == item)
                return true;
    } else {
        for (int i = 0; i < ReportFile::franchiseItemCount(); ++i)
            if (ReportFile::franchiseItemAt(i) == item)
                return true;
    }
    return false;
}

} // namespace

const char* ReportWizard::pageTitle(int page)
{
    // The entries follow the Page enum order, so both introduction pages share one title. A page
    // outside the range gets an empty string.
    static const char* const kTitles[kPageCount] = {
        "Introduction", "Introduction", "Report Name", "Players to Include", "Franchises to Include",
        "Report Pack", "Report Data", "Data Header Introduction", "Data Header Definition", "Sort Order",
        "Conclusion"};
    return page >= 0 && page < kPageCount ? kTitles[page] : "";
}

int ReportWizard::areaPage(int area, int kind)
{
    switch (area) {
    case 1: return kNamePage;
    case 2:
        if (kind == kReportPack)
            return kPackPage;
        // Player overviews share the player rows page. Every other kind, including franchise
        // overviews, goes to the team rows page.
        return kind == kPlayerReport || kind == kPlayerOverview ? kPlayerRowsPage : kTeamRowsPage;
    case 3: return kColumnsPage;
    case 4: return kHeaderPage;
    case 5: return kSortPage;
    default: return -1;
    }
}

int ReportWizard::nextPage(int page, int reportType, int checkedAreaPage)
{
    switch (page) {
    case kNewIntroPage: return kNamePage;
    // Leaving the edit introduction jumps straight to the page of the checked area, skipping the
    // pages before it.
    case kEditIntroPage: return checkedAreaPage;
    case kNamePage:
        // Only these three types have a page after the name page. Any other type returns -1, which
        // the dialog reports as an incorrect type.
        switch (reportType) {
        case kFranchiseReport: return kTeamRowsPage;
        case kPlayerReport: return kPlayerRowsPage;
        case kReportPack: return kPackPage;
        default: return -1;
        }
    case kPlayerRowsPage:
    case kTeamRowsPage: return kColumnsPage;
    case kColumnsPage: return kHeaderIntroPage;
    case kHeaderIntroPage: return kHeaderPage;
    case kHeaderPage: return kSortPage;
    case kPackPage:
    case kSortPage: return kFinishedPage;
    default: return -1;
    }
}

const std::string& ReportWizard::incorrectTypeMessage()
{
    static const std::string message = "CRITICAL - Incorrect report type.";
    return message;
}

const std::string& ReportWizard::illegalNameMessage()
{
    // Built once, on first use. The characters are joined by four spaces in the order of
    // kIllegalNameChars.
    static const std::string message = [] {
        std::string text = "An illegal report name was entered. The following characters are not allowed:\n";
        bool first = true;
        for (const char* c : kIllegalNameChars) {
            if (!first)
                text += "    ";
            text += c;
            first = false;
        }
        return text;
    }();
    return message;
}

RuleResult ReportWizard::checkName(const std::string& name, const std::string& header,
                                   const std::vector<std::string>& existingNames)
{
    // The checks run in a fixed order (missing text, a taken name, illegal characters), and the
    // first one that fails is the one reported. The set passed to find_first_of holds the same
    // characters as kIllegalNameChars.
    if (name.empty() || header.empty())
        return RuleResult::notice(1, "The report name, and header, must be entered before you can continue.");
    if (nameTaken(name, existingNames))
        return RuleResult::notice(1, "That report name has already been used.");
    if (name.find_first_of("/\\:*?\"<>|") != std::string::npos)
        return RuleResult::notice(1, illegalNameMessage());
    return RuleResult::done();
}

RuleResult ReportWizard::checkBackName(const std::string& name, const std::string& currentName,
                                       const std::vector<std::string>& existingNames)
{
    // Keeping the current name passes even though existingNames may list it.
    if (name != currentName && nameTaken(name, existingNames))
        return RuleResult::notice(1, "That report name is already assigned to an existing report.");
    return RuleResult::done();
}

void ReportWizard::storePlayerRows(const PlayerRows& rows, PlayerQueryNode& node)
{
    // The reset is needed because each group writes only a prefix of slots. Without it, values
    // left over from a previously stored group would change how loadPlayerRows reads the node.
    for (int i = 0; i < PlayerQueryNode::kValueCount; ++i)
        node.setValue(i, -1);
    switch (rows.group) {
    case PlayerGroup::Position: {
        const int p = rows.position;
        node.setFieldId(kPositionField);
        // With All, slot 0 holds p and slot 1 holds p+10. A single player set leaves slot 1 at -1,
        // which is how loadPlayerRows tells the two apart.
        if (rows.players == PlayerSet::All)
            putValues(node, 0, {p, p + kTeamUnitOffset});
        else if (rows.players == PlayerSet::TeamUnits)
            putValues(node, 0, {p + kTeamUnitOffset});
        else
            putValues(node, 0, {p});
        break;
    }
    case PlayerGroup::NflTeam:
        // An NFL team with all players stores only the team under its own field. The other sets
        // store the team in slot 0 and their positions from slot 1 on.
        if (rows.players == PlayerSet::All) {
            node.setFieldId(kNflTeamField);
            node.setValue(0, rows.nflTeam);
        } else {
            node.setFieldId(kNflTeamPlayersField);
            node.setValue(0, rows.nflTeam);
            putValues(node, 1, positionList(rows.players));
        }
        break;
    case PlayerGroup::Franchise:
        node.setFieldId(kFranchisePlayersField);
        // With no franchise found (-1), the field is kept but no values are written, so every slot
        // stays -1.
        if (rows.franchiseId >= 0) {
            node.setValue(0, rows.franchiseId);
            putValues(node, 1, positionList(rows.players));
        }
        break;
    case PlayerGroup::AllGroups:
        node.setFieldId(kPositionField);
        // All groups stores the 7 or 14 position values starting at slot 0.
        putValues(node, 0, positionList(rows.players));
        break;
    }
}

ReportWizard::PlayerRows ReportWizard::loadPlayerRows(const PlayerQueryNode& node,
                                                      const std::vector<int>& franchiseIds)
{
    // Every path that breaks out early returns these defaults.
    PlayerRows rows; // individual players of the first position
    switch (node.fieldId()) {
    case kNflTeamField:
        rows.group = PlayerGroup::NflTeam;
        rows.players = PlayerSet::All;
        rows.nflTeam = node.value(0);
        break;
    case kPositionField: {
        const int first = node.value(0);
        // An empty slot 2 means at most two values, so the node is a single position. For example,
        // {12} reads as position 2 team units, {3, 13} as position 3 all, and {3} as position 3
        // individuals.
        if (node.value(2) == -1) {
            const int position = first >= kTeamUnitOffset ? first - kTeamUnitOffset : first;
            if (!isPosition(position))
                break;
            rows.group = PlayerGroup::Position;
            rows.position = position;
            if (first >= kTeamUnitOffset)
                rows.players = PlayerSet::TeamUnits;
            else
                rows.players = node.value(1) == -1 ? PlayerSet::Individuals : PlayerSet::All;
        } else {
            rows.group = PlayerGroup::AllGroups;
            // Only the 14-value All list reaches slot 7; for a 7-value list, the first value tells
            // team units from individuals.
            if (node.value(7) != -1)
                rows.players = PlayerSet::All;
            else
                rows.players = first >= kTeamUnitOffset ? PlayerSet::TeamUnits : PlayerSet::Individuals;
        }
        break;
    }
    case kFranchisePlayersField: {
        const int id = node.value(0);
        // A franchise that no longer exists leaves the default rows.
        if (std::find(franchiseIds.begin(), franchiseIds.end(), id) == franchiseIds.end())
            break;
        rows.group = PlayerGroup::Franchise;
        rows.franchiseId = id;
        // Positions start at slot 1 here, so the 14-value All list reaches slot 8, while a 7-value
        // list stops at slot 7.
        if (node.value(8) != -1)
            rows.players = PlayerSet::All;
        else
            rows.players = node.value(1) >= kTeamUnitOffset ? PlayerSet::TeamUnits : PlayerSet::Individuals;
        break;
    }
    case kNflTeamPlayersField:
        rows.group = PlayerGroup::NflTeam;
        rows.nflTeam = node.value(0);
        // This field is never stored for All, because an NFL team with all players uses
        // kNflTeamField instead.
        rows.players = node.value(1) >= kTeamUnitOffset ? PlayerSet::TeamUnits : PlayerSet::Individuals;
        break;
    default:
        break;
    }
    return rows;
}

void ReportWizard::storeTeamRows(const TeamRows& rows, TeamQueryNode& node)
{
    for (int i = 0; i < TeamQueryNode::kValueCount; ++i)
        node.setValue(i, -1);
    switch (rows.group) {
    case TeamGroup::Franchise: node.setFieldId(kOneFranchiseField); break;
    case TeamGroup::Division: node.setFieldId(kDivisionField); break;
    // All returns at once, so no id is written and every value stays -1.
    case TeamGroup::All: node.setFieldId(kAllFranchisesField); return;
    }
    if (rows.id >= 0)
        node.setValue(0, rows.id);
}

ReportWizard::TeamRows ReportWizard::loadTeamRows(const TeamQueryNode& node)
{
    switch (node.fieldId()) {
    case kOneFranchiseField: return {TeamGroup::Franchise, node.value(0)};
    case kDivisionField: return {TeamGroup::Division, node.value(0)};
    // Any other field, including kAllFranchisesField, reads as the default: all franchises with id
    // -1.
    default: return {};
    }
}

RuleResult ReportWizard::checkAddColumn(const Report& definition)
{
    if (definition.usedColumns() >= kMaxColumns)
        return RuleResult::failure(6, "The maximum of " + std::to_string(kMaxColumns) +
                                          " columns has already been added.");
    return RuleResult::done();
}

RuleResult ReportWizard::addColumn(Report& definition, int item)
{
    // The overviews take their columns from the same catalogues.
    const int kind = definition.kind();
    // Overviews use the catalogue of their report kind. Any other kind is refused before the limit
    // is checked.
    const bool player = kind == kPlayerReport || kind == kPlayerOverview;
    if (!player && kind != kFranchiseReport && kind != kFranchiseOverview)
        return RuleResult::failure(1, "CRITICAL - Invalid report type.");
    RuleResult limit = checkAddColumn(definition);
    if (!limit.ok())
        return limit;
    if (!offersItem(player ? kPlayerReport : kFranchiseReport, item))
        return RuleResult::notice(2, "There is no data item " + std::to_string(item) + " for this report.");
    ReportColumn column{};
    if (player)
        ReportFile::defaultPlayerColumn(item, &column);
    else
        ReportFile::defaultFranchiseColumn(item, &column);
    // Any non-zero result from appendColumn is reported as the column limit being reached.
    if (definition.appendColumn(&column) != 0)
        return RuleResult::failure(6, "The maximum of " + std::to_string(kMaxColumns) +
                                          " columns has already been added.");
    return RuleResult::done(item);
}

bool ReportWizard::defaultDescending(int item)
{
    const FieldKind kind = ReportFile::itemKind(item);
    // Text and coded items sort ascending; every other kind sorts descending.
    return kind != FieldKind::Text && kind != FieldKind::Coded;
}

void ReportWizard::storeSort(const SortLevels& levels, PlayerQueryNode& node)
{
    storeSortLevels(levels, node);
}

void ReportWizard::storeSort(const SortLevels& levels, TeamQueryNode& node)
{
    storeSortLevels(levels, node);
}

ReportWizard::SortLevels ReportWizard::loadSort(const PlayerQueryNode& node, const std::vector<int>& usedItems)
{
    return loadSortLevels(node, usedItems);
}

ReportWizard::SortLevels ReportWizard::loadSort(const TeamQueryNode& node, const std::vector<int>& usedItems)
{
    return loadSortLevels(node, usedItems);
}

RuleResult ReportWizard::addSection(Report& definition, int firstColumn, int lastColumn)
{
    const std::string full = "This report already contains the maximum number of allowed sections.";
    // Checks are made in order: the section count first, then the selection (first is -1 when no
    // column is selected), then the append result, where kFull and other failures get different
    // messages.
    if (definition.usedSections() >= ReportRecord::kSectionCount)
        return RuleResult::failure(6, full);
    if (firstColumn < 0 || lastColumn < firstColumn)
        return RuleResult::failure(2, "To add a section to the report select one or more data items then press "
                                      "the left facing arrow.");
    ReportSection section{};
    section.setFirstColumn(firstColumn);
    section.setLastColumn(lastColumn);
    section.setText(kNewSectionText);
    const int result = definition.appendSection(&section);
    if (result == Report::kFull)
        return RuleResult::failure(6, full);
    if (result != 0)
        return RuleResult::failure(2, "To add a section to the report select one or more data items then press "
                                      "the left facing arrow.");
    // The sections run in column order: the new one is the one starting at its first column.
    for (int i = 0; i < definition.usedSections(); ++i)
        if (definition.sectionAt(i).firstColumn() == firstColumn)
            return RuleResult::done(i);
    return RuleResult::done();
}

std::string ReportWizard::sectionCaption(const std::string& text)
{
    // An empty text shows as "< No header text >".
    return text.empty() ? kNoHeaderText : text;
}

std::string ReportWizard::sectionColumns(int firstColumn, int lastColumn)
{
    // Columns are converted from 0-based to 1-based: (2, 4) gives "3 - 5" and (2, 2) gives "3".
    if (firstColumn == lastColumn)
        return std::to_string(firstColumn + 1);
    return std::to_string(firstColumn + 1) + " - " + std::to_string(lastColumn + 1);
}
