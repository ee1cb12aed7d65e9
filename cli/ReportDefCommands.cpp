// Report definitions on the command line: show one, make one, change one,
// delete one. Every change is one run of the report wizard, driven page by
// page as a user drives the dialog (the same pages, the same buttons, in the
// same order), so a definition made here is the record the dialog writes for
// the same choices, and a refusal is the wizard's own message. A refused run
// is cancelled: nothing is written.

#include "CliSupport.h"

#include "league/Division.h"
#include "league/MapFactory.h"
#include "league/PlayerQuery.h"
#include "league/Pro.h"
#include "league/Team.h"
#include "league/TeamQuery.h"
#include "records/Singleton.h"
#include "reports/Report.h"
#include "reports/ReportFile.h"
#include "reports/ReportQuery.h"
#include "reports/ReportWizard.h"
#include "rules/LeagueLookup.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Wizard = ReportWizard;

// The longest name and header the record holds; the dialog's fields take
// no more.
constexpr std::size_t kTextLimit = 63;

// Names each kind as show prints it. A kind not in the list is printed as its number, for example
// "kind 9".
std::string kindName(int kind)
{
    switch (kind) {
    case kFranchiseReport: return "franchise";
    case kFranchiseOverview: return "franchise overview";
    case kPlayerReport: return "player";
    case kPlayerOverview: return "player overview";
    case kNflTeamOverview: return "nfl team overview";
    case kSeasonOverview: return "season overview";
    case kReportPack: return "pack";
    case kMiscellaneousReport: return "miscellaneous";
    default: return "kind " + std::to_string(kind);
    }
}

// Strips spaces only, not tabs: "  Pass Yds " gives "Pass Yds", and text of only spaces gives
// empty text.
std::string trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    // find_last_not_of cannot fail here, because a non-space character was found above.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Splits on every comma without trimming: "a,,b " gives "a", "", "b ", and a trailing comma gives
// a last empty piece. Empty text gives no pieces at all, not one empty piece.
std::vector<std::string> commaPieces(const std::string& text)
{
    std::vector<std::string> pieces;
    if (text.empty())
        return pieces;
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = text.find(',', from);
        // Once no comma is left, comma is npos and substr takes the rest of the text.
        pieces.push_back(text.substr(from, comma - from));
        if (comma == std::string::npos)
            return pieces;
        from = comma + 1;
    }
}

// A list typed with commas, where a name may itself hold a comma ("Combo =
// City, ST  Zip", a report named "Smith, Jones"): a piece that names nothing
// takes the following pieces until the joined text names something. The
// first piece that names nothing however far it is joined is handed back in
// `unknown`.
bool joinNames(const std::vector<std::string>& pieces, const std::function<bool(const std::string&)>& names,
               std::vector<std::string>& out, std::string& unknown)
{
    // i moves past every piece used by the last match, so each piece belongs to exactly one name.
    for (std::size_t i = 0; i < pieces.size();) {
        std::string joined;
        std::size_t j = i;
        bool found = false;
        // Pieces are re-joined with the comma that commaPieces removed, so "Smith" and " Jones"
        // are tested as "Smith, Jones". The shortest join that names something wins.
        for (; j < pieces.size(); ++j) {
            joined += (j == i ? "" : ",") + pieces[j];
            if (names(joined)) {
                found = true;
                break;
            }
        }
        if (!found) {
            // Reports the piece where the failing run starts, not the whole joined tail.
            unknown = pieces[i];
            return false;
        }
        out.push_back(joined);
        i = j + 1;
    }
    return true;
}

// ---- The options, as typed -------------------------------------------------

struct SectionOption {
    int first = 0; // 1-based
    // Also 1-based; it equals first when no dash was typed.
    int last = 0;
    // Raw text after the colon; recordText is applied when the text is set on the wizard.
    std::string text;
};

struct CaptionOption {
    int column = 0; // 1-based
    std::string text;
};

struct SortOption {
    // The column code as typed: an item number or a list name, trimmed when it is matched.
    std::string code;
    std::optional<bool> descending; // none: the order the wizard picks
};

// Each optional stays unset when its option was not typed, so an edit leaves that area as stored.
// Captions use an empty list for the same purpose.
struct DefinitionOptions {
    std::optional<std::string> name; // edit only
    std::optional<std::string> header;
    std::optional<std::string> rows;
    std::optional<Wizard::PlayerSet> players;
    std::optional<std::vector<std::string>> members; // comma pieces
    std::optional<std::vector<std::string>> columns; // comma pieces
    std::optional<std::vector<SectionOption>> sections;
    std::vector<CaptionOption> captions;
    std::optional<std::vector<SortOption>> sorts;
    std::optional<bool> totals;

    // True when any option was typed; edit uses it to refuse a run with nothing to change.
    bool anyChange() const
    {
        return name || header || rows || players || members || columns || sections || !captions.empty() ||
               sorts || totals;
    }
};

// Parses FIRST[-LAST]:TEXT. The dash is looked for only before the colon, so the text may hold
// dashes: "2-4:Run-Pass" gives 2, 4 and "Run-Pass", and "3:Rush" gives 3, 3. It fails when first
// is below 1 or last is before first.
bool parseSection(const std::string& text, SectionOption& out)
{
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos)
        return false;
    const std::string range = text.substr(0, colon);
    const std::size_t dash = range.find('-');
    // Without a dash, substr(0, npos) is the whole range text.
    if (!parseInt(range.substr(0, dash), out.first))
        return false;
    out.last = out.first;
    if (dash != std::string::npos && !parseInt(range.substr(dash + 1), out.last))
        return false;
    out.text = text.substr(colon + 1);
    return out.first >= 1 && out.last >= out.first;
}

