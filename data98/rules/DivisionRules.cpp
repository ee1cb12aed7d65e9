#include "rules/DivisionRules.h"

#include "league/Division.h"
#include "league/DivisionFile.h"
#include "league/DivisionQuery.h"
#include "league/MapFactory.h"
#include "league/Preferences.h"
#include "records/SeasonState.h"
#include "records/Singleton.h"
#include "records/Sticky.h"
#include "league/Team.h"
#include "league/TeamQuery.h"

#include <algorithm>

namespace {

constexpr int kIdCode = 3000;
constexpr int kLongNameCode = 3002;
constexpr int kAbbreviationCode = 3003;

const char kNamesRequired[] = "Long and short division names are required.";
const char kDuplicateLong[] = "A duplicate long name is not allowed.";
const char kDuplicateShort[] = "A duplicate short name is not allowed.";
const char kNotWritten[] = "Division was not written to disk.";
const char kNoIdsLeft[] = "No division can be added: this season has handed out every division id there is.";
const char kNotFound[] = "CRITICAL - Division not found.";
const char kNoneAvailable[] = "CRITICAL - No divisions available.";
const char kNotInCache[] = "CRITICAL - Failed to delete division from MAP FACTORY.";
const char kCountNegative[] = "CRITICAL - NumDivisions went negative!";

RuleResult refused(const std::string& message)
{
    return RuleResult::notice(1, message);
}

// The page was filled from the list, so the division it names should exist.
RuleResult notFound()
{
    return RuleResult::failure(5, kNotFound);
}

std::vector<const std::string*> textsOf(const DivisionFields& f)
{
    return {&f.longName, &f.abbreviation};
}

} // namespace

const std::vector<TextBox>& DivisionRules::boxes()
{
    static const std::vector<TextBox> kBoxes = {{kLongNameCode, "long name", 39},
                                                {kAbbreviationCode, "abbreviation", 4}};
    return kBoxes;
}

DivisionRules::DivisionRules(Singleton& registry, SeasonLoad& counts)
    : m_registry(registry), m_counts(counts), m_remembered(registry.sticky().text(Sticky::kDivision))
{
}

ListChoice DivisionRules::divisionChoice() const
{
    std::vector<std::string> names;
    if (const Tracked<DivList> all = m_registry.divisionQuery().allRecords())
        for (const Division* division : *all)
            names.push_back(division->text(kLongNameCode));
    return leaguerules::choiceOf(std::move(names), m_remembered, kNoneAvailable);
}

ListChoice DivisionRules::editChoice() const
{
    ListChoice byId = divisionChoice();
    std::sort(byId.names.begin(), byId.names.end());
    return leaguerules::choiceOf(std::move(byId.names), m_remembered, kNoneAvailable);
}

RuleResult DivisionRules::load(const std::string& longName, DivisionFields& out) const
{
    const Division* division = divisionWith(kLongNameCode, longName);
    if (!division)
        return notFound();
    out.longName = division->text(kLongNameCode);
    out.abbreviation = division->text(kAbbreviationCode);
    return RuleResult::done(division->id());
}

RuleResult DivisionRules::create(const DivisionFields& typed)
{
    // The blanks go before the names are checked: a name of blanks alone
    // would otherwise be stored empty.
    const DivisionFields fields{leaguerules::withoutLeadingBlanks(typed.longName),
                                leaguerules::withoutLeadingBlanks(typed.abbreviation)};
    if (fields.longName.empty() || fields.abbreviation.empty())
        return refused(kNamesRequired);
    if (std::string message = leaguerules::tooLong(boxes(), textsOf(fields)); !message.empty())
        return refused(message);
    if (divisionWith(kLongNameCode, fields.longName))
        return refused(kDuplicateLong);
    if (divisionWith(kAbbreviationCode, fields.abbreviation))
        return refused(kDuplicateShort);

    // A new division is built from the file's record area, which holds
    // whatever record was read last; cleared, it starts with no members.
    DivisionFile& file = m_registry.divisionFile();
    file.clearRecordArea();
    Tracked<Division> division = makeTrackedRecord<Division>(GM_HERE, file);
    m_remembered = fields.longName;
    if (!division)
        return RuleResult::failure(1, kNotWritten);

    // The id is the number handed out plus one. The state only knows that
    // the number itself is free, so a state file that was lost and made anew
    // could hand out a number whose successor a division already holds.
    SeasonState& state = m_registry.seasonState();
    int id = 0;
    do {
        const int number = state.value(SeasonState::kNextDivisionNumberCode);
        if (number <= 0)
            return RuleResult::failure(1, number == 0 ? kNoIdsLeft : kNotWritten);
        id = number + 1;
    } while (m_registry.divisionQuery().findFirstByNumber(kIdCode, id));
    division->setNumber(kIdCode, id);
    division->setNumber(3001, state.value(SeasonState::kLeagueIdCode));
    division->setText(kLongNameCode, fields.longName);
    division->setText(kAbbreviationCode, fields.abbreviation);

    if (m_registry.cache().addDivision(division) != 0)
        return RuleResult::failure(1, kNotWritten);
    ++m_counts.divisionCount;
    return RuleResult::done(id, "Division \"" + fields.longName + "\" created.");
}

