#pragma once

// Turns one report definition into one HTML page on disk. A generator is
// built for one request: begin (opens the file and starts the document),
// one generate (a page, or every member of a report pack), finish (ends the
// document and closes the file; the destructor does it too).
//
// It also offers the page frame that every report fills: the title block,
// the column header rows, the row writers of the definition-driven reports
// and the totals row. The built-in reports are free functions over the
// generator (BuiltinReports.h).

#include "league/EntityLists.h"
#include "reports/Export.h"
#include "reports/ExportHTML.h"
#include "records/MyMemory.h"

#include <array>
#include <optional>
#include <string>

#include "league/PlayerFile.h"

class Singleton;
class Report;
class Player;
class Team;

// A data text made safe to write into a page: & < > " become entities.
std::string htmlEscape(const std::string& text);

// A path as the system names it (UTF-8), as a page links to it. Pages are in
// the code page, and a browser reading one turns the link back into Unicode
// and asks for the file by its UTF-8 name; so the link holds the code page's
// own form of each character, and only what the code page lacks is written
// as %XX of its UTF-8 bytes.
std::string pageLink(const std::string& path);

class ReportGenerator {
public:
    static constexpr MemKind kMemKind = MemKind::ReportGenerator;
    static constexpr int kColumnCount = 64;
    static constexpr int kPacksSeenCount = 32;
    static constexpr int kPackMemberCount = 500;

    // Results besides 0 and 1.
    static constexpr int kPackRepeated = 7;

    explicit ReportGenerator(Singleton& registry);
    ~ReportGenerator();
    ReportGenerator(const ReportGenerator&) = delete;
    ReportGenerator& operator=(const ReportGenerator&) = delete;

    // Starts the page for `path`, relative to the working folder, making
    // missing folders, and writes the document start. The page is written
    // under a hidden name beside it (".NAME.part") and takes its own name
    // only once it is whole. 0 or 1 (failure() says why).
    int begin(const std::string& title, const std::string& path);
    // Ends the document and puts the page in place. 1 when any of it could
    // not be written: then no page is left behind under the name, and
    // failure() says why.
    int finish();
    // Why the last begin or finish failed, in words fit for a message.
    const std::string& failure() const { return m_failure; }
    bool isOpen() const { return m_writer != nullptr; }

    // Stores the range (week indices) and rereads border and colours.
    void setWeeks(int first, int last);

    // 0 success; 1 nothing to report / cannot run; 7 a pack met again.
    int generate(Report* definition, int first, int last);
    int generateHeaderPreview(Report* definition);
    int generatePlayerOverview(Report* definition, Player* player);
    int generateFranchiseOverview(Report* definition, Team* franchise);
    int generateNflTeamOverview(Report* definition, int nflTeam);
    // The site map of every report page under `root` (the working folder
    // unless told), linked relative to it.
    int generateSiteMap(const std::string& extension, const std::string& root = ".");

    // ---- The page frame, for the built-in and definition-driven reports.

    // Centred heading with the definition's header, then the range line.
    void titleBlock();
    // The section row and the caption row of the definition.
    void columnHeaderRows();
    // The closing row of column totals (nothing when no column has one).
    void totalsRow();
    // One definition-driven row for a record and week; 0, or 1 when a
    // column's item has no kind.
    int playerRow(const Player& player, int week);
    int franchiseRow(const Team& franchise, int week);
    // The rows of a definition-driven report; 0, or 1 when there is none.
    int selectRows();
    // Adds to a column total (-32767 takes the value).
    void addToTotal(int column, int value);
    void resetTotals();
    // Every cell of a one-week range reads that week, any other range the
    // whole season (256).
    int cellWeek() const;
    // "Week 3", "Season Totals" or "Weeks 2 to 5".
    std::string rangeText() const;

    Export& out() { return *m_writer; }
    Singleton& registry() const { return m_registry; }
    Report* definition() const { return m_definition; }
    void setDefinition(Report* definition) { m_definition = definition; }
    int first() const { return m_first; }
    int last() const { return m_last; }
    int border() const { return m_border; }
    const char* headerColour() const { return m_headerColour.c_str(); }
    const char* bodyColour() const { return m_bodyColour.c_str(); }
    const char* totalsColour() const { return m_totalsColour.c_str(); }
    int columnTotal(int column) const { return m_totals[column]; }
    const TeamList* franchiseRows() const { return m_franchiseRows.get(); }
    const PlyrList* playerRows() const { return m_playerRows.get(); }

    // "#RRGGBB" of a colour preference value (red in the lowest byte).
    static std::string colourText(int value);

private:
    void readPreferences();
    int generatePack(Report* pack);
    int generateDefinitionDriven();
    bool enterPack(int id);
    template <class Cells>
    int writeRow(const Cells& cells, int week);

    Singleton& m_registry;
    // Statistics and scoring stand still while a page is written.
    std::optional<PlayerFile::PointsMemo> m_pointsMemo;
    int m_fd = -1;
    std::string m_path;
    std::string m_partPath;
    std::string m_failure;
    Tracked<ExportHTML> m_writer;
    Report* m_definition = nullptr;
    int m_first = 0;
    int m_last = 0;
    int m_border = 0;
    std::string m_headerColour;
    std::string m_bodyColour;
    std::string m_totalsColour;
    std::array<int, kColumnCount> m_totals{};
    std::array<unsigned char, kColumnCount> m_kinds{};
    Tracked<TeamList> m_franchiseRows;
    Tracked<PlyrList> m_playerRows;
    std::array<int, kPacksSeenCount> m_packsSeen{};
};