// "2:Yds" gives column 2 and text "Yds". The text after the colon may be empty.
bool parseCaption(const std::string& text, CaptionOption& out)
{
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos || !parseInt(text.substr(0, colon), out.column) || out.column < 1)
        return false;
    out.text = text.substr(colon + 1);
    return true;
}

// CODE[:asc|:desc]; a list name may hold a colon of its own ("Total Points:
// Season"), so only those two endings are orders.
SortOption parseSort(const std::string& text)
{
    // The text must be longer than the ending, so ":asc" alone is kept as a code instead of
    // becoming an empty one.
    for (const auto& [ending, descending] : {std::pair<const char*, bool>{":asc", false}, {":desc", true}}) {
        const std::string suffix = ending;
        if (text.size() > suffix.size() && text.ends_with(suffix))
            return {text.substr(0, text.size() - suffix.size()), descending};
    }
    return {text, std::nullopt};
}

// The options after the positional arguments; 0, or the usage status with
// the problem printed.
int parseOptions(const std::vector<std::string>& args, std::size_t from, const std::string& command,
                 bool edit, DefinitionOptions& out)
{
    // Every option except --totals and --no-totals takes the next argument as its value.
    for (std::size_t i = from; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == "--totals" || option == "--no-totals") {
            // The two flags share one slot, so giving --totals and then --no-totals is refused
            // instead of letting the last one win.
            if (out.totals)
                return usage(command + ": --totals or --no-totals, once");
            out.totals = option == "--totals";
            continue;
        }
        // --name is accepted only for edit; for new, the name is positional.
        const bool known = option == "--header" || option == "--rows" || option == "--players" ||
                           option == "--members" || option == "--columns" || option == "--section" ||
                           option == "--caption" || option == "--sort" || (edit && option == "--name");
        if (!known)
            return usage(command + ": unexpected argument '" + option + "'");
        // Checked before ++i, so an option at the end never reads past args.
        if (i + 1 == args.size())
            return usage(command + ": " + option + " needs a value");
        const std::string& value = args[++i];
        // For single-value options. The lambda returns a nonzero usage status when the slot was
        // already filled, and 0 otherwise.
        const auto once = [&](std::optional<std::string>& slot) {
            if (slot)
                return usage(command + ": " + option + " given twice");
            slot = value;
            return 0;
        };
        // For repeatable list options: each use adds its comma pieces to the same list, so
        // "--columns a,b --columns c" equals "--columns a,b,c".
        const auto append = [&](std::optional<std::vector<std::string>>& slot) {
            if (!slot)
                slot.emplace();
            for (const std::string& piece : commaPieces(value))
                slot->push_back(piece);
        };
        if (option == "--name") {
            if (const int status = once(out.name))
                return status;
        } else if (option == "--header") {
            if (const int status = once(out.header))
                return status;
        } else if (option == "--rows") {
            if (const int status = once(out.rows))
                return status;
            // Only the form is checked here; the team, franchise or division named is looked up
            // once a season is open.
            const std::size_t colon = value.find(':');
            const std::string group = value.substr(0, colon);
            const bool named =
                group == "position" || group == "nfl-team" || group == "franchise" || group == "division";
            // "all" stands alone. A group needs a colon and some text after it, so "position:" and
            // a bare "franchise" are both refused.
            if (!(value == "all" || (named && colon != std::string::npos && colon + 1 < value.size())))
                return usage(command + ": --rows takes all, position:POS, nfl-team:TEAM, franchise:NAME or "
                                       "division:NAME");
        } else if (option == "--players") {
            if (out.players)
                return usage(command + ": --players given twice");
            if (value == "all")
                out.players = Wizard::PlayerSet::All;
            else if (value == "units")
                out.players = Wizard::PlayerSet::TeamUnits;
            else if (value == "individuals")
                out.players = Wizard::PlayerSet::Individuals;
            else
                return usage(command + ": --players takes all, units or individuals");
        } else if (option == "--members") {
            append(out.members);
        } else if (option == "--columns") {
            append(out.columns);
        } else if (option == "--section") {
            // Sections accumulate in typed order, and setHeaderPage adds them in that order.
            SectionOption section;
            if (!parseSection(value, section))
                return usage(command + ": --section takes FIRST[-LAST]:TEXT, columns counted from 1");
            if (!out.sections)
                out.sections.emplace();
            out.sections->push_back(section);
        } else if (option == "--caption") {
            CaptionOption caption;
            if (!parseCaption(value, caption))
                return usage(command + ": --caption takes N:TEXT, the column counted from 1");
            out.captions.push_back(caption);
        } else if (option == "--sort") {
            // Sort levels accumulate in order, so the first --sort becomes level 1.
            const SortOption sort = parseSort(value);
            if (sort.code.empty())
                return usage(command + ": --sort takes CODE[:asc|:desc]");
            if (!out.sorts)
                out.sorts.emplace();
            // Checked before adding, so the level past kSortLevels is the one refused.
            if (out.sorts->size() == std::size_t(Wizard::kSortLevels))
                return usage(command + ": a report sorts by at most " + std::to_string(Wizard::kSortLevels) +
                             " levels");
            out.sorts->push_back(sort);
        }
    }
    return 0;
}

