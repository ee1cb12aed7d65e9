#pragma once

// The scoring system wizard without its window: the 21 steps with their
// titles, pages and setting codes, the way through them (Next, Back, the jump
// to one area and back), what each page shows of the ScoringSystem record
// area and how it goes back in, and the range buttons of the TD and yards
// pages with every message they answer. The dialog builds its pages from
// step(), binds its controls to tablePage() and fixedText(), calls the
// operations on each gesture, shows the message a refusal answers and then
// refreshes itself from the wizard. The command line opens one step with
// showStep() and runs the same operations.
//
// Pages write their entries into the record area when they are left; the
// range buttons change the table at once. Only finish() writes the scoring
// file; cancel() reads it back, dropping every change.

#include "rules/RuleResult.h"

#include <span>
#include <string>
#include <vector>

class ScoringSystem;

class ScoringWizard {
public:
    static constexpr int kStepCount = 21;
    static constexpr int kIntroStep = 0;
    static constexpr int kLastAreaStep = 18;
    static constexpr int kConclusionStep = 19;
    static constexpr int kAreaStep = 20;
    // The areas page offers steps 1 to 18 as items 0 to 17.
    static constexpr int kAreaCount = 18;
    static constexpr int kHistoryDepth = 30;

    enum class PageKind {
        Intro,
        Pass,
        TD,
        Yards,
        Rush,
        Receive,
        Kick,
        Defense,
        SpecialTeam,
        Conclusion,
        Area
    };
    // The choices of a TD or yards page, numbered as the mode codes store
    // them. Yards pages have no Fixed choice.
    enum class TableMode { None = 0, Fixed = 1, EveryN = 2, Ranges = 3 };

    // The texts a TD or yards page takes for its step.
    struct TableTexts {
        const char* noAward;       // the "does not award" choice
        const char* perLabel;      // after the fixed points (TD) or after N (yards)
        const char* distanceLabel; // after N on a TD page; nullptr on a yards page
        const char* rangeLabel;    // starts each listed run
        const char* worthLabel;    // between the run's end and its points
    };

    // One edit of a fixed page: the text before it ("Score", "Subtract" or
    // empty), the edit's name, the text after it, the setting it shows, and
    // whether the setting holds the entry negated.
    struct FixedLine {
        const char* lead;
        const char* edit;
        const char* text;
        int code;
        bool negated;
        int maxDigits;
    };

    struct Step {
        int number;
        const char* title;
        PageKind page;
        const char* pageName;             // the dialog's page control
        int modeCode;                     // TD and yards pages; 0 otherwise
        int tableCode;                    // TD and yards pages; 0 otherwise
        TableTexts texts;                 // TD and yards pages; nullptrs otherwise
        std::span<const FixedLine> lines; // fixed pages; empty otherwise
    };

    // What a TD or yards page shows, as its controls hold it.
    struct TablePage {
        TableMode mode = TableMode::None;
        std::string fixedPoints;          // editTDOnePts
        std::string everyPoints;          // editTDOneDist1 / editYardOneDist1
        std::string everyCount;           // editTDOneDist2 / editYardOneDist2
        std::string rangeFrom;            // editTDRange1 / editYardRange1
        std::string rangeTo;              // editTDRange2 / editYardRange2
        std::string rangePoints;          // editTDRange3 / editYardRange3
        std::vector<std::string> listing; // listTDRange / listYardRange
    };

    // Messages of the range buttons and the pages.
    static constexpr const char* kRangeRequired = "A from, to, and point value is required.";
    static constexpr const char* kFromBelowTo = "The FROM distance must be less than the TO distance.";
    static constexpr const char* kToTooFar = " the TO distance cannot exceed %d yards.";
    static constexpr const char* kFromAboveZero = "The FROM distance must be greater than zero.";
    static constexpr const char* kParseFailed = "CRITICAL - Failed to parse range string.";
    static constexpr const char* kNoTdArray = "CRITICAL - No TD array is available.";
    static constexpr const char* kNoYardsArray = "CRITICAL - No yards array is available.";
    static constexpr const char* kCountAboveZero =
        "The number after \"points for every\" must be greater than zero.";
    static constexpr const char* kPointsOutOfRange = "The point value must be from -32768 to 32767.";
    static constexpr const char* kNoFixedChoice = "A yards page has no fixed points choice.";

