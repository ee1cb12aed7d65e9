/*
 * Checks and applies hand-typed player statistics and franchise bonus points. Static helpers map a
 * position to its dialog pages, map a page to its codes, and map a code to its allowed range.
 * checkEntry combines parseEntry with rangeOf. store first runs the week check, the player lookup,
 * the page check and every field check, and only then writes the block and saves. It puts the
 * block back when the save or the hand-entry record fails. The franchise bonus pair follows the
 * same check, set, save and restore order on the team value kFranchiseBonusCode.
 */
#include "rules/StatsEntry.h"

#include "league/HandEntryFile.h"
#include "league/MapFactory.h"
#include "league/Player.h"
#include "league/PlayerStats.h"
#include "league/Pro.h"
#include "records/Singleton.h"
#include "league/Team.h"
#include "league/TeamQuery.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

// The team value code that holds a franchise's bonus for a week; a player's bonus uses kBonusCode
// instead.
constexpr int kFranchiseBonusCode = 2021;

// Appends count consecutive codes starting at first, e.g. (13, 8) appends 13 through 20.
void appendRange(std::vector<int>& codes, int first, int count)
{
    for (int code = first; code < first + count; ++code)
        codes.push_back(code);
}

std::string trimmed(const std::string& text)
{
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    // base() of the reverse search points one past the last non-blank character; for an all-blank
    // text first is end and last is begin, so the empty string is returned.
    const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    return first < last ? std::string(first, last) : std::string();
}

std::string rangeText(const StatsEntry::Range& range)
{
    return std::to_string(range.low) + " to " + std::to_string(range.high);
}

} // namespace

StatsEntry::StatsEntry(Singleton& registry)
    : m_pro(registry.pro()), m_cache(registry.cache()), m_teamQuery(registry.teamQuery())
{
}

unsigned StatsEntry::pagesFor(int position)
{
    // The two team units get their own page plus the bonus page; a position from kQB to kSPE gets
    // offense, special teams and bonus; any other position gets 0 and is shown nowhere.
    if (position == Pro::kUnitDEF)
        return kDefensePage | kBonusPage;
    if (position == Pro::kUnitSPE)
        return kSpecialTeamsPage | kBonusPage;
    if (position >= Pro::kQB && position <= Pro::kSPE)
        return kOffensePage | kSpecialTeamsPage | kBonusPage;
    return 0;
}

std::vector<int> StatsEntry::pageCodes(Page page)
{
    std::vector<int> codes;
    switch (page) {
    // The offense page holds 44 codes in box order, not numeric order: 9, 12, 13-20, 10, 11, 24,
    // 25, 26-33, 37, 38, 39-46, 50, 51-58, then 23, 36, 49.
    case kOffensePage:
        codes = {9, 12};
        appendRange(codes, 13, 8);
        codes.insert(codes.end(), {10, 11, 24, 25});
        appendRange(codes, 26, 8);
        codes.insert(codes.end(), {37, 38});
        appendRange(codes, 39, 8);
        codes.push_back(50);
        appendRange(codes, 51, 8);
        codes.insert(codes.end(), {23, 36, 49});
        break;
    case kSpecialTeamsPage:
        codes = {61};
        appendRange(codes, 62, 8);
        break;
    case kDefensePage:
        codes = {72, 73, 74, 75, 76, 77};
        appendRange(codes, 78, 8);
        break;
    case kBonusPage: codes = {kBonusCode}; break;
    }
    return codes;
}

std::vector<int> StatsEntry::editableCodes(int position)
{
    std::vector<int> codes;
    const unsigned pages = pagesFor(position);
    // Pages are appended in a fixed order, so a special-teams unit gets 61 through 69 and then
    // kBonusCode.
    for (const Page page : {kOffensePage, kSpecialTeamsPage, kDefensePage, kBonusPage})
        if (pages & page) {
            const std::vector<int> more = pageCodes(page);
            codes.insert(codes.end(), more.begin(), more.end());
        }
    return codes;
}