// What an option cannot do for a kind of definition; empty when every
// option given fits it.
std::string kindProblem(int kind, const DefinitionOptions& options)
{
    const bool player = kind == kPlayerReport;
    const bool franchise = kind == kFranchiseReport;
    const bool tabular = player || franchise || kind == kPlayerOverview || kind == kFranchiseOverview;
    if (options.rows && !player && !franchise)
        return "--rows is for player and franchise reports";
    if (options.rows && *options.rows != "all") {
        // The group is the text before the colon, split the same way parseOptions split it.
        const std::string group = options.rows->substr(0, options.rows->find(':'));
        if (franchise && (group == "position" || group == "nfl-team"))
            return "--rows " + group + ":... is for player reports";
        if (player && group == "division")
            return "--rows division:... is for franchise reports";
    }
    if (options.players && !player)
        return "--players is for player reports";
    if (options.members && kind != kReportPack)
        return "--members is for report packs";
    if (options.columns && !tabular)
        return "--columns is for player and franchise reports and their overviews";
    if (options.sections && !tabular)
        return "--section is for player and franchise reports and their overviews";
    if (!options.captions.empty() && !tabular)
        return "--caption is for player and franchise reports and their overviews";
    if (options.totals && !tabular)
        return std::string(*options.totals ? "--totals" : "--no-totals") +
               " is for player and franchise reports and their overviews";
    if (options.sorts && !player && !franchise)
        return "--sort is for player and franchise reports";
    return {};
}

// A position as the rows page offers them: one of the seven, long name or
// abbreviation.
bool knownPosition(const DefinitionOptions& options)
{
    // True whenever the rows do not name a position.
    if (!options.rows || !options.rows->starts_with("position:"))
        return true;
    // A freshly constructed Pro is used because this check runs before any season is opened. Only
    // an index from kQB to kSPE counts as known.
    const int position = Pro().positionIndex(options.rows->substr(std::string("position:").size()));
    return position >= Pro::kQB && position <= Pro::kSPE;
}

// Name and header as the record can keep them; a longer one would be cut
// where the dialog's field would not have taken it.
int checkTextLengths(const DefinitionOptions& options, const std::string* newName)
{
    if (newName && newName->size() > kTextLimit)
        return refuse("A report name is at most " + std::to_string(kTextLimit) + " characters long.");
    if (options.header && recordText(*options.header).size() > kTextLimit)
        return refuse("A report header is at most " + std::to_string(kTextLimit) + " characters long.");
    return 0;
}

// ---- One run of the wizard -------------------------------------------------

class WizardRun {
public:
    // The wizard is created in the given mode over the same registry that the lookups below use.
    WizardRun(Singleton& registry, Wizard::Mode mode) : m_registry(registry), m_wizard(registry, mode) {}

    Wizard& wizard() { return m_wizard; }
    // The definition the wizard is building or editing. Callers read it back after each change to
    // learn which columns and sections are now in use.
    Report& definition() { return *m_wizard.definition(); }

    // A refusal: the run is cancelled, so nothing it changed is kept, and
    // the message is printed.
    int refused(const std::string& message)
    {
        m_wizard.cancel();
        // An empty wizard message is replaced with a general one, so a refusal never prints an
        // empty line.
        return refuse(message.empty() ? "The report wizard could not go on." : message);
    }
    int refused(const RuleResult& result) { return refused(result.message); }

    // One press of Next or Back; 0, or the refusal printed.
    int next()
    {
        // Moving on runs the wizard's checks for the page being left; a failure cancels the whole
        // run.
        const RuleResult result = m_wizard.next();
        return result.ok() ? 0 : refused(result);
    }
    int back()
    {
        const RuleResult result = m_wizard.back();
        return result.ok() ? 0 : refused(result);
    }

    // The player rows page's choices from --rows and --players, over what
    // the page shows now.
    int setPlayerRows(const DefinitionOptions& options);
    // The franchise report's rows page, set from --rows; without --rows the page is left as it is.
    int setTeamRows(const DefinitionOptions& options);
    // The pack page's member list, replaced by the typed names in the typed order.
    int setMembers(const std::vector<std::string>& pieces);
    // The data page: replaces every column, then the totals check box.
    int setColumns(const DefinitionOptions& options);
    // The header page: the sections given replace every section; without
    // them, once the columns were replaced, the sections that reach past the
    // last column go. Then the captions given.
    int setHeaderPage(const DefinitionOptions& options);
    // The sort page: replaces every level.
    int setSort(const std::vector<SortOption>& sorts);

private:
    // Used to look up teams, franchises, divisions and reports while the pages are being filled.
    Singleton& m_registry;
    Wizard m_wizard;
};

int WizardRun::setPlayerRows(const DefinitionOptions& options)
{
    // Starts from what the page already holds, so --players alone keeps the stored group and
    // --rows alone keeps the stored player set.
    Wizard::PlayerRows rows = m_wizard.playerRows();
    if (options.players)
        rows.players = *options.players;
    if (!options.rows) {
        m_wizard.setPlayerRows(rows);
        return 0;
    }
    const std::string& typed = *options.rows;
    const std::size_t colon = typed.find(':');
    const std::string group = typed.substr(0, colon);
    const std::string value = colon == std::string::npos ? std::string() : typed.substr(colon + 1);
    if (typed == "all") {
        rows.group = Wizard::PlayerGroup::AllGroups;
    } else if (group == "position") {
        rows.group = Wizard::PlayerGroup::Position;
        // The name was already checked against the positions by knownPosition, before the session
        // opened.
        rows.position = m_registry.pro().positionIndex(value);
    } else if (group == "nfl-team") {
        const Pro& pro = m_registry.pro();
        // Only a team of the season's own year is accepted.
        const int team = pro.seasonTeamIndex(value, pro.year());
        if (team < 0)
            return refused("No NFL team named \"" + recordText(value) + "\" played in the " +
                           std::to_string(pro.year()) + " season.");
        rows.group = Wizard::PlayerGroup::NflTeam;
        rows.nflTeam = team;
    } else {
        // The remaining case is franchise, because kindProblem refused division rows for player
        // reports before this runs.
        Team* team = nullptr;
        const RuleResult found = LeagueLookup(m_registry).franchiseNamed(recordText(value), team);
        if (!found.ok())
            return refused(found);
        rows.group = Wizard::PlayerGroup::Franchise;
        rows.franchiseId = team->id();
    }
    m_wizard.setPlayerRows(rows);
    return 0;
}