    static std::span<const Step> steps();
    // Step `number` (0-20); the introduction for any other number.
    static const Step& step(int number);
    // The areas page's items: the titles of steps 1 to 18.
    static std::vector<std::string> areaTitles();
    // The step whose table or mode `code` is; -1 when none.
    static int stepOfTable(int code);

    explicit ScoringWizard(ScoringSystem& scoring);
    ScoringWizard(const ScoringWizard&) = delete;
    ScoringWizard& operator=(const ScoringWizard&) = delete;

    int currentStep() const { return m_step; }
    const Step& current() const { return step(m_step); }
    const std::vector<int>& history() const { return m_history; }

    bool nextVisible() const { return m_nextVisible; }
    bool nextEnabled() const { return m_nextEnabled; }
    bool backEnabled() const { return m_backEnabled; }
    // Finished can be pressed on every page.
    bool finishEnabled() const { return true; }
    // Set when Next reached the conclusion: the dialog focuses Finished.
    bool focusFinish() const { return m_focusFinish; }

    // checkSelectArea and radioGroupArea of the introduction and areas pages.
    bool selectArea() const { return m_selectArea; }
    void setSelectArea(bool on) { m_selectArea = on; }
    int selectedArea() const { return m_selectedArea; }
    // Items outside 0-17 are ignored.
    void setSelectedArea(int item);

    // Next and Back as the buttons do them. A page whose entries cannot be
    // kept (an every-N choice of N = 0) answers its message and the wizard
    // stays where it was; a press of a hidden or disabled button is ignored
    // (code 1, no message, nothing to show).
    RuleResult next();
    RuleResult back();
    // Keeps the page's entries and writes the scoring file.
    RuleResult finish();
    // Reads the scoring file back over the record area.
    RuleResult cancel();

    // Opens `number` directly, without keeping the page being left and
    // without history: how the command line edits one area.
    RuleResult showStep(int number);

    // TD and yards pages.
    const TablePage& tablePage() const { return m_table; }
    // A Fixed choice on a yards page is refused.
    RuleResult chooseMode(TableMode mode);
    void setFixedPoints(const std::string& text) { m_table.fixedPoints = text; }
    void setEvery(const std::string& points, const std::string& count);
    void setRangeEdits(const std::string& from, const std::string& to, const std::string& points);
    // The range buttons. addRange takes the three range edits.
    RuleResult addRange();
    // Reads a listed run's from, to and points into the range edits.
    RuleResult editRange(const std::string& line);
    RuleResult deleteRange(const std::string& line);
    RuleResult deleteAll();
    // The entry count of the page's table (101 or 750); 0 on other pages.
    int tableSize() const;

    // Fixed pages: the text of the edit showing `code`, and its change.
    // Text other than digits, or longer than the line's digits, is refused
    // (the edits' masks let nothing else through) and changes nothing.
    std::string fixedText(int code) const;
    bool setFixedText(int code, const std::string& text);

    // The run listing of `step`'s table, entries 1 to the last, as its page
    // shows it; a yards page lists its last run as "Anything above".
    static std::vector<std::string> listing(const Step& step, std::span<const int> entries);

private:
    RuleResult loadPage();
    RuleResult savePage();
    RuleResult loadTablePage();
    RuleResult saveTablePage();
    RuleResult readTable(std::vector<int>& entries) const;
    RuleResult writeTable(const std::vector<int>& entries, TableMode mode);
    const char* noArrayMessage() const;
    void push(int stepNumber);

    ScoringSystem& m_scoring;
    int m_step = kIntroStep;
    std::vector<int> m_history;
    bool m_nextVisible = true;
    bool m_nextEnabled = true;
    bool m_backEnabled = false;
    bool m_focusFinish = false;
    bool m_selectArea = false;
    int m_selectedArea = 0;
    TablePage m_table;
    std::vector<std::pair<int, std::string>> m_fixed;
};
