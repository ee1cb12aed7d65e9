/*
 * Holds the report tree as owned nodes and connects each node to a report definition, a page file
 * name and a page written through ReportGenerator. build makes one top node per caption and fills
 * every group from the franchise reports on, from report definitions, code-only reports,
 * franchises, NFL teams and their players. refillGroup rebuilds one group, so pointers to its old
 * children must not be kept. fileNameOf turns a node and a week range into a UTF-8 path, which
 * nodeOfPage reverses. generateNode rewrites a definition's stored row nodes for one run and puts
 * them back before it returns.
 */
#include "reports/ReportTree.h"

#include "reports/BuiltinReports.h"

#include "league/MapFactory.h"
#include "league/Player.h"
#include "league/PlayerQuery.h"
#include "league/Preferences.h"
#include "league/Pro.h"
#include "records/CodePage.h"
#include "reports/Report.h"
#include "reports/ReportGenerator.h"
#include "reports/ReportQuery.h"
#include "scoring/Schedule.h"
#include "records/Singleton.h"
#include "league/Team.h"
#include "league/TeamFile.h"
#include "league/TeamQuery.h"

#include <algorithm>

// Indexed by group number; the first two groups stay leaves without children, and the rest are
// folders filled by fillGroup.
const char* const ReportTree::kGroupCaptions[kGroupCount] = {
    "Welcome!",          "Report Site Map", "Franchise Reports", "Franchise Overview", "Player Reports",
    "Player Overview",   "NFL Team Overview", "Season Overview", "Report Packs",       "Miscelaneous",
};

namespace {

// Field ids of a player-rows node that generateNode replaces with a list of player ids before the
// run.
constexpr int kRosterNode = 108;
constexpr int kNflTeamNode = 109;
// Field id of a team-rows node that generateNode sets to 0 before the run.
constexpr int kEveryFranchiseNode = 2097;
constexpr int kPlayerIdField = 1;
// Positions from here on are units, not single players.
constexpr int kFirstUnitPosition = 10;

// The image of a player node: QB and the QB unit share one.
int playerImage(int position)
{
    // For example position 12, a unit, gives group 2, as position 2 does; groups are clamped to 0
    // to 6, so any position past that shares the last image.
    const int group = position >= kFirstUnitPosition ? position - kFirstUnitPosition : position;
    return ReportTree::kFirstPlayerImage + std::clamp(group, 0, 6);
}

// A node text made safe to be one component of a file path: separators,
// control characters and the bytes the code page leaves unassigned become
// blanks, and a name of dots only is no longer a step up or a stay.
std::string safePathComponent(std::string text)
{
    // For example "A/B" becomes "A B", ".." becomes " .." and an empty text becomes " ", so no
    // component is empty or a name of dots only.
    for (char& c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F || !codepage::isAssigned(u))
            c = ' ';
    }
    if (text.empty() || text.find_first_not_of('.') == std::string::npos)
        text.insert(text.begin(), ' ');
    return text;
}

// Every player and unit of an NFL team, in player-id order. A query of its
// own, so the shared one keeps whatever a caller gave it.
Tracked<PlyrList> playersOfNflTeam(Singleton& registry, int team)
{
    PlayerQuery query(registry.pro(), registry.cache(), registry.preferences());
    PlayerQueryNode node{};
    PlayerQuery::initNode(node);
    node.setFieldId(3);
    node.setValue(0, team);
    query.addNode(&node);
    return query.run();
}

} // namespace

ReportTree::ReportTree(Singleton& registry) : m_registry(registry) {}

ReportTree::~ReportTree() = default;

// Each code-only definition is made once and kept in m_codeOnly, so repeated calls hand back the
// same pointer for as long as the tree lives; a name that no code-only report has gives nullptr.
Report* ReportTree::codeOnlyDefinition(const std::string& name) const
{
    for (const std::unique_ptr<Report>& made : m_codeOnly)
        if (made->name() == name)
            return made.get();
    for (const CodeOnlyReport& report : codeOnlyReports()) {
        if (name != report.name)
            continue;
        // Cleared first, then given the group as its kind, the name as both name and header, and
        // marked as in the tree.
        auto made = std::make_unique<Report>(m_registry.reportFile());
        made->clear();
        made->setIntField(Report::kKindField, report.group);
        made->setTextField(Report::kNameField, report.name);
        made->setTextField(Report::kHeaderField, report.name);
        made->setIntField(Report::kInTreeField, 1);
        m_codeOnly.push_back(std::move(made));
        return m_codeOnly.back().get();
    }
    return nullptr;
}