int WizardRun::setTeamRows(const DefinitionOptions& options)
{
    if (!options.rows)
        return 0;
    Wizard::TeamRowsPage rows = m_wizard.teamRows();
    const std::string& typed = *options.rows;
    const std::size_t colon = typed.find(':');
    // The value is converted to record text once, for both lookups below.
    const std::string value =
        colon == std::string::npos ? std::string() : recordText(typed.substr(colon + 1));
    if (typed == "all") {
        rows.group = Wizard::TeamGroup::All;
    } else if (typed.starts_with("franchise:")) {
        Team* team = nullptr;
        const RuleResult found = LeagueLookup(m_registry).franchiseNamed(value, team);
        if (!found.ok())
            return refused(found);
        rows.group = Wizard::TeamGroup::Franchise;
        // The team rows page holds the franchise by its name, unlike the player rows page, which
        // holds an id.
        rows.franchise = team->name();
    } else {
        Division* division = nullptr;
        const RuleResult found = LeagueLookup(m_registry).divisionNamed(value, division);
        if (!found.ok())
            return refused(found);
        rows.group = Wizard::TeamGroup::Division;
        // The division is set by the same text that show prints after "division:".
        rows.division = division->text(3002);
    }
    m_wizard.setTeamRows(rows);
    return 0;
}

int WizardRun::setMembers(const std::vector<std::string>& pieces)
{
    ReportQuery& query = m_registry.reportQuery();
    // Looks up a stored report by its record-text name; the result is null when there is none.
    const auto exists = [&](const std::string& name) {
        return query.findFirstByText(Report::kNameField, recordText(name));
    };
    std::vector<std::string> names;
    std::string unknown;
    // Names are matched against all stored reports first, so a comma inside a report name is told
    // apart from a separator.
    if (!joinNames(
            pieces, [&](const std::string& name) { return exists(name) != nullptr; }, names, unknown))
        return refused("No report named \"" + recordText(unknown) + "\".");

    // Empties the selection from the front, so the typed list replaces the old members and sets
    // their order.
    while (!m_wizard.packSelected().empty())
        m_wizard.packRemove(0);
    for (const std::string& typed : names) {
        const std::string name = recordText(typed);
        // Fetched again on each turn, after the previous packAdd, so the index comes from the list
        // as it stands now.
        const std::vector<Wizard::Entry>& available = m_wizard.packAvailable();
        const auto at = std::find_if(available.begin(), available.end(),
                                     [&](const Wizard::Entry& e) { return e.name == name; });
        if (at != available.end()) {
            m_wizard.packAdd(int(at - available.begin()));
            continue;
        }
        // A stored report that is not on offer is refused with the most specific reason: already
        // chosen, the pack itself, or absent from the report tree.
        const std::vector<Wizard::Entry>& selected = m_wizard.packSelected();
        if (std::any_of(selected.begin(), selected.end(),
                        [&](const Wizard::Entry& e) { return e.name == name; }))
            return refused("The report \"" + name + "\" is named twice: a report pack holds a report once.");
        // exists(typed) cannot be null here, because joinNames accepted this name through it.
        if (m_wizard.mode() == Wizard::Mode::Edit && exists(typed)->id() == definition().id())
            return refused("A report pack cannot hold itself.");
        return refused("The report \"" + name +
                       "\" is not in the report tree, so it cannot go in a report pack.");
    }
    return 0;
}

int WizardRun::setColumns(const DefinitionOptions& options)
{
    if (options.columns) {
        // Every item the data page offers, with the category that offers it.
        std::vector<std::pair<int, int>> offered;
        // Every category is visited because the data page lists only the chosen category's items.
        // The pairs record which category to select before adding each item.
        const int categories = int(m_wizard.categories().size());
        for (int c = 0; c < categories; ++c) {
            m_wizard.setCategory(c);
            for (const int item : m_wizard.availableItems())
                offered.emplace_back(item, c);
        }
        const auto itemOf = [&](const std::string& typed) {
            const std::string code = trimmed(typed);
            int number = 0;
            const bool isNumber = parseInt(code, number);
            // A typed number matches an item number, and anything else matches a trimmed item
            // name. The first match in offered wins.
            for (const auto& [item, category] : offered)
                if (isNumber ? item == number : trimmed(ReportFile::itemName(item)) == code)
                    return std::pair<int, int>{item, category};
            return std::pair<int, int>{-1, -1};
        };
        std::vector<std::string> codes;
        std::string unknown;
        // Item ids above 0 count as found; itemOf gives -1 when nothing matches.
        if (!joinNames(
                *options.columns, [&](const std::string& code) { return itemOf(code).first > 0; }, codes,
                unknown)) {
            int number = 0;
            // The unknown text is reported as a number when it parses as one, and quoted
            // otherwise.
            if (parseInt(trimmed(unknown), number))
                return refused("There is no data item " + std::to_string(number) + " for this report.");
            return refused("There is no data item \"" + recordText(trimmed(unknown)) + "\" for this report.");
        }

        // Columns are removed from the last one backwards, so the indices still to visit do not
        // shift. Only columns holding an item, with an id above 0, are removed.
        for (int column = ReportRecord::kColumnCount - 1; column >= 0; --column)
            if (definition().columnAt(column).itemId() > 0)
                m_wizard.removeColumnAt(column);
        for (const std::string& code : codes) {
            const auto [item, category] = itemOf(code);
            // The item's own category is selected first, so the item is among those the page
            // currently offers.
            m_wizard.setCategory(category);
            const RuleResult added = m_wizard.addColumnItem(item);
            if (!added.ok())
                return refused(added);
        }
        // Returns to the first category, leaving the page as it opens.
        m_wizard.setCategory(0);
    }
    // Totals are applied whether or not --columns was given.
    if (options.totals)
        m_wizard.setTotals(*options.totals);
    return 0;
}

