// The site map: every report page found in the folders of the working
// folder, grouped by week, by "all weeks" and the rest.

#include "reports/ReportGenerator.h"

#include "league/Pro.h"
#include "records/CodePage.h"
#include "records/Singleton.h"

#include <algorithm>
#include <cctype>
#include <dirent.h>
#include <sys/stat.h>
#include <vector>

namespace {

// Group numbers: 1 to 19 are weeks, 256 the season totals and 32767 everything else; the map shows
// them in the order of generateSiteMap's list, not by value.
constexpr int kAllWeeksGroup = 256;
constexpr int kOtherGroup = 32767;
constexpr int kLastWeekGroup = 19;

struct SiteMapEntry {
    std::string link;
    std::string title;
    int group = kOtherGroup;
};

// Lower-cases byte by byte; the cast keeps bytes above 127 from reaching tolower as negative
// values.
std::string lowerCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Upper-cases a letter that starts the text or a word (after a blank, ':',
// '[' or '/') or that closes a bracket.
std::string capitalise(std::string text)
{
    // Only ASCII a to z change: for example "season totals: [qb] scores" becomes "Season Totals:
    // [QB] Scores", as q follows '[' and b precedes ']'.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c < 'a' || c > 'z')
            continue;
        const bool starts = i == 0 || text[i - 1] == ' ' || text[i - 1] == ':' || text[i - 1] == '[' ||
                            text[i - 1] == '/';
        const bool closes = i + 1 < text.size() && text[i + 1] == ']';
        if (starts || closes)
            text[i] = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// The group and title of a page's file name; false when the page is dropped.
bool classify(const std::string& fileName, const std::string& extension, SiteMapEntry& entry)
{
    // For example "passing  leaders - week 3.htm" gets its colon back as "passing: leaders - week
    // 3.htm", lands in group 3 and is titled "Passing: Leaders".
    std::string name = lowerCase(fileName);
    // The file naming turned each ':' into a blank; the first pair of blanks
    // gets its colon back.
    if (const std::size_t pair = name.find("  "); pair != std::string::npos)
        name.replace(pair, 2, ": ");
    static const std::string kWeek = " - week ";
    static const std::string kAllWeeks = " - all weeks";
    if (const std::size_t at = name.find(kWeek); at != std::string::npos) {
        // When no digit follows, find_first_of gives npos, the loop does not run and week stays 0.
        // The 100000 cap stops a long run of digits from overflowing, and such a week is dropped
        // below.
        std::size_t digits = name.find_first_of("0123456789", at + kWeek.size());
        long week = 0;
        for (; digits < name.size() && std::isdigit(static_cast<unsigned char>(name[digits])) && week < 100000;
             ++digits)
            week = week * 10 + (name[digits] - '0');
        if (week <= 0 || week > kLastWeekGroup)
            return false;
        entry.group = static_cast<int>(week);
        name.resize(at);
    } else if (const std::size_t all = name.find(kAllWeeks); all != std::string::npos) {
        entry.group = kAllWeeksGroup;
        name.resize(all);
    } else {
        // A page without a week mark loses everything from the first occurrence of the extension
        // on.
        entry.group = kOtherGroup;
        if (const std::size_t ext = name.find(lowerCase(extension)); ext != std::string::npos)
            name.resize(ext);
    }
    entry.title = capitalise(name);
    return true;
}

// lstat reports a link to a folder as a link, so scan does not descend through links, while the
// top level of generateSiteMap follows them.
bool isFolder(const std::string& path, bool followLinks)
{
    struct stat info {};
    const int rc = followLinks ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info);
    return rc == 0 && S_ISDIR(info.st_mode);
}

// An unreadable folder gives no names; sorting fixes the order of the walk.
std::vector<std::string> folderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* item = ::readdir(dir)) {
            const std::string name = item->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Scans a folder (relative to the working folder) and, through real
// sub-folders only, everything below it.
void scan(const std::string& folder, const std::string& extension, std::vector<SiteMapEntry>& entries)
{
    // A file counts as a page when its lower-cased name holds the extension anywhere, not only at
    // its end.
    const std::string wanted = lowerCase(extension);
    for (const std::string& name : folderEntries(folder)) {
        const std::string path = folder + "/" + name;
        if (isFolder(path, false)) {
            scan(path, extension, entries);
            continue;
        }
        if (lowerCase(name).find(wanted) == std::string::npos)
            continue;
        SiteMapEntry entry;
        if (!classify(name, extension, entry))
            continue;
        // Still carries the root prefix here; generateSiteMap strips it.
        entry.link = path;
        entries.push_back(std::move(entry));
    }
}

} // namespace

int ReportGenerator::generateSiteMap(const std::string& extension, const std::string& root)
{
    // Returns 1 when no writer is open, else 0, also when no page was found.
    if (!isOpen())
        return 1;
    std::vector<SiteMapEntry> entries;
    // With the root "." paths carry no "./", so there is no prefix to strip.
    const std::string prefix = root == "." ? std::string() : root + "/";
    for (const std::string& name : folderEntries(root)) {
        // A top-level "support" folder, in any letter case, is left out, and top-level links to
        // folders are followed.
        if (lowerCase(name) == "support" || !isFolder(prefix + name, true))
            continue;
        scan(prefix + name, extension, entries);
    }
    // The map lies in the root, beside the pages' folders.
    for (SiteMapEntry& entry : entries)
        entry.link.erase(0, prefix.size());
    // Sorting by link orders each group's list by folder and file name.
    std::sort(entries.begin(), entries.end(),
              [](const SiteMapEntry& a, const SiteMapEntry& b) { return a.link < b.link; });

    Export& out = *m_writer;
    out.heading(2, Export::kAlignCenter, "Report Site Map");
    out.paragraph();
    out.writeStyled("This is a listing of all reports you have generated this season.  Note that a report link will "
                    "take you to a previously generated report.  To regenerate a report you should select it from "
                    "the tree on the left then hit the Enter key.",
                    true, false, false, false);
    out.paragraph();
    out.beginCenter();
    // With no pages the centred block is closed early and no table is written.
    if (entries.empty()) {
        out.writeStyled("No reports have been generated!", true, true, true, false);
        out.endCenter();
        return 0;
    }

    // Other pages first, then season totals, then weeks 1 up to the season's week count; a page of
    // a week above that count has no group here and is not listed.
    std::vector<int> groups = {kOtherGroup, kAllWeeksGroup};
    for (int week = 1; week <= m_registry.pro().weeks(); ++week)
        groups.push_back(week);

    out.beginTable(0);
    int cellsInRow = 0;
    for (const int group : groups) {
        // A group with no pages takes no cell, so it does not count toward the row.
        const bool any = std::any_of(entries.begin(), entries.end(),
                                     [group](const SiteMapEntry& e) { return e.group == group; });
        if (!any)
            continue;
        if (cellsInRow == 0)
            out.beginRow();
        out.beginDataCell();
        const std::string title = group == kOtherGroup      ? std::string("Miscelaneous Reports")
                                  : group == kAllWeeksGroup ? std::string("Season Totals")
                                                            : "Week " + std::to_string(group);
        out.writeStyled(title.c_str(), true, true, false, false);
        out.beginBulletList(Export::kListBulleted, Export::kBulletDisc);
        for (const SiteMapEntry& entry : entries) {
            if (entry.group != group)
                continue;
            out.listItem(Export::kListBulleted, "");
            // The folders hold UTF-8 names; the page is in the code page.
            out.beginLink(htmlEscape(pageLink(entry.link)).c_str());
            out.writeLine(htmlEscape(codepage::fromUtf8(entry.title)).c_str());
            out.endLink();
        }
        out.endList(Export::kListBulleted);
        out.endDataCell();
        // Three cells per row: with four non-empty groups the first row holds three and the second
        // one, which is closed after the loop.
        if (++cellsInRow == 3) {
            out.endRow();
            cellsInRow = 0;
        }
    }
    if (cellsInRow != 0)
        out.endRow();
    out.endTable();
    out.endCenter();
    return 0;
}
