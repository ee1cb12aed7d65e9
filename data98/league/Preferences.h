#pragma once

// The program's preferences, one 848-byte record in "Prefs.db" (one file for
// all seasons): the season last opened, the selected and report weeks, the
// main window's placement, how reports look and what they include, how the
// schedule is generated and scored, and the drafting limits.

#include "records/DBFile.h"
#include "records/MyMemory.h"

#include <cstdint>
#include <string>

struct PrefStruct {
    static constexpr MemKind kMemKind = MemKind::PrefStruct;
    static constexpr int kSize = 848;
    static constexpr int kBackgroundOffset = 40;
    static constexpr int kBackgroundSize = 512;
    static_assert(kBackgroundOffset + kBackgroundSize == 552);
    std::uint8_t bytes[kSize];
};
static_assert(sizeof(PrefStruct) == PrefStruct::kSize);

class Preferences {
public:
    static constexpr MemKind kMemKind = MemKind::Preferences;
    static constexpr const char* kFileName = "Prefs.db";
    static constexpr int kFileYear = 1999;

    enum Code : int {
        kSeasonYear = 8000,
        kSelectedWeek = 8001,
        kReportWeek = 8002, // week index, or 256 for all weeks
        kMaximized = 8003,
        kTop = 8004,
        kLeft = 8005,
        kHeight = 8006,
        kWidth = 8007,
        kSelectPanelWidth = 8008,
        kBorderWidth = 8009,
        kBackgroundImage = 8010, // text
        kOnlyPlayersWithPoints = 8011,
        kTopPlayerCount = 8012,
        kExportFlag = 8013,
        kReportColours = 8014,
        kHeaderColour = 8015,
        kBodyColour = 8016,
        kTotalsColour = 8017,
        kByeIsVictory = 8018,
        kManyGamesPerWeek = 8019,
        kPlayoffWeeks = 8020,
        kMultiDraft = 8021,
        kMostQB = 8022, // to kMostSPE = 8028; 99 means unrestricted
        kMostSPE = 8028,
    };

    static constexpr int kFirstCode = 8000;
    static constexpr int kLastCode = 8028;
    static bool isCode(int code) { return code >= kFirstCode && code <= kLastCode; }

    Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // Opens Prefs.db in the current folder, creating it with the defaults
    // when it is missing or of another layout (the old file is kept as .bak).
    void load();
    void resetToDefaults();
    int save();
    // Why the last save failed.
    const std::string& failureReason() const { return m_file.failureReason(); }
    // The last save's failure told to the user.
    std::string saveFailureMessage() const;

    // 8000-8028 but 8010; byte fields widen with their sign; unknown codes 0.
    int value(int code) const;
    // Stores in memory (byte fields truncated); unknown codes -32767.
    int setNumber(int code, int value);
    std::string text(int code) const;
    int setText(int code, const std::string& text);

private:
    Tracked<PrefStruct> m_record;
    DBFile m_file;
};