int WizardRun::setHeaderPage(const DefinitionOptions& options)
{
    // Read now, after any new columns, so the bounds checks use the columns the definition holds
    // at this point.
    const int columns = definition().usedColumns();
    // Column numbers in the message are the user's 1-based ones.
    const auto outside = [&](int column) {
        return refused("Column " + std::to_string(column) + " is not among the report's " +
                       std::to_string(columns) + " columns.");
    };
    if (options.sections) {
        // From the last: removing one in front would leave a section without
        // text over its columns.
        while (definition().usedSections() > 0)
            m_wizard.removeSectionAt(definition().usedSections() - 1);
        for (const SectionOption& section : *options.sections) {
            // Only last is checked, because parseSection guarantees first is not past last.
            if (section.last > columns)
                return outside(section.last);
            // The typed 1-based columns become 0-based here: --section 2-4 covers columns 1 to 3.
            const RuleResult added = m_wizard.addSectionOver(section.first - 1, section.last - 1);
            if (!added.ok())
                return refused(added);
            // The new section is the one run over exactly its columns; it is
            // chosen in the list and its text typed.
            for (int i = 0; i < definition().usedSections(); ++i) {
                const ReportSection& entry = definition().sectionAt(i);
                if (entry.firstColumn() == section.first - 1 && entry.lastColumn() == section.last - 1)
                    m_wizard.setSectionText(i, recordText(section.text));
            }
        }
    } else if (options.columns) {
        // Drops trailing sections that reach column index columns or beyond. With five columns, a
        // last section over 0-based 3-5 goes. The loop stops at the first section from the end
        // that fits.
        while (definition().usedSections() > 0 &&
               definition().sectionAt(definition().usedSections() - 1).lastColumn() >= columns)
            m_wizard.removeSectionAt(definition().usedSections() - 1);
    }
    for (const CaptionOption& caption : options.captions) {
        if (caption.column > columns)
            return outside(caption.column);
        // Captions are applied after the sections, in typed order, so a repeated column keeps the
        // last caption given.
        m_wizard.setColumnCaption(caption.column - 1, recordText(caption.text));
    }
    return 0;
}

int WizardRun::setSort(const std::vector<SortOption>& sorts)
{
    std::vector<int> used;
    // Only the columns in use can serve as sort keys.
    for (int i = 0; i < definition().usedColumns(); ++i)
        used.push_back(definition().columnAt(i).itemId());
    // Every level is cleared first, so the typed levels replace all stored ones and the levels not
    // typed stay empty.
    for (int level = 0; level < Wizard::kSortLevels; ++level)
        m_wizard.setSortItem(level, 0);
    for (std::size_t level = 0; level < sorts.size(); ++level) {
        const std::string code = trimmed(sorts[level].code);
        int number = 0;
        const bool isNumber = parseInt(code, number);
        const auto at = std::find_if(used.begin(), used.end(), [&](int item) {
            return isNumber ? item == number : trimmed(ReportFile::itemName(item)) == code;
        });
        if (at == used.end())
            return refused("\"" + recordText(code) +
                           "\" is not one of the report's columns: a report sorts by its columns.");
        // The matched item id is stored, not the typed text.
        m_wizard.setSortItem(int(level), *at);
        // Without :asc or :desc, the order the wizard set for that item is kept.
        if (sorts[level].descending)
            m_wizard.setSortDescending(int(level), *sorts[level].descending);
    }
    return 0;
}

Report* findDefinition(Singleton& registry, const std::string& name)
{
    // Exact match on the stored name field; the first match found is returned.
    return registry.reportQuery().findFirstByText(Report::kNameField, name);
}

int refuseUnknown(const std::string& name)
{
    return refuse("No report named \"" + name + "\".");
}

// ---- show ------------------------------------------------------------------

std::string itemText(int item)
{
    // Falls back to the item number when the item has no name.
    const std::string name = ReportFile::itemName(item);
    return name.empty() ? std::to_string(item) : name;
}

std::string playersWord(Wizard::PlayerSet players)
{
    switch (players) {
    case Wizard::PlayerSet::All: return "all";
    case Wizard::PlayerSet::TeamUnits: return "units";
    case Wizard::PlayerSet::Individuals: return "individuals";
    }
    return {};
}

std::string playerRowsText(Singleton& registry, const Report& definition)
{
    // When the cache has the by-name team map, the ids of its teams are handed to loadPlayerRows
    // along with the stored node.
    std::vector<int> franchiseIds;
    if (const TeamStrMap* teams = registry.cache().teamsByName())
        for (const auto& entry : *teams)
            franchiseIds.push_back(entry.second->id());
    const Wizard::PlayerRows rows = Wizard::loadPlayerRows(definition.playerRowsNode(), franchiseIds);
    // Each rows line ends with the player set word in the form --players takes, as in "all
    // individuals".
    const std::string players = " " + playersWord(rows.players);
    switch (rows.group) {
    case Wizard::PlayerGroup::Position:
        return "position:" + registry.pro().positionName(true, rows.position) + players;
    case Wizard::PlayerGroup::NflTeam: {
        const std::string team = registry.pro().teamName(true, rows.nflTeam);
        // An NFL team without a name is shown by its number.
        return "nfl-team:" + (team.empty() ? std::to_string(rows.nflTeam) : team) + players;
    }
    case Wizard::PlayerGroup::Franchise: {
        Team* team = nullptr;
        LeagueLookup(registry).franchiseWithId(rows.franchiseId, team);
        // A franchise id that matches no team is shown as the number itself.
        return "franchise:" + (team ? team->name() : std::to_string(rows.franchiseId)) + players;
    }
    case Wizard::PlayerGroup::AllGroups: return "all" + players;
    }
    return {};
}