bool StatsEntry::mayEdit(int position, int code)
{
    const std::vector<int> codes = editableCodes(position);
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

StatsEntry::Range StatsEntry::rangeOf(int code)
{
    switch (code) {
    // A sign or a digit, then two digits.
    case 12:
    case 25:
    case 38:
    // These signed codes admit -99 to 999, e.g. "-5" for code 25; code 76 allows three digits but
    // no minus.
    case 61: return {-99, 999};
    case 76: return {0, 999};
    // The same mask as yards, but the week's bonus is kept in one signed byte.
    case kBonusCode: return {-99, 127};
    // Counts, distances and points allowed: two digits.
    default: return {0, 99};
    }
}

RuleResult StatsEntry::parseEntry(const std::string& text, int& out)
{
    const std::string digits = trimmed(text);
    if (digits.empty()) {
        out = 0;
        return RuleResult::done();
    }
    const char* first = digits.data();
    const char* last = digits.data() + digits.size();
    // std::from_chars does not take a leading plus, so it is skipped here; a text of just "+" then
    // leaves nothing to parse and is refused.
    if (*first == '+')
        ++first;
    int number = 0;
    const auto [end, error] = std::from_chars(first, last, number);
    // Trailing characters such as "12a" or "1.5" leave end short of last, and a value too large
    // for int sets error; both are refused.
    if (error != std::errc() || end != last)
        return RuleResult::notice(1, "\"" + digits + "\" is not a number.");
    out = number;
    return RuleResult::done();
}

RuleResult StatsEntry::checkEntry(int code, const std::string& text, int& out)
{
    int number = 0;
    const RuleResult parsed = parseEntry(text, number);
    // On a parse failure the range is never checked; the answer is the parse message followed by
    // the code's reminder.
    if (!parsed.ok())
        return RuleResult::notice(1, parsed.message + " Statistic code " + std::to_string(code) +
                                         " takes a whole number.");
    const Range range = rangeOf(code);
    // Example: "-3" for code 76 parses, but falls outside 0 to 999 and is answered with notice 2,
    // distinct from the parse refusal's 1.
    if (number < range.low || number > range.high)
        return RuleResult::notice(2, "Statistic code " + std::to_string(code) + " takes " + rangeText(range) +
                                         "; " + std::to_string(number) + " is outside that.");
    out = number;
    return RuleResult::done();
}

void StatsEntry::playersOfTeam(int nflTeam, PlyrList& out) const
{
    out.clear();
    // The team is looked up with equal_range, so this index may hold many players per key; players
    // whose position shows no pages are left out.
    const PlyrIntMap* byTeam = m_cache.playerIndex(3);
    if (!byTeam)
        return;
    const auto [first, last] = byTeam->equal_range(nflTeam);
    for (auto it = first; it != last; ++it)
        if (pagesFor(it->second->position()) != 0)
            out.push_back(it->second);
    // stable_sort keeps the index's order among players of the same position.
    std::stable_sort(out.begin(), out.end(),
                     [](const Player* a, const Player* b) { return a->position() < b->position(); });
}

RuleResult StatsEntry::player(int playerId, Player*& out) const
{
    out = nullptr;
    const PlyrIntMap* byId = m_cache.playerIndex(1);
    // The count must be exactly 1, so an id held by two players is refused with the same failure 5
    // as a missing one.
    if (byId && byId->count(playerId) == 1)
        out = byId->find(playerId)->second;
    if (!out)
        return RuleResult::failure(5, "OOOPS! Player not found -OR- too many players found.");
    return RuleResult::done();
}

RuleResult StatsEntry::load(int playerId, int week, std::vector<FieldValue>& out) const
{
    out.clear();
    const RuleResult weekCheck = checkSeasonWeek(m_pro, week);
    if (!weekCheck.ok())
        return weekCheck;
    Player* found = nullptr;
    const RuleResult lookup = player(playerId, found);
    if (!lookup.ok())
        return lookup;
    // The block is read for the week whether or not it has statistics, and each value is decoded
    // through the position's layout by m_pro.stat.
    const StatBlock& block = found->stats().weeks[std::size_t(week)];
    for (const int code : editableCodes(found->position()))
        out.emplace_back(code, m_pro.stat(block, code, found->position()));
    return RuleResult::done();
}

RuleResult StatsEntry::store(int playerId, int week, const std::vector<FieldText>& fields)
{
    const RuleResult weekCheck = checkSeasonWeek(m_pro, week);
    if (!weekCheck.ok())
        return weekCheck;
    Player* target = nullptr;
    const RuleResult lookup = player(playerId, target);
    if (!lookup.ok())
        return lookup;
    const int position = target->position();
    const std::string who = target->name() + " (" + target->text(4) + ")";
    // This check comes after the lookup so that the refusal can name the player.
    if (pagesFor(position) == 0)
        return RuleResult::notice(1, who + " is an NFL team's unit whose statistics come only from merged "
                                           "statistics files; they cannot be entered by hand.");

    std::vector<FieldValue> values;
    // Every field is checked into values before the block is touched, so one bad box leaves the
    // player as he was.
    for (const auto& [code, text] : fields) {
        if (!mayEdit(position, code))
            return RuleResult::notice(1, "Statistic code " + std::to_string(code) +
                                             " cannot be entered for " + who + ".");
        int number = 0;
        const RuleResult checked = checkEntry(code, text, number);
        if (!checked.ok())
            return checked;
        values.emplace_back(code, number);
    }

    StatBlock& block = target->stats().weeks[std::size_t(week)];
    // Both failure paths below restore this copy.
    const StatBlock before = block;
    // The dialog sends every box of the player when one changed, so a week
    // counts as typed in only when a statistic took another value; a bonus
    // alone does not make it one (merges keep the bonus anyway).
    bool typed = false;
    for (const auto& [code, number] : values) {
        // Each value is compared with the copy rather than the live block, because setValue
        // changes that block as the loop runs; e.g. a rushing yard field sent again as 40 when it
        // already holds 40 does not set typed.
        typed = typed || (code != kBonusCode && m_pro.stat(before, code, position) != number);
        target->setValue(code, number, week);
    }
    if (target->save() != 0) {
        // Only memory is restored here; the failed save is not retried.
        block = before;
        return RuleResult::failure(1, "The statistics of " + target->name() +
                                          " could not be written to the player file; nothing was changed.");
    }
    std::string failure;
    // When only the bonus changed, or nothing changed, no hand-entry record is written and the
    // save stands.
    if (!typed || handentries::add(m_pro.year(), playerId, week, failure) == 0)
        return RuleResult::done();
    // Unrecorded, the week would be overwritten by the next import without
    // a word: it goes back to what it held.
    block = before;
    // The restored block is saved again before the failure is answered.
    target->save();
    return RuleResult::failure(1, failure + " The statistics of " + target->name() + " were not changed.");
}

RuleResult StatsEntry::franchiseBonus(const std::string& franchise, int week, int& out) const
{
    const RuleResult weekCheck = checkSeasonWeek(m_pro, week);
    if (!weekCheck.ok())
        return weekCheck;
    // The first team whose text value 2003 matches the franchise string is used.
    const Team* team = m_teamQuery.findFirstByText(2003, franchise);
    if (!team)
        return RuleResult::failure(5, "CRITICAL - Team not found [refreshBonusValue]");
    // Reading applies no range; kFranchiseBonusRange is enforced only when setting.
    out = team->value(kFranchiseBonusCode, week);
    return RuleResult::done();
}

RuleResult StatsEntry::setFranchiseBonus(const std::string& franchise, int week, const std::string& text)
{
    const RuleResult weekCheck = checkSeasonWeek(m_pro, week);
    if (!weekCheck.ok())
        return weekCheck;
    Team* team = m_teamQuery.findFirstByText(2003, franchise);
    if (!team)
        return RuleResult::failure(5, "CRITICAL - No current team [saveBonusValue]");
    int points = 0;
    const RuleResult parsed = parseEntry(text, points);
    if (!parsed.ok())
        return RuleResult::notice(1, parsed.message + " Bonus points are a whole number.");
    const Range range = kFranchiseBonusRange;
    if (points < range.low || points > range.high)
        return RuleResult::notice(2, "Bonus points take " + rangeText(range) + "; " + std::to_string(points) +
                                         " is outside that.");

    // The previous value is kept so that a failed save can put it back in memory; e.g. a bonus of
    // 12 changed to -5 returns to 12 if the franchise file cannot be written.
    const int before = team->value(kFranchiseBonusCode, week);
    team->setWeekNumber(kFranchiseBonusCode, points, week);
    if (team->save() == 0)
        return RuleResult::done();
    team->setWeekNumber(kFranchiseBonusCode, before, week);
    return RuleResult::failure(1, "The bonus points of " + team->name() +
                                      " could not be written to the franchise file; nothing was changed.");
}
