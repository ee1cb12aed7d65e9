/*
 * Turns the stored preferences into the choices the options pages show and writes those choices
 * back, and does the same for a season's standings settings. load clamps or replaces stored values
 * that no item offers. store writes every preference and saves the file, and when the save fails
 * it puts the earlier values back from a Stored snapshot. The second store checks changed
 * standings settings first, then saves the preferences, then the standings, so a refused standings
 * change writes nothing. The item helpers build the lists the boxes offer.
 */
#include "rules/OptionsRules.h"

#include "league/Preferences.h"

#include <algorithm>
#include <vector>

namespace {

// Clamps to the box's range: 7 with most 5 gives 5, and -1 gives 0.
int nearestItem(int value, int most)
{
    return std::clamp(value, 0, most);
}

// Everything store() may change, so that a refused save can put it back.
struct Stored {
    // One entry for each code from kFirstCode to kLastCode, in order; restore finds an entry at
    // code - kFirstCode.
    std::vector<int> numbers;
    std::string background;

    explicit Stored(const Preferences& prefs) : background(prefs.text(Preferences::kBackgroundImage))
    {
        for (int code = Preferences::kFirstCode; code <= Preferences::kLastCode; ++code)
            numbers.push_back(prefs.value(code));
    }

    void restore(Preferences& prefs) const
    {
        for (int code = Preferences::kFirstCode; code <= Preferences::kLastCode; ++code)
            if (code != Preferences::kBackgroundImage)
                prefs.setNumber(code, numbers[std::size_t(code - Preferences::kFirstCode)]);
        prefs.setText(Preferences::kBackgroundImage, background);
    }
};

} // namespace

OptionsChoice OptionsRules::load(const Preferences& prefs)
{
    OptionsChoice c;
    c.borderWidth = nearestItem(prefs.value(Preferences::kBorderWidth), kMostBorder);
    c.backgroundImage = prefs.text(Preferences::kBackgroundImage);
    c.reportColours = prefs.value(Preferences::kReportColours) != 0;
    c.headerColour = prefs.value(Preferences::kHeaderColour);
    c.bodyColour = prefs.value(Preferences::kBodyColour);
    c.totalsColour = prefs.value(Preferences::kTotalsColour);

    c.onlyPlayersWithPoints = prefs.value(Preferences::kOnlyPlayersWithPoints) != 0;
    const int top = prefs.value(Preferences::kTopPlayerCount);
    // A stored count that no item offers falls back to kTopPlayerFallback rather than to the
    // nearest item.
    c.topPlayerCount = std::find(kTopPlayerItems.begin(), kTopPlayerItems.end(), top) != kTopPlayerItems.end()
                           ? top
                           : kTopPlayerFallback;

    c.byeIsVictory = prefs.value(Preferences::kByeIsVictory) != 0;
    c.manyGamesPerWeek = prefs.value(Preferences::kManyGamesPerWeek) != 0;
    c.playoffWeeks = nearestItem(prefs.value(Preferences::kPlayoffWeeks), kMostPlayoffWeeks);

    c.multiDraft = prefs.value(Preferences::kMultiDraft) != 0;
    // Limits are on when the QB limit is not kUnrestricted; the per-position codes are read as
    // kMostQB + i, so they must be consecutive in mostPerPosition order.
    c.restrictDraft = prefs.value(Preferences::kMostQB) != kUnrestricted;
    for (std::size_t i = 0; i < c.mostPerPosition.size(); ++i)
        c.mostPerPosition[i] = c.restrictDraft
                                   ? nearestItem(prefs.value(Preferences::kMostQB + int(i)), kMostPerPosition)
                                   : kSuggestedLimits[i];
    return c;
}

