/*
 * Carries out the franchise dialog's operations against the league registry: it lists divisions
 * and franchises, loads one franchise into FranchiseFields, and creates, edits and deletes
 * franchises. Each change checks what the page holds before it sets anything. It then writes
 * through the registry's cache or the team's own save, and keeps the caller's SeasonLoad counts in
 * step. Franchises are found by scanning the cached team list by present name, and division
 * membership is counted from the same list. m_remembered starts from the sticky franchise text and
 * is written back only by close(), so close() must run for a selection to persist.
 */
#include "rules/FranchiseRules.h"

#include "league/Division.h"
#include "league/DivisionQuery.h"
#include "league/MapFactory.h"
#include "league/Player.h"
#include "league/Preferences.h"
#include "league/Pro.h"
#include "rules/Transactions.h"
#include "records/SeasonState.h"
#include "records/Singleton.h"
#include "records/Sticky.h"
#include "league/Team.h"
#include "league/TeamFile.h"
#include "league/TeamQuery.h"

#include <algorithm>

namespace {

// Team record codes as create sets them: 2000 is the id, 2002 the league id, 2001 the division and
// 2003 the name.
constexpr int kDivisionCode = 2001;
constexpr int kNameCode = 2003;
// The boxes after the name, 2005 to 2011.
constexpr int kFirstContactCode = 2005;
// setContactFields walks this inclusive range, so it must cover exactly the seven contact strings
// that follow the name in textsOf.
constexpr int kLastContactCode = 2011;

const char kNameRequired[] = "A team name is required.";
const char kDuplicateName[] = "Duplicate team names are not allowed.";
// Worded as the edit page has always said it.
const char kDuplicateNameOnEdit[] =
    "Duplicate team names are not allowed. Please enter a newname then pressthe Accept button again";
const char kNotWritten[] = "Team was not written to disk.";
const char kNoIdsLeft[] = "No franchise can be added: this season has handed out every franchise id there is.";
const char kNotFound[] = "CRITICAL - Team not found.";
const char kNoneAvailable[] = "CRITICAL - No teams available.";
const char kNotInCache[] = "CRITICAL - Failed to delete team from MAP FACTORY.";
const char kCountNegative[] = "CRITICAL - NumTeams went negative!";

// Built from kMaxPerDivision on each call, so the wording follows the limit: with 16 it reads
// "...the maximum of 16 teams assigned to it...".
std::string divisionFullMessage()
{
    return "The selected division already has the maximum of " +
           std::to_string(FranchiseRules::kMaxPerDivision) +
           " teams assigned to it. Please select another one.";
}

// The order must stay name first, then the contact strings in code order, since boxes() lists the
// same order and setContactFields reads from index 1. These are pointers into `f`, so the vector
// is good only while `f` lives.
std::vector<const std::string*> textsOf(const FranchiseFields& f)
{
    return {&f.name, &f.ownerName, &f.address, &f.city, &f.state, &f.zip, &f.homePhone, &f.workPhone};
}

RuleResult refused(const std::string& message)
{
    // Every check the page can correct is refused here as notice 1.
    return RuleResult::notice(1, message);
}

// The page was filled from the list, so the franchise it names should exist.
RuleResult notFound()
{
    // A failure rather than a notice, with code 5.
    return RuleResult::failure(5, kNotFound);
}

// The boxes after the name, in code order 2005 to 2011.
void setContactFields(Team& team, const FranchiseFields& f)
{
    // The +1 skips the name at index 0. For example, code 2005 reads texts[1] (owner name) and
    // 2011 reads texts[7] (work phone).
    const std::vector<const std::string*> texts = textsOf(f);
    for (int code = kFirstContactCode; code <= kLastContactCode; ++code)
        team.setText(code, *texts[std::size_t(code - kFirstContactCode + 1)]);
}

} // namespace