std::string teamRowsText(Singleton& registry, const Report& definition)
{
    // Franchise and division rows are stored by id and shown by name. An id that matches nothing
    // prints a note instead.
    const Wizard::TeamRows rows = Wizard::loadTeamRows(definition.teamRowsNode());
    if (rows.group == Wizard::TeamGroup::All)
        return "all";
    if (rows.group == Wizard::TeamGroup::Franchise) {
        Team* team = nullptr;
        LeagueLookup(registry).franchiseWithId(rows.id, team);
        return team ? "franchise:" + team->name() : "franchise (none in the league)";
    }
    Division* division = nullptr;
    LeagueLookup(registry).divisionWithId(rows.id, division);
    return division ? "division:" + division->text(3002) : "division (none in the league)";
}

int showDefinition(Singleton& registry, const Report& definition)
{
    // Prints one item per line in the order the help text lists. Rows appear only for player and
    // franchise reports.
    const int kind = definition.kind();
    printText("Name: " + definition.name());
    printText("Header: " + definition.header());
    printText("Kind: " + kindName(kind));
    if (kind == kPlayerReport)
        printText("Rows: " + playerRowsText(registry, definition));
    else if (kind == kFranchiseReport)
        printText("Rows: " + teamRowsText(registry, definition));
    if (kind == kReportPack) {
        // As the pack page lists them: members that are gone are skipped.
        const PlayerQueryNode& members = definition.playerRowsNode();
        // Member ids are stored, in order, in the values of the player rows node. The first value
        // that is not above 0 ends the list.
        for (int i = 0; i < PlayerQueryNode::kValueCount && members.value(i) > 0; ++i)
            if (const Report* member =
                    registry.reportQuery().findFirstByNumber(Report::kIdField, members.value(i)))
                printText("Member: " + member->name());
        // A pack has no columns, sections, sort or totals to show.
        return 0;
    }
    // The column item ids are kept for loadSort, which reads the stored levels against them.
    std::vector<int> used;
    for (int i = 0; i < definition.usedColumns(); ++i) {
        const ReportColumn& column = definition.columnAt(i);
        used.push_back(column.itemId());
        // Columns are numbered from 1, the way --caption and --section take them.
        printText("Column " + std::to_string(i + 1) + ": " + itemText(column.itemId()) + " \"" +
                  column.caption() + "\"");
    }
    for (int i = 0; i < definition.usedSections(); ++i) {
        const ReportSection& section = definition.sectionAt(i);
        const std::string text = section.text();
        // Sections print 1-based as FIRST-LAST, the form --section takes, and an empty text prints
        // no trailing space.
        printText("Section: " + std::to_string(section.firstColumn() + 1) + "-" +
                  std::to_string(section.lastColumn() + 1) + (text.empty() ? "" : " " + text));
    }
    if (kind == kPlayerReport || kind == kFranchiseReport) {
        const Wizard::SortLevels levels = kind == kPlayerReport
                                              ? Wizard::loadSort(definition.playerRowsNode(), used)
                                              : Wizard::loadSort(definition.teamRowsNode(), used);
        // Levels whose item is 0 are unused and skipped, and each printed number keeps the level's
        // own position.
        for (int level = 0; level < Wizard::kSortLevels; ++level)
            if (const Wizard::SortLevel& sort = levels[std::size_t(level)]; sort.item != 0)
                printText("Sort " + std::to_string(level + 1) + ": " + itemText(sort.item) +
                          (sort.descending ? " descending" : " ascending"));
    }
    printText(std::string("Totals: ") + (definition.totalsRow() ? "yes" : "no"));
    return 0;
}

int cmdShow(const Options& options)
{
    const std::vector<std::string>& args = options.args;
    // args hold the command word, "show" and the name, so there must be exactly three.
    if (args.size() != 3)
        return usage("report-def show needs one NAME");
    SeasonSession session(options);
    if (!session.opened())
        return session.reportFailure();
    // The name is converted to record text before the search.
    const std::string name = recordText(args[2]);
    const Report* definition = findDefinition(session.registry(), name);
    if (!definition)
        return refuseUnknown(name);
    return showDefinition(session.registry(), *definition);
}

// ---- new -------------------------------------------------------------------