ReportTree::Node* ReportTree::groupNode(int group) const
{
    if (group < 0 || group >= static_cast<int>(m_top.size()))
        return nullptr;
    return m_top[static_cast<std::size_t>(group)].get();
}

// Returns a reference to the new child, owned by the parent; it stays valid until the parent's
// children are cleared.
ReportTree::Node& ReportTree::addChild(Node& parent, std::string text, int image, int selectedImage, int group)
{
    auto node = std::make_unique<Node>();
    node->text = std::move(text);
    node->image = image;
    node->selectedImage = selectedImage;
    node->group = group;
    node->parent = &parent;
    parent.children.push_back(std::move(node));
    return *parent.children.back();
}

bool ReportTree::hasFranchises() const
{
    const TeamList* teams = m_registry.cache().teams();
    return teams && !teams->empty();
}

void ReportTree::build()
{
    BusyScope scope(m_busy);
    // Clearing destroys every node, so the selection is reset before it could dangle.
    m_top.clear();
    m_selected = nullptr;
    for (int group = 0; group < kGroupCount; ++group) {
        auto node = std::make_unique<Node>();
        node->text = kGroupCaptions[group];
        const bool folder = group >= kFranchiseReports;
        node->image = folder ? kFolderImage : kLeafImage;
        node->selectedImage = folder ? kOpenFolderImage : kLeafImage;
        m_top.push_back(std::move(node));
    }
    for (int group = kFranchiseReports; group < kGroupCount; ++group)
        refillGroup(group);
    // The selection ends on the first top node, whatever was selected before.
    m_selected = m_top.front().get();
}

void ReportTree::refillGroup(int group)
{
    BusyScope scope(m_busy);
    Node* node = groupNode(group);
    if (!node || group < kFranchiseReports)
        return;
    // A selection inside the group goes with the children.
    for (const Node* at = m_selected; at; at = at->parent)
        if (at->parent == node) {
            m_selected = node;
            break;
        }
    // The expanded state survives the refill, since fillGroup does not set it.
    const bool expanded = node->expanded;
    node->children.clear();
    fillGroup(*node, group);
    node->expanded = expanded;
}

void ReportTree::addDefinitions(Node& parent, int group)
{
    // allRecords clears the shared report query's nodes; definitions come in the order of the id
    // index.
    const Tracked<RptList> definitions = m_registry.reportQuery().allRecords();
    if (!definitions)
        return;
    for (const Report* definition : *definitions)
        if (definition->kind() == group && definition->inTree())
            addChild(parent, definition->name(), kLeafImage, kLeafImage, group);
    // The reports of code alone follow, unless a definition of the file
    // already goes by the name.
    for (const CodeOnlyReport& report : codeOnlyReports())
        if (report.group == group &&
            std::none_of(definitions->begin(), definitions->end(),
                         [&](const Report* definition) { return definition->name() == report.name; }))
            addChild(parent, report.name, kLeafImage, kLeafImage, group);
}