const std::vector<TextBox>& FranchiseRules::boxes()
{
    // Kept in textsOf's order, since both are handed together to tooLong for the length check.
    static const std::vector<TextBox> kBoxes = {
        {2003, "team name", 39}, {2005, "owner name", 29}, {2006, "address", 39},    {2007, "city", 19},
        {2008, "state", 2},      {2009, "zip", 5},         {2010, "home phone", 19}, {2011, "work phone", 19},
    };
    return kBoxes;
}

// m_remembered starts from the sticky franchise text, so reopening the dialog selects the
// franchise last worked with.
FranchiseRules::FranchiseRules(Singleton& registry, SeasonLoad& counts)
    : m_registry(registry), m_counts(counts), m_remembered(registry.sticky().text(Sticky::kFranchise))
{
}

std::vector<std::string> FranchiseRules::divisionItems() const
{
    // The no-division item goes in first and the sort starts after it, so it stays at index 0.
    // With no division list, the answer is that item alone.
    std::vector<std::string> items{kNoDivisionItem};
    if (const Tracked<DivList> divisions = m_registry.divisionQuery().allRecords())
        for (const Division* division : *divisions)
            items.push_back(division->text(3002));
    std::sort(items.begin() + 1, items.end());
    return items;
}

ListChoice FranchiseRules::franchiseChoice() const
{
    std::vector<std::string> names;
    if (const Tracked<TeamList> all = m_registry.teamQuery().allFranchisesByName())
        for (const Team* team : *all)
            names.push_back(team->name());
    // choiceOf is given kNoneAvailable for an empty list.
    return leaguerules::choiceOf(std::move(names), m_remembered, kNoneAvailable);
}

RuleResult FranchiseRules::load(const std::string& name, FranchiseFields& out) const
{
    const Team* team = franchiseNamed(name);
    if (!team)
        return notFound();
    // Reset first, so no field from an earlier load survives into this one.
    out = FranchiseFields{};
    // A division id that no division has (-1, -32767, or one since deleted)
    // shows as no division.
    out.division = kNoDivisionItem;
    // The first division whose id matches wins.
    if (const Tracked<DivList> divisions = m_registry.divisionQuery().allRecords())
        for (const Division* division : *divisions)
            if (division->id() == team->divisionId()) {
                out.division = division->text(3002);
                break;
            }
    out.name = team->text(2003);
    out.ownerName = team->text(2005);
    out.address = team->text(2006);
    out.city = team->text(2007);
    out.state = team->text(2008);
    out.zip = team->text(2009);
    out.homePhone = team->text(2010);
    out.workPhone = team->text(2011);
    // The answer carries the franchise's id.
    return RuleResult::done(team->id());
}

RuleResult FranchiseRules::create(const FranchiseFields& fields)
{
    // The checks refuse in this order, each before anything is set: name present, lengths, unique
    // name, known division, room in it.
    if (fields.name.empty())
        return refused(kNameRequired);
    if (std::string message = leaguerules::tooLong(boxes(), textsOf(fields)); !message.empty())
        return refused(message);
    if (franchiseNamed(fields.name))
        return refused(kDuplicateName);
    // divisionOf sets the id even when it fails. An empty or no-division item gives kNoDivision,
    // which divisionFull never counts as full.
    int divisionId = kNoDivision;
    if (!divisionOf(fields.division, divisionId))
        return refused("There is no division named \"" + fields.division + "\".");
    // nullptr, because a new franchise is not yet in the cache: 16 members already there refuse
    // it.
    if (divisionFull(divisionId, nullptr))
        return refused(divisionFullMessage());

    // Set before the record is made, so franchisesChanged() is true even when the write below
    // fails.
    m_changed = true;
    SeasonState& state = m_registry.seasonState();
    Tracked<Team> team = makeTrackedRecord<Team>(GM_HERE, m_registry.teamFile());
    if (!team) {
        // On each failure from here on, the typed name is remembered so the name box keeps it.
        m_remembered = fields.name;
        return RuleResult::failure(1, kNotWritten);
    }
    team->clear();
    // Handing out the id records it: a failed write below does not give it back.
    const int id = state.value(SeasonState::kNextTeamIdCode);
    // Zero means the season has no ids left. Any negative value is reported as a write failure.
    if (id <= 0) {
        m_remembered = fields.name;
        return RuleResult::failure(1, id == 0 ? kNoIdsLeft : kNotWritten);
    }
    team->setNumber(2000, id);
    team->setNumber(2002, state.value(SeasonState::kLeagueIdCode));
    team->setNumber(kDivisionCode, divisionId);
    team->setText(kNameCode, fields.name);
    setContactFields(*team, fields);

    // A nonzero answer from addTeam means the franchise was not stored, and the count is left as
    // it was.
    if (m_registry.cache().addTeam(team) != 0) {
        // The page keeps what was typed, so the user can try again.
        m_remembered = fields.name;
        return RuleResult::failure(1, kNotWritten);
    }
    // The caller's franchise count rises only once the cache has taken the record.
    ++m_counts.teamCount;
    // The page is cleared after a creation, and the remembered name is what
    // the name box then holds.
    m_remembered.clear();
    return RuleResult::done(id, "Franchise \"" + fields.name + "\" created.");
}

