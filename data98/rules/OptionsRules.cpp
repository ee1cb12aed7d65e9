#include "rules/OptionsRules.h"

#include "league/Preferences.h"

#include <algorithm>
#include <vector>

namespace {

int nearestItem(int value, int most)
{
    return std::clamp(value, 0, most);
}

// Everything store() may change, so that a refused save can put it back.
struct Stored {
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
    c.topPlayerCount = std::find(kTopPlayerItems.begin(), kTopPlayerItems.end(), top) != kTopPlayerItems.end()
                           ? top
                           : kTopPlayerFallback;

    c.byeIsVictory = prefs.value(Preferences::kByeIsVictory) != 0;
    c.manyGamesPerWeek = prefs.value(Preferences::kManyGamesPerWeek) != 0;
    c.playoffWeeks = nearestItem(prefs.value(Preferences::kPlayoffWeeks), kMostPlayoffWeeks);

    c.multiDraft = prefs.value(Preferences::kMultiDraft) != 0;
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
    for (std::size_t i = 0; i < c.mostPerPosition.size(); ++i)
        prefs.setNumber(Preferences::kMostQB + int(i),
                        c.restrictDraft ? c.mostPerPosition[i] : kUnrestricted);

    if (prefs.save() == 0)
        return RuleResult::done();
    const std::string reason = prefs.failureReason().empty() ? "the file is not open" : prefs.failureReason();
    before.restore(prefs);
    return RuleResult::failure(1, std::string("The preferences could not be written to ") +
                                      Preferences::kFileName + ": " + reason + "; nothing was changed.");
}

int OptionsRules::firstPage(int remembered)
{
    return remembered >= 0 && remembered < kPageCount ? remembered : kReportsPage;
}