void ReportTree::fillGroup(Node& node, int group)
{
    Pro& pro = m_registry.pro();
    switch (group) {
    case kFranchiseReports:
        // Without franchises the group stays empty, and mayExpand then refuses to open it.
        if (hasFranchises())
            addDefinitions(node, group);
        break;
    case kFranchiseOverview:
        if (const Tracked<TeamList> teams = m_registry.teamQuery().allFranchisesByName())
            for (const Team* team : *teams)
                addChild(node, team->name(), kLeafImage, kLeafImage, group);
        break;
    case kPlayerOverview: {
        PlayerQuery& query = m_registry.playerQuery();
        for (const int team : pro.teamsByName()) {
            // A team folder gets group -1, so it is not a page: pageNodes skips it and
            // definitionOf gives nullptr for it.
            Node& teamNode = addChild(node, pro.teamName(false, team), kFolderImage, kOpenFolderImage, -1);
            const Tracked<PlyrList> players = playersOfNflTeam(m_registry, team);
            if (!players)
                continue;
            // Sorted with the shared player query, then sorted again within groups, by that
            // query's keys.
            query.sortList(*players, 4, false);
            query.sortWithinGroups(players.get(), 4, 2, false);
            for (const Player* player : *players) {
                const int image = playerImage(player->position());
                Node& leaf = addChild(teamNode, player->text(2), image, image, group);
                // playerOf later finds the player by this id, not by the node text.
                leaf.playerId = player->id();
            }
        }
        break;
    }
    case kNflTeamOverview:
        for (const int team : pro.teamsByName())
            addChild(node, pro.teamName(false, team), kLeafImage, kLeafImage, group);
        break;
    default: addDefinitions(node, group); break;
    }
}

ReportTree::Node* ReportTree::find(const std::vector<std::string>& path) const
{
    // Takes the first node with the matching text at each level, from the top down; an empty path
    // gives nullptr.
    const std::vector<std::unique_ptr<Node>>* level = &m_top;
    Node* found = nullptr;
    for (const std::string& text : path) {
        const auto it = std::find_if(level->begin(), level->end(),
                                     [&text](const std::unique_ptr<Node>& n) { return n->text == text; });
        if (it == level->end())
            return nullptr;
        found = it->get();
        level = &found->children;
    }
    return found;
}

std::vector<ReportTree::Node*> ReportTree::pageNodes() const
{
    std::vector<Node*> pages;
    // Depth first, parent before children, in tree order; the lambda receives itself as a
    // parameter so it can recurse.
    auto walk = [&pages](const auto& self, const std::vector<std::unique_ptr<Node>>& nodes) -> void {
        for (const auto& node : nodes) {
            if (node->group >= 0)
                pages.push_back(node.get());
            self(self, node->children);
        }
    };
    walk(walk, m_top);
    return pages;
}

Report* ReportTree::definitionOf(const Node* node, int* group) const
{
    // group reads -1 whenever nullptr comes back for a missing node or a folder.
    if (group)
        *group = -1;
    if (!node || node->group < 0)
        return nullptr;
    if (group)
        *group = node->group;
    std::string name = node->text;
    // Every node of an overview group shares one definition, found by a fixed name rather than by
    // the node's text.
    switch (node->group) {
    case kPlayerOverview: name = "Overview: Player"; break;
    case kFranchiseOverview: name = "Overview: Team"; break;
    case kNflTeamOverview: name = "Overview: NFL"; break;
    default: break;
    }
    // The report file's definition wins, and a code-only one is used only when the file has none
    // by that name; this search replaces the shared report query's nodes.
    if (Report* definition = m_registry.reportQuery().findFirstByText(Report::kNameField, name))
        return definition;
    return codeOnlyDefinition(name);
}

Team* ReportTree::franchiseOf(const Node* node) const
{
    if (!node || node->group != kFranchiseOverview)
        return nullptr;
    return m_registry.teamQuery().findFirstByText(2003, node->text);
}

int ReportTree::nflTeamOf(const Node* node) const
{
    if (!node || node->group != kNflTeamOverview)
        return -1;
    return m_registry.pro().teamIndex(node->text);
}

Player* ReportTree::playerOf(const Node* node) const
{
    // Each player node keeps its player's id, so the player is found
    // whatever his name looks like.
    if (!node || node->group != kPlayerOverview || node->playerId < 0)
        return nullptr;
    const Tracked<PlyrList> players = m_registry.playerQuery().playersByIds({node->playerId});
    return players && !players->empty() ? players->front() : nullptr;
}