RuleResult FranchiseRules::edit(const std::string& name, const FranchiseFields& fields)
{
    // `name` finds the franchise as it is now, and fields.name may differ from it.
    Team* team = franchiseNamed(name);
    if (!team)
        return notFound();
    if (fields.name.empty())
        return refused(kNameRequired);
    if (std::string message = leaguerules::tooLong(boxes(), textsOf(fields)); !message.empty())
        return refused(message);
    int divisionId = kNoDivision;
    if (!divisionOf(fields.division, divisionId))
        return refused("There is no division named \"" + fields.division + "\".");
    // A franchise already in a full division can still be edited and stay.
    if (divisionFull(divisionId, team))
        return refused(divisionFullMessage());
    // A rename is detected against the present name, so keeping the same name skips the duplicate
    // check, which would otherwise find the franchise itself.
    const bool renamed = fields.name != team->name();
    if (renamed && franchiseNamed(fields.name))
        return refused(kDuplicateNameOnEdit);

    // Every check passed before anything is set, so a refusal leaves the
    // franchise in memory exactly as stored.
    m_changed = true;
    // The id is read now because `team` must not be used after reloadFranchises.
    const int id = team->id();
    if (renamed)
        team->setText(kNameCode, fields.name);
    team->setNumber(kDivisionCode, divisionId);
    setContactFields(*team, fields);
    const int saved = team->save();
    // After a failed save, the old name stays selected, since that is what the file still holds.
    m_remembered = saved == 0 ? fields.name : name;
    // Also after a failed save: the reload puts back what the file holds, so
    // memory and disk agree again.
    reloadFranchises();
    // The failure still carries the id.
    if (saved != 0)
        return RuleResult::failure(1, kNotWritten, id);
    return RuleResult::done(id);
}

std::string FranchiseRules::removeQuestion(const std::string& name)
{
    return "Delete the franchise " + name + " and its rosters?";
}

RuleResult FranchiseRules::remove(const std::string& name)
{
    Team* team = franchiseNamed(name);
    if (!team)
        return notFound();
    m_changed = true;
    // The id is read before removal, because `team` is released with `removed` below.
    const int id = team->id();
    // The log is written first: a deletion cannot be put back, so one that
    // cannot be logged is not made.
    if (const RuleResult logged = logRemoval(*team); !logged.ok())
        return logged;
    std::string report;
    Tracked<Team> removed;
    // removeTeam hands the record to `removed`, which holds it until this method returns.
    const int outcome = m_registry.cache().removeTeam(team, removed);
    team = nullptr; // released with `removed`
    // A kNotInCache answer and any other nonzero outcome are each reported, but nothing is rolled
    // back.
    if (outcome == MapFactory::kNotInCache)
        leaguerules::addLine(report, kNotInCache);
    else if (outcome != 0)
        leaguerules::addLine(report,
                             "CRITICAL - Failed to delete team  < " + std::to_string(outcome) + " >.");
    // The dialog carries on as if the franchise were gone, whatever the cache
    // answered.
    leaguerules::addLine(report, leaguerules::countDown(m_counts.teamCount, kCountNegative));
    // The deleted franchise's name stays remembered.
    m_remembered = name;
    // Any line in the report turns the answer into a critical report that still carries the id.
    if (!report.empty())
        return RuleResult::criticalReport(id, report);
    return RuleResult::done(id);
}