int cmdNew(const Options& options)
{
    const std::vector<std::string>& args = options.args;
    // args[2] is the type and args[3] the name. A name that starts with "--" is treated as a
    // missing name.
    if (args.size() < 4 || args[3].starts_with("--"))
        return usage("report-def new needs player, franchise or pack and a NAME");
    const std::string& type = args[2];
    const int kind = type == "player"      ? kPlayerReport
                     : type == "franchise" ? kFranchiseReport
                     : type == "pack"      ? kReportPack
                                           : 0;
    if (kind == 0)
        return usage("report-def new makes a player, franchise or pack report, not '" + type + "'");
    const std::string command = "report-def new " + type;
    DefinitionOptions typed;
    // Options start after the name; --name is not accepted here.
    if (const int status = parseOptions(args, 4, command, false, typed))
        return status;
    // Every check that needs no season runs before the session is opened, so usage errors never
    // open the season.
    if (!typed.header)
        return usage(command + ": --header TEXT is needed");
    if (const std::string problem = kindProblem(kind, typed); !problem.empty())
        return usage(command + ": " + problem);
    if (!knownPosition(typed))
        return usage(command + ": the positions are QB, RB, WR, TE, PK, DEF and SPE");
    // The player rows without a choice: every player, one by one.
    if (kind == kPlayerReport) {
        // A new player report without --rows or --players gets every player, one by one, as the
        // help text states.
        if (!typed.rows)
            typed.rows = "all";
        if (!typed.players)
            typed.players = Wizard::PlayerSet::Individuals;
    }
    const std::string name = recordText(args[3]);
    // The name is checked in record text, the same form the wizard is given.
    if (const int status = checkTextLengths(typed, &name))
        return status;

    SeasonSession session(options);
    if (!session.opened())
        return session.reportFailure();
    WizardRun run(session.registry(), Wizard::Mode::New);
    Wizard& wizard = run.wizard();
    // A wizard that will not start is cancelled like any other refusal.
    if (const RuleResult started = wizard.start(); !started.ok())
        return run.refused(started);

    // Introduction: the type; Next starts the definition of that type.
    wizard.setTypeChoice(kind);
    if (const int status = run.next())
        return status;
    // Name page; Next checks the name.
    wizard.setNameText(name);
    // Name and header both sit on the name page and are checked together by the Next that follows.
    wizard.setHeaderText(recordText(*typed.header));
    if (const int status = run.next())
        return status;

    // A pack goes from the name page straight to its member page; without --members that page is
    // left as the wizard made it.
    if (kind == kReportPack) {
        if (typed.members)
            if (const int status = run.setMembers(*typed.members))
                return status;
    } else {
        // Player and franchise reports fill their rows page, then step through the data, header
        // introduction, header and sort pages in the dialog's order. Each Next may refuse and so
        // cancel the run.
        const int status = kind == kPlayerReport ? run.setPlayerRows(typed) : run.setTeamRows(typed);
        if (status != 0)
            return status;
        if (const int moved = run.next())
            return moved; // the data page
        if (const int status2 = run.setColumns(typed))
            return status2;
        for (int page = 0; page < 2; ++page)
            if (const int moved = run.next())
                return moved; // the header introduction, then the header page
        // Runs after the columns were set, so the bounds are checked against the new columns.
        if (const int status2 = run.setHeaderPage(typed))
            return status2;
        if (const int moved = run.next())
            return moved; // the sort page
        // Without --sort, the sort page is left as the wizard filled it.
        if (typed.sorts)
            if (const int status2 = run.setSort(*typed.sorts))
                return status2;
    }
    if (const int moved = run.next())
        return moved; // the conclusion
    // finish writes the definition; any earlier refusal has already cancelled the run.
    if (const RuleResult finished = wizard.finish(); !finished.ok())
        return run.refused(finished);
    printMessage("Report \"" + name + "\" saved.");
    return 0;
}

// ---- edit ------------------------------------------------------------------

// The edit areas, in the order a user would go through them: the name before
// the rest, the columns before the sections and sort that refer to them.
enum Area { kNameArea = 1, kRowsArea = 2, kColumnsArea = 3, kHeaderArea = 4, kSortArea = 5 };

// Edits a stored definition through the wizard's edit mode. Each area with a change is chosen on
// the introduction, entered with Next, changed as a whole and left with Back, in Area order.
// finish then saves the definition.
int cmdEdit(const Options& options)
{
    const std::vector<std::string>& args = options.args;
    if (args.size() < 3 || args[2].starts_with("--"))
        return usage("report-def edit needs the NAME of a report");
    DefinitionOptions typed;
    if (const int status = parseOptions(args, 3, "report-def edit", true, typed))
        return status;
    if (!typed.anyChange())
        return usage("report-def edit: give at least one change");
    if (!knownPosition(typed))
        return usage("report-def edit: the positions are QB, RB, WR, TE, PK, DEF and SPE");
    // The old name and any new one are both converted to record text before any lookup or length
    // check.
    const std::string name = recordText(args[2]);
    const std::optional<std::string> newName =
        typed.name ? std::optional(recordText(*typed.name)) : std::nullopt;
    if (const int status = checkTextLengths(typed, newName ? &*newName : nullptr))
        return status;

    SeasonSession session(options);
    if (!session.opened())
        return session.reportFailure();
    Singleton& registry = session.registry();
    Report* stored = findDefinition(registry, name);
    if (!stored)
        return refuseUnknown(name);
    // A report that is not editable is refused before the wizard starts.
    if (!stored->editable())
        return refuse("The report \"" + name + "\" is part of the program and cannot be edited.");
    const int kind = stored->kind();
    // A refusal here, not a usage error, because the kind is only known once the stored report is
    // found.
    if (const std::string problem = kindProblem(kind, typed); !problem.empty())
        return refuse("\"" + name + "\" is a " + kindName(kind) + " report: " + problem + ".");
    // The name page checks a new name only for being another report's; a
    // name the dialog's new report would refuse (empty, or no file name) is
    // refused here as well, before anything is changed.
    if (typed.name || typed.header) {
        // An unchanged half is checked as stored, so a new header alone still goes through the
        // name check.
        const RuleResult checked =
            Wizard::checkName(newName.value_or(stored->name()),
                              typed.header ? recordText(*typed.header) : stored->header(), {});
        if (!checked.ok())
            return refuse(checked.message);
    }

    WizardRun run(registry, Wizard::Mode::Edit);
    Wizard& wizard = run.wizard();
    if (const RuleResult started = wizard.start(); !started.ok())
        return run.refused(started);
    // The report is chosen from the wizard's own edit list by id. A report missing from that list
    // is refused as part of the program.
    const std::vector<Wizard::Entry>& list = wizard.editList();
    const auto at =
        std::find_if(list.begin(), list.end(), [&](const Wizard::Entry& e) { return e.id == stored->id(); });
    if (at == list.end())
        return run.refused("The report \"" + name + "\" is part of the program and cannot be edited.");
    if (const RuleResult selected = wizard.selectEdit(int(at - list.begin())); !selected.ok())
        return run.refused(selected);

    const bool tabular = kind == kPlayerReport || kind == kFranchiseReport;
    // Indexed by Area, so index 0 is a placeholder and kNameArea is 1.
    const bool areas[] = {
        false,
        typed.name || typed.header,
        typed.rows || typed.players || typed.members,
        typed.columns || typed.totals,
        // Columns replaced leave no section over a column that is gone, and
        // the sort page drops a level whose column is gone.
        typed.sections || !typed.captions.empty() || typed.columns,
        typed.sorts || (typed.columns && tabular),
    };
    // Areas are visited in Area order, so the columns change before the header and sort pages that
    // depend on them.
    for (int area = kNameArea; area <= kSortArea; ++area) {
        if (!areas[area])
            continue;
        const Wizard::AreaButton& button = wizard.areaButton(area);
        // A disabled or hidden area button means the wizard offers no change there for this
        // report.
        if (!button.enabled || !button.visible)
            return run.refused("The wizard does not change the \"" + button.caption + "\" of \"" + name +
                               "\".");
        wizard.setArea(area);
        // Next from the introduction enters the chosen area's page.
        if (const int moved = run.next())
            return moved;
        int status = 0;
        switch (area) {
        case kNameArea:
            if (newName)
                wizard.setNameText(*newName);
            if (typed.header)
                wizard.setHeaderText(recordText(*typed.header));
            break;
        case kRowsArea:
            // Packs, player reports and franchise reports each fill their own page for this area.
            // kindProblem has already refused rows options for kinds without such a page.
            status = kind == kReportPack     ? (typed.members ? run.setMembers(*typed.members) : 0)
                     : kind == kPlayerReport ? run.setPlayerRows(typed)
                                             : run.setTeamRows(typed);
            break;
        case kColumnsArea: status = run.setColumns(typed); break;
        case kHeaderArea: status = run.setHeaderPage(typed); break;
        // Without --sort this area is entered only after new columns, so the page just drops the
        // levels of columns that are gone.
        case kSortArea: status = typed.sorts ? run.setSort(*typed.sorts) : 0; break;
        }
        if (status != 0)
            return status;
        // Back to the introduction keeps the page (and checks a new name).
        if (const int moved = run.back())
            return moved;
    }
    if (const RuleResult finished = wizard.finish(); !finished.ok())
        return run.refused(finished);
    // The success message uses the new name when one was given.
    printMessage("Report \"" + newName.value_or(name) + "\" saved.");
    return 0;
}