std::string ReportTree::fileNameOf(const Node* node, int first, int last) const
{
    // Nodes without a definition, folders included, have no file name: the result is an empty
    // string.
    const Report* definition = definitionOf(node);
    if (!definition)
        return {};
    std::vector<std::string> parts;
    // Texts are gathered from the node upward and joined from the top down. For example a node
    // "Passing Leaders" under "Player Reports", for week indexes 2 to 4 of a 17-week season,
    // becomes "Player Reports/Passing Leaders - Weeks 3 to 5.HTM".
    for (const Node* at = node; at; at = at->parent)
        parts.push_back(safePathComponent(at->text));
    std::string path;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (!path.empty())
            path += '/';
        path += *it;
    }
    const std::string name = definition->name();
    const int weeks = m_registry.pro().weeks();
    // These two pages carry no weeks at all. Otherwise a range covering every week, or a
    // whole-season report, is named All Weeks, and week indexes are written one-based.
    if (name == "Owner Information" || name == "Your Scoring System")
        path += ".HTM";
    else if ((first == 0 && last + 1 == weeks) || ReportFile::isWholeSeasonReport(*definition))
        path += " - All Weeks.HTM";
    else if (first == last)
        path += " - Week " + std::to_string(first + 1) + ".HTM";
    else
        path += " - Weeks " + std::to_string(first + 1) + " to " + std::to_string(last + 1) + ".HTM";
    // Colons become blanks after the suffix is added, so a ": " in a text becomes two blanks,
    // which the site map turns back into ": " for its titles.
    std::replace(path.begin(), path.end(), ':', ' ');
    // Node texts are in the code page; file names are what the system and a
    // browser following a link expect: UTF-8. Every character of the code
    // page has its own form there, so the site map can turn the name back.
    return codepage::toUtf8(path);
}

namespace {

// The weeks a page's file name was written for: "NAME - Week 3.HTM",
// "NAME - Weeks 2 to 5.HTM", "NAME - All Weeks.HTM" or "NAME.HTM"; the
// name before them, as indices into `first` and `last`. False for a name
// that is none of these.
bool pageWeeks(const std::string& path, int weeks, std::string& stem, int& first, int& last)
{
    // Only the exact upper-case ".HTM" ending is accepted.
    static const std::string kExtension = ".HTM";
    if (path.size() <= kExtension.size() ||
        path.compare(path.size() - kExtension.size(), kExtension.size(), kExtension) != 0)
        return false;
    stem = path.substr(0, path.size() - kExtension.size());
    // Starts as the whole season, which a name without " - " or with an unknown tail keeps.
    first = 0;
    last = weeks - 1;
    const std::size_t dash = stem.rfind(" - ");
    if (dash == std::string::npos)
        return true;
    const std::string tail = stem.substr(dash + 3);
    const auto number = [](const std::string& text, int& value) {
        // Only one to three digits are taken, so stoi cannot overflow.
        if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos)
            return false;
        value = std::stoi(text) - 1;
        return true;
    };
    // For example "Name - Weeks 2 to 5" gives the stem "Name", first 1 and last 4.
    const std::size_t to = tail.find(" to ");
    if (tail == "All Weeks") {
        // first and last as set
    } else if (tail.rfind("Week ", 0) == 0 && number(tail.substr(5), first)) {
        last = first;
    } else if (tail.rfind("Weeks ", 0) == 0 && to != std::string::npos &&
               number(tail.substr(6, to - 6), first) && number(tail.substr(to + 4), last)) {
    } else {
        // A node text may hold " - " itself.
        return true;
    }
    stem.resize(dash);
    return true;
}

} // namespace