RuleResult FranchiseRules::logRemoval(const Team& team) const
{
    const Pro& pro = m_registry.pro();
    int week = m_registry.preferences().value(Preferences::kReportWeek);
    // A report week outside the season's weeks or the stored slots falls back to index 0.
    if (week < 0 || week >= pro.weeks() || week >= kWeekSlots)
        week = 0;
    std::string players;
    const Tracked<PlyrList> roster = team.rosterPlayers(week, Team::kAllPlayers);
    if (roster)
        for (const Player* player : *roster)
            players += (players.empty() ? "" : ", ") + transactions::playerText(*player);
    // Log weeks count from 1, so week index 3 is logged as week 4. The roster part is added only
    // when the roster has players.
    const transactions::Entry entry{week + 1, transactions::Kind::Drop, team.name(),
                                    "franchise deleted" + (players.empty() ? "" : "; its roster: " + players)};
    std::string failure;
    // A nonzero answer from append means nothing was logged, and append's own failure text goes
    // into the message.
    if (transactions::append(pro.year(), {entry}, failure) != 0)
        return RuleResult::failure(1, "The deletion of " + team.name() +
                                          " could not be added to the transaction log (" + failure +
                                          "); nothing was changed.");
    return RuleResult::done();
}

void FranchiseRules::close()
{
    // The only place m_remembered reaches the sticky store.
    m_registry.sticky().setText(Sticky::kFranchise, m_remembered);
}

Team* FranchiseRules::franchiseNamed(const std::string& name) const
{
    // Each franchise's present name, not the cache's name key, which an edit
    // leaves behind until the next reload.
    if (const TeamList* teams = m_registry.cache().teams())
        for (Team* team : *teams)
            if (team->name() == name)
                return team;
    return nullptr;
}

bool FranchiseRules::divisionOf(const std::string& item, int& divisionId) const
{
    divisionId = kNoDivision;
    // Empty text and the no-division item both mean no division, and both succeed.
    if (item.empty() || item == kNoDivisionItem)
        return true;
    if (const Tracked<DivList> divisions = m_registry.divisionQuery().allRecords())
        for (const Division* division : *divisions)
            if (division->text(3002) == item) {
                divisionId = division->id();
                return true;
            }
    // Text that matches no division fails and leaves divisionId at kNoDivision.
    return false;
}

bool FranchiseRules::divisionFull(int divisionId, const Team* editing) const
{
    // Having no division has no limit.
    if (divisionId == kNoDivision)
        return false;
    int members = 0;
    if (const TeamList* teams = m_registry.cache().teams())
        for (const Team* team : *teams)
            if (team != editing && team->divisionId() == divisionId)
                ++members;
    // For example, 16 other franchises in the division make it full. A franchise being edited in a
    // division of 16 sees 15 others and may stay.
    return members >= kMaxPerDivision;
}

void FranchiseRules::reloadFranchises()
{
    // Reloads the season year held in the preferences.
    m_registry.teamQuery().loadSeason(m_registry.preferences().value(Preferences::kSeasonYear));
    // Both counts come from the reloaded cache and overwrite whatever create or remove kept.
    const SeasonLoad now = leagueCounts(m_registry.cache());
    m_counts.teamsLoaded = now.teamsLoaded;
    m_counts.teamCount = now.teamCount;
}