RuleResult OptionsRules::store(Preferences& prefs, const OptionsChoice& c)
{
    // Cut, the path would name another file; better to say so and keep what
    // was typed in the box.
    if (c.backgroundImage.size() > kMostBackgroundBytes)
        return RuleResult::notice(1, "The path of the background image is too long: at most " +
                                         std::to_string(kMostBackgroundBytes) +
                                         " bytes are kept, this one has " +
                                         std::to_string(c.backgroundImage.size()) + ".");

    // Taken after the length check, so a refused path changes nothing and needs no restore.
    const Stored before(prefs);
    prefs.setNumber(Preferences::kBorderWidth, c.borderWidth);
    prefs.setText(Preferences::kBackgroundImage, c.backgroundImage);
    prefs.setNumber(Preferences::kReportColours, c.reportColours ? 1 : 0);
    prefs.setNumber(Preferences::kHeaderColour, c.headerColour);
    prefs.setNumber(Preferences::kBodyColour, c.bodyColour);
    prefs.setNumber(Preferences::kTotalsColour, c.totalsColour);
    prefs.setNumber(Preferences::kOnlyPlayersWithPoints, c.onlyPlayersWithPoints ? 1 : 0);
    prefs.setNumber(Preferences::kTopPlayerCount, c.topPlayerCount);
    prefs.setNumber(Preferences::kByeIsVictory, c.byeIsVictory ? 1 : 0);
    prefs.setNumber(Preferences::kManyGamesPerWeek, c.manyGamesPerWeek ? 1 : 0);
    prefs.setNumber(Preferences::kPlayoffWeeks, c.playoffWeeks);
    prefs.setNumber(Preferences::kMultiDraft, c.multiDraft ? 1 : 0);
    // With restrictions off every position is stored as kUnrestricted, which load reads back as
    // restrictDraft false.
    for (std::size_t i = 0; i < c.mostPerPosition.size(); ++i)
        prefs.setNumber(Preferences::kMostQB + int(i),
                        c.restrictDraft ? c.mostPerPosition[i] : kUnrestricted);

    // save() answers 0 on success; any other value restores the snapshot, so the preferences in
    // memory hold their values from before the call.
    if (prefs.save() == 0)
        return RuleResult::done();
    const std::string reason = prefs.failureReason().empty() ? "the file is not open" : prefs.failureReason();
    before.restore(prefs);
    return RuleResult::failure(1, std::string("The preferences could not be written to ") +
                                      Preferences::kFileName + ": " + reason + "; nothing was changed.");
}

// --- The Standings page -------------------------------------------------------

std::string OptionsRules::stepName(standings::Step step)
{
    switch (step) {
    case standings::Step::HeadToHead: return "Head-to-head (only when every pair met equally often)";
    case standings::Step::PointsFor: return "Points for";
    case standings::Step::Division: return "Division record";
    case standings::Step::PointsAgainst: return "Points against";
    case standings::Step::RecentWeek: return "Most recent week's points";
    case standings::Step::CreatedFirst: return "The franchise created first";
    }
    // Reached only for a value outside the enumerators, and then gives an empty name.
    return {};
}

std::string OptionsRules::lastTieBreakerLine()
{
    return "Then the franchise created first settles any tie that is left.";
}

std::string OptionsRules::noSeasonLine()
{
    return "The standings settings belong to a season: open one to change them.";
}

int OptionsRules::loadStandings(const Preferences& prefs, const StandingsSeason& season,
                                StandingsChoice& choice, std::string& failure)
{
    StandingsSettings settings;
    // With no season (year 0) nothing is loaded and the defaults are used with status 0; a failed
    // load also uses the defaults but answers 1, with failure set by load.
    const int status = season.year == 0 ? 0 : standingssettings::load(season.year, settings, failure);
    if (status != 0)
        settings = StandingsSettings{};
    choice = standingsChoice(settings, season, prefs.value(Preferences::kPlayoffWeeks));
    return status == 0 ? 0 : 1;
}