ReportTree::Node* ReportTree::nodeOfPage(const std::string& path) const
{
    std::string stem;
    int first = 0;
    int last = 0;
    // A path that pageWeeks rejects, such as one not ending in ".HTM", has no node.
    if (!pageWeeks(path, m_registry.pro().weeks(), stem, first, last))
        return nullptr;
    // Down the tree a component at a time, each compared as its file name
    // holds it; the node's own name for the weeks must then be the file's.
    const std::vector<std::unique_ptr<Node>>* level = &m_top;
    Node* found = nullptr;
    std::size_t start = 0;
    while (start <= stem.size()) {
        const std::size_t slash = stem.find('/', start);
        const std::string component =
            stem.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        Node* next = nullptr;
        for (const auto& child : *level) {
            // Each child's text becomes a file name component the way fileNameOf makes it, so it
            // is compared in the same UTF-8 form.
            std::string name = safePathComponent(child->text);
            std::replace(name.begin(), name.end(), ':', ' ');
            if (codepage::toUtf8(name) == component) {
                next = child.get();
                break;
            }
        }
        if (!next)
            return nullptr;
        found = next;
        level = &found->children;
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    // The final comparison checks the weeks too: a whole-season report asked for as "Week 3", or a
    // stem that kept an unknown " - " tail, matches only when fileNameOf would write exactly this
    // path.
    if (!found || found->group < 0 || fileNameOf(found, first, last) != path)
        return nullptr;
    return found;
}

bool ReportTree::mayExpand(const Node* node, std::string* message) const
{
    // Only the franchise-reports group is refused, and only while there are no franchises.
    if (node && node == groupNode(kFranchiseReports) && !hasFranchises()) {
        if (message)
            *message = kNoFranchisesMessage;
        return false;
    }
    return true;
}

namespace {

// The roster form of a player-row node, resolved to the ids of the
// franchise's players in the report week. False when the franchise is gone.
bool resolveRosterNode(Singleton& registry, PlayerQueryNode& node)
{
    // value(0) holds the franchise number; a missing franchise makes generateNode give up on the
    // page.
    Team* franchise = registry.teamQuery().findFirstByNumber(2000, node.value(0));
    if (!franchise)
        return false;
    int week = registry.preferences().value(Preferences::kReportWeek);
    // A whole-season report week reads the roster of the last week.
    if (week == kWholeSeason)
        week = registry.pro().weeks() - 1;
    TeamRosterStruct roster{};
    roster.clear();
    // A week that is not a week index leaves the roster cleared, so no ids are kept.
    if (isWeekIndex(week))
        franchise->getRoster(week, roster);
    // A set value(8) asks for players and units alike; otherwise value(1) picks units when it is a
    // unit position and single players when not.
    const bool both = node.value(8) >= 0;
    const bool units = node.value(1) >= kFirstUnitPosition;
    std::vector<int> kept;
    for (int entry = 0; entry < TeamRosterStruct::kEntries; ++entry) {
        const int id = roster.playerId(entry);
        if (id <= 0)
            continue;
        const Tracked<PlyrList> found = registry.playerQuery().playersByIds({id});
        if (!found || found->empty())
            continue;
        const bool isUnit = found->front()->position() >= kFirstUnitPosition;
        if (both || isUnit == units)
            kept.push_back(id);
    }
    // Only the first kValueCount ids fit and the rest are not kept; empty slots get -1. The field
    // then asks for players by id.
    for (int i = 0; i < PlayerQueryNode::kValueCount; ++i)
        node.setValue(i, i < static_cast<int>(kept.size()) ? kept[static_cast<std::size_t>(i)] : -1);
    node.setFieldId(kPlayerIdField);
    return true;
}

// The NFL team form, resolved to the ids of that team's players or units.
void resolveNflTeamNode(Singleton& registry, PlayerQueryNode& node)
{
    // Same selection as the roster form, without the choice of both kinds: units only or players
    // only.
    const bool units = node.value(1) >= kFirstUnitPosition;
    std::vector<int> kept;
    if (const Tracked<PlyrList> players = playersOfNflTeam(registry, node.value(0)))
        for (const Player* player : *players)
            if ((player->position() >= kFirstUnitPosition) == units)
                kept.push_back(player->id());
    for (int i = 0; i < PlayerQueryNode::kValueCount; ++i)
        node.setValue(i, i < static_cast<int>(kept.size()) ? kept[static_cast<std::size_t>(i)] : -1);
    node.setFieldId(kPlayerIdField);
}

} // namespace

ReportTree::Outcome ReportTree::generateNode(Node* node, int first, int last)
{
    Outcome outcome;
    // While the tree is busy nothing is written and the outcome stays as constructed.
    if (busy())
        return outcome;
    int group = -1;
    Report* definition = definitionOf(node, &group);
    if (definition) {
        const std::string name = definition->name();
        // These three pages need a schedule; without games the user gets a message and no page is
        // written.
        if ((name == "HTH Details: Active Players" || name == "HTH Details: All Players" ||
             name == "Your Schedule") &&
            !m_registry.schedule().hasGames()) {
            outcome.message = kNoScheduleMessage;
            return outcome;
        }
    }
    if (!definition)
        return outcome;

    // The stored nodes are rewritten for this run only and put back after.
    const PlayerQueryNode playerRows = definition->playerRowsNode();
    const TeamQueryNode teamRows = definition->teamRowsNode();
    struct Restore {
        Report& definition;
        const PlayerQueryNode& players;
        const TeamQueryNode& teams;
        ~Restore()
        {
            definition.playerRowsNode() = players;
            definition.teamRowsNode() = teams;
        }
    } restore{*definition, playerRows, teamRows};

    if (definition->kind() == kPlayerReport) {
        PlayerQueryNode& rows = definition->playerRowsNode();
        // Roster and NFL-team rows become lists of player ids; other fields run as stored.
        if (rows.fieldId() == kRosterNode) {
            if (!resolveRosterNode(m_registry, rows))
                return outcome;
        } else if (rows.fieldId() == kNflTeamNode) {
            resolveNflTeamNode(m_registry, rows);
        }
    } else if (definition->kind() == kFranchiseReport) {
        TeamQueryNode& rows = definition->teamRowsNode();
        if (rows.fieldId() == kEveryFranchiseNode)
            rows.setFieldId(0);
    }

    // The file name is placed under the page folder when one is set.
    const std::string path = inPageFolder(fileNameOf(node, first, last));
    ReportGenerator generator(m_registry);
    if (generator.begin(definition->name(), path) != 0)
        return pageNotWritten(path, generator.failure());
    switch (group) {
    case kFranchiseOverview: {
        Team* franchise = franchiseOf(node);
        // A node whose franchise, player or team is gone gives result 1, but the page is still
        // finished and its path returned.
        outcome.result = franchise ? generator.generateFranchiseOverview(definition, franchise) : 1;
        break;
    }
    case kPlayerOverview: {
        Player* player = playerOf(node);
        outcome.result = player ? generator.generatePlayerOverview(definition, player) : 1;
        break;
    }
    case kNflTeamOverview: {
        const int team = nflTeamOf(node);
        outcome.result = team >= 0 ? generator.generateNflTeamOverview(definition, team) : 1;
        break;
    }
    default: outcome.result = generator.generate(definition, first, last); break;
    }
    // A failed finish turns any result into a failure, with the generator's reason in the message.
    if (generator.finish() != 0)
        return pageNotWritten(path, generator.failure());
    outcome.path = path;
    return outcome;
}

// message is the sentence for the user; failure is "FILE: reason", the form publishing keeps for
// the first failure.
ReportTree::Outcome ReportTree::pageNotWritten(const std::string& path, const std::string& reason)
{
    Outcome outcome;
    outcome.writeFailed = true;
    outcome.message = "The page \"" + path + "\" could not be written: " + reason + ".";
    outcome.failure = path + ": " + reason;
    return outcome;
}

ReportTree::Outcome ReportTree::generateSiteMap()
{
    Outcome outcome;
    if (busy())
        return outcome;
    ReportGenerator generator(m_registry);
    const std::string path = inPageFolder(kSiteMapPath);
    if (generator.begin("Site Map of All Generated Reports", path) != 0)
        return pageNotWritten(path, generator.failure());
    // With no page folder the site map scans the working folder; the map is written in the page
    // folder, so its links are relative to it.
    outcome.result = generator.generateSiteMap(".htm", m_pageFolder.empty() ? "." : m_pageFolder);
    if (generator.finish() != 0)
        return pageNotWritten(path, generator.failure());
    outcome.path = path;
    return outcome;
}

std::string ReportTree::inPageFolder(const std::string& path) const
{
    // An empty page folder leaves the path as given.
    return m_pageFolder.empty() ? path : m_pageFolder + "/" + path;
}