// ---- delete ----------------------------------------------------------------

int cmdDelete(const Options& options)
{
    const std::vector<std::string>& args = options.args;
    if (args.size() != 3)
        return usage("report-def delete needs one NAME");
    SeasonSession session(options);
    if (!session.opened())
        return session.reportFailure();
    const std::string name = recordText(args[2]);
    // Existence is checked first, so an unknown name gets the same message as in show and edit.
    if (!findDefinition(session.registry(), name))
        return refuseUnknown(name);
    int group = 0;
    const RuleResult deleted = Wizard::deleteReport(session.registry(), name, group);
    // The wizard's refusal message is printed as it is.
    if (!deleted.ok())
        return refuse(deleted.message);
    printMessage("Report \"" + name + "\" deleted.");
    return 0;
}

int cmdReportDef(const Options& options)
{
    const std::vector<std::string>& args = options.args;
    // A missing action becomes empty text, which matches nothing and gets the usage line.
    const std::string action = args.size() > 1 ? args[1] : "";
    if (action == "show")
        return cmdShow(options);
    if (action == "new")
        return cmdNew(options);
    if (action == "edit")
        return cmdEdit(options);
    if (action == "delete")
        return cmdDelete(options);
    return usage("report-def takes show, new, edit or delete");
}

// The lambda passes the arguments to changesUnless with show as the exception, so show is told
// apart from the three actions that write.
const CommandRegistration
    kReportDef(145, "report-def",
               "  report-def show NAME        a report definition, one item a line: Name, Header,\n"
               "                              Kind, Rows, Member, Column N: ITEM \"CAPTION\",\n"
               "                              Section: FIRST-LAST TEXT, Sort N: ITEM ascending|descending,\n"
               "                              Totals: yes|no\n"
               "  report-def new player|franchise|pack NAME --header TEXT [OPTIONS]\n"
               "                              make a definition as the report wizard does; says\n"
               "                              \"Report \"NAME\" saved.\" on stderr\n"
               "  report-def edit NAME [--name NEW] [--header TEXT] [OPTIONS]\n"
               "                              change the areas given, each as a whole; the others stay\n"
               "                              (new columns drop the sections and sort levels past them)\n"
               "  report-def delete NAME      delete a definition the program did not bring\n"
               "  OPTIONS:\n"
               "    --rows all|position:POS|nfl-team:TEAM|franchise:NAME  with\n"
               "    --players all|units|individuals\n"
               "                              a player report's rows (new: all individuals)\n"
               "    --rows all|franchise:NAME|division:LONG\n"
               "                              a franchise report's rows (new: all)\n"
               "    --members NAME,...        a pack's reports, in order\n"
               "    --columns CODE,...        item numbers or list names, in order\n"
               "    --section FIRST[-LAST]:TEXT\n"
               "                              a header over columns counted from 1; repeat for more\n"
               "    --caption N:TEXT          column N's caption; repeat for more\n"
               "    --sort CODE[:asc|:desc]   a sort level by one of the columns; repeat for up to 4\n"
               "                              (without an order: the wizard's, text ascending)\n"
               "    --totals | --no-totals    a last row of column totals\n",
               cmdReportDef,
               [](const std::vector<std::string>& args) { return changesUnless(args, {"show"}); });

} // namespace