StandingsChoice OptionsRules::standingsChoice(const StandingsSettings& settings,
                                              const StandingsSeason& season, int emptyWeeks)
{
    StandingsChoice c;
    // Steps of the stored chain come first, ticked, in their order; the default steps missing from
    // it follow unticked, so each default step is listed once.
    for (const standings::Step step : settings.chain)
        c.tieBreakers.push_back({step, true});
    for (const standings::Step step : standings::defaultChain())
        if (std::find(settings.chain.begin(), settings.chain.end(), step) == settings.chain.end())
            c.tieBreakers.push_back({step, false});
    c.morePointsAgainst = settings.morePointsAgainst;
    c.median = settings.median;
    c.playoffs = settings.playoffs;
    const int lastWeek = std::max(2, season.weeks);
    // With no playoffs stored, the first playoff week is proposed from the empty weeks: 14 weeks
    // with 3 empty gives week 12, and with none empty it is the last week.
    if (c.playoffs.teams == 0)
        c.playoffs.firstWeek = emptyWeeks > 0 ? season.weeks - emptyWeeks + 1 : season.weeks;
    // Held to 2..max(2, weeks), so a one-week season still proposes week 2.
    c.playoffs.firstWeek = std::clamp(c.playoffs.firstWeek, 2, lastWeek);
    return c;
}

StandingsSettings OptionsRules::standingsSettings(const StandingsChoice& c)
{
    StandingsSettings s;
    s.chain.clear();
    // Only ticked steps make the chain, in the order shown.
    for (const StandingsChoice::TieBreaker& t : c.tieBreakers)
        if (t.inChain)
            s.chain.push_back(t.step);
    s.morePointsAgainst = c.morePointsAgainst;
    s.median = c.median;
    // Playoffs with 0 teams keep the default settings' playoffs, not the first week the page
    // proposed.
    if (c.playoffs.teams != 0)
        s.playoffs = c.playoffs;
    return s;
}

std::vector<int> OptionsRules::playoffTeamItems(int franchises, int stored)
{
    std::vector<int> items{0};
    // 0 means no playoffs; then 2 up to the smaller of the limit and the franchises, raised to a
    // higher stored count so that count stays selectable. E.g. 6 franchises below the limit with
    // stored 0 give 0, 2, 3, 4, 5, 6.
    for (int teams = 2; teams <= std::max(std::min(kMostPlayoffTeams, franchises), stored); ++teams)
        items.push_back(teams);
    return items;
}

std::vector<int> OptionsRules::playoffByeItems(int teams)
{
    if (teams < 2)
        return {0};
    // Whatever the format check accepts, so that the box and OK cannot disagree.
    std::vector<int> items;
    for (int byes = 0; byes < teams; ++byes) {
        StandingsSettings::Playoffs p;
        p.teams = teams;
        p.byes = byes;
        p.firstWeek = 2;
        // Each byes count is tried with first week 2, and it is kept when playoffProblem finds
        // nothing.
        if (standingssettings::playoffProblem(p, teams, 255).empty())
            items.push_back(byes);
    }
    return items;
}

std::vector<int> OptionsRules::firstPlayoffWeekItems(int seasonWeeks)
{
    std::vector<int> items;
    // Week 1 is never offered; a season of fewer than two weeks gives an empty list.
    for (int week = 2; week <= seasonWeeks; ++week)
        items.push_back(week);
    return items;
}

RuleResult OptionsRules::store(Preferences& prefs, const OptionsChoice& choice, const StandingsSeason& season,
                               const StandingsChoice& shown, const StandingsChoice& standings)
{
    // Standings count as changed only with a season open and a choice that differs from the one
    // shown.
    const bool changed = season.year != 0 && standings != shown;
    const StandingsSettings settings = standingsSettings(standings);
    if (changed)
        if (const std::string refused = standingssettings::refusal(settings, season.franchises, season.weeks);
            !refused.empty())
            return RuleResult::notice(1, refused);
    // Preferences are written only after the standings passed their check; if that write fails or
    // the standings did not change, its result is returned as it is.
    RuleResult stored = store(prefs, choice);
    if (!stored.ok() || !changed)
        return stored;
    std::string failure;
    // A failed standings save leaves the preferences saved, and the message says so.
    if (standingssettings::save(season.year, settings, failure) != 0)
        return RuleResult::failure(1, failure + " The other preferences were saved.");
    return RuleResult::done();
}

int OptionsRules::firstPage(int remembered)
{
    // A remembered page outside 0..kPageCount-1, such as -1, opens the reports page.
    return remembered >= 0 && remembered < kPageCount ? remembered : kReportsPage;
}