RuleResult DivisionRules::edit(const std::string& longName, const DivisionFields& fields)
{
    Division* division = divisionWith(kLongNameCode, longName);
    if (!division)
        return notFound();
    if (fields.longName.empty() || fields.abbreviation.empty())
        return refused(kNamesRequired);
    if (std::string message = leaguerules::tooLong(boxes(), textsOf(fields)); !message.empty())
        return refused(message);
    if (fields.longName != division->text(kLongNameCode) && divisionWith(kLongNameCode, fields.longName))
        return refused(kDuplicateLong);
    if (fields.abbreviation != division->text(kAbbreviationCode) &&
        divisionWith(kAbbreviationCode, fields.abbreviation))
        return refused(kDuplicateShort);

    // Both names are checked before either is set, so a refused abbreviation
    // leaves no new long name behind in memory.
    const int id = division->id();
    division->setText(kLongNameCode, fields.longName);
    division->setText(kAbbreviationCode, fields.abbreviation);
    const int saved = division->save();
    m_remembered = saved == 0 ? fields.longName : longName;
    // The cache's name keys follow the new names only through a reload; it
    // also puts back what the file holds should the save have failed.
    m_registry.divisionQuery().loadSeason(m_registry.preferences().value(Preferences::kSeasonYear));
    const SeasonLoad now = leagueCounts(m_registry.cache());
    m_counts.divisionsLoaded = now.divisionsLoaded;
    m_counts.divisionCount = now.divisionCount;
    if (saved != 0)
        return RuleResult::failure(1, kNotWritten, id);
    return RuleResult::done(id);
}

RuleResult DivisionRules::remove(const std::string& longName)
{
    Division* division = divisionWith(kLongNameCode, longName);
    if (!division)
        return notFound();
    m_remembered = longName;
    const int id = division->id();

    // Its franchises leave the division before it goes, so that a disk that
    // refuses one of them leaves the division as it was, franchises and all,
    // rather than franchises filed under a division that is gone.
    std::vector<Team*> released;
    if (const Team* refused = releaseFranchises(id, released)) {
        restoreFranchises(released, id);
        return RuleResult::failure(1, "The division was not deleted: its franchise \"" + refused->name() +
                                          "\" could not be written to disk.");
    }

    std::string report;
    Tracked<Division> removed;
    const int outcome = m_registry.cache().removeDivision(division, removed);
    division = nullptr; // released with `removed`
    if (outcome == MapFactory::kNotInCache) {
        leaguerules::addLine(report, kNotInCache);
    } else if (outcome != 0) {
        // The record may still be in the file, so its franchises keep it.
        restoreFranchises(released, id);
        released.clear();
        leaguerules::addLine(report,
                             "CRITICAL - Failed to delete division  < " + std::to_string(outcome) + " >.");
    }
    if (!released.empty()) {
        m_registry.teamQuery().loadSeason(m_registry.preferences().value(Preferences::kSeasonYear));
        const SeasonLoad now = leagueCounts(m_registry.cache());
        m_counts.teamsLoaded = now.teamsLoaded;
        m_counts.teamCount = now.teamCount;
    }
    leaguerules::addLine(report, leaguerules::countDown(m_counts.divisionCount, kCountNegative));
    if (!report.empty())
        return RuleResult::criticalReport(id, report);
    return RuleResult::done(id);
}

void DivisionRules::close()
{
    m_registry.sticky().setText(Sticky::kDivision, m_remembered);
}

Division* DivisionRules::divisionWith(int field, const std::string& text) const
{
    // Each division's present names, not the cache's keys.
    if (const Tracked<DivList> all = m_registry.divisionQuery().allRecords())
        for (Division* division : *all)
            if (division->text(field) == text)
                return division;
    return nullptr;
}

const Team* DivisionRules::releaseFranchises(int divisionId, std::vector<Team*>& released)
{
    if (const TeamList* teams = m_registry.cache().teams())
        for (Team* team : *teams)
            if (team->divisionId() == divisionId) {
                team->setNumber(2001, kNoDivision);
                if (team->save() != 0) {
                    // The file kept the record as it was; so does memory.
                    team->setNumber(2001, divisionId);
                    return team;
                }
                released.push_back(team);
            }
    return nullptr;
}

void DivisionRules::restoreFranchises(const std::vector<Team*>& released, int divisionId)
{
    for (Team* team : released) {
        team->setNumber(2001, divisionId);
        team->save();
    }
}
