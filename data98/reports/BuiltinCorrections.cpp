// The season's statistics corrections: for a week, what its latest
// correction changed; and the whole log, oldest first, with the old and new
// value of every change.

#include "reports/BuiltinReports.h"

#include "league/Pro.h"
#include "records/CodePage.h"
#include "records/Singleton.h"
#include "reports/Export.h"
#include "reports/ReportGenerator.h"
#include "rules/Corrections.h"

#include <string>
#include <vector>

namespace {

// A log text (UTF-8) for the page.
std::string pageText(const std::string& utf8)
{
    // Log texts are converted from UTF-8 to the page's code page before HTML escaping.
    return htmlEscape(codepage::fromUtf8(utf8));
}

// withDate adds the Date and Week columns for the season's log; the one-week table drops them,
// since its lines share one date and the week is in the heading.
void changesTable(ReportGenerator& generator, const std::vector<corrections::LogLine>& lines, bool withDate)
{
    Export& out = generator.out();
    out.beginTable(generator.border());
    out.beginRow(generator.headerColour());
    if (withDate) {
        out.headerCell("Date");
        out.headerCell("Week");
    }
    for (const char* title : {"What", "Who", "Change"})
        out.headerCell(title);
    out.endRow();
    for (const corrections::LogLine& line : lines) {
        out.beginRow(generator.bodyColour());
        if (withDate) {
            out.dataCell(pageText(line.stamp).c_str());
            out.dataCell(line.entry.week);
        }
        out.dataCell(pageText(line.entry.kind).c_str());
        out.dataCell(pageText(line.entry.who).c_str());
        out.dataCell(pageText(line.entry.change).c_str());
        out.endRow();
    }
    out.endTable();
}

} // namespace

namespace builtin {

// Returns 1, writing nothing, only when the log was read and is empty; a read failure still gives
// a page that shows the reason. Generator weeks are shown and matched as first() + 1, so first() 0
// means week 1.
int statCorrections(ReportGenerator& generator)
{
    std::vector<corrections::LogLine> log;
    std::string failure;
    const bool read = corrections::readLog(generator.registry().pro().year(), log, failure) == 0;
    if (read && log.empty())
        return 1;
    Export& out = generator.out();
    out.beginCenter();
    const bool oneWeek = generator.first() == generator.last();
    const int week = generator.first() + 1;
    out.heading(2, Export::kAlignCenter,
                oneWeek ? ("Stat Corrections: Week " + std::to_string(week)).c_str() : "Stat Corrections");
    if (!read) {
        out.writeStyled(htmlEscape(codepage::fromUtf8(failure)).c_str(), true, false, false, true);
        out.endCenter();
        return 0;
    }
    if (oneWeek) {
        // The week's latest correction: its lines share the date of the
        // merge that made them.
        std::string latest;
        // The log runs oldest first, so the last stamp seen for the week is its newest; for
        // example, lines of week 3 stamped A, A, B give latest B and a table of the B lines alone.
        for (const corrections::LogLine& line : log)
            if (line.entry.week == week)
                latest = line.stamp;
        std::vector<corrections::LogLine> changes;
        for (const corrections::LogLine& line : log)
            if (line.entry.week == week && line.stamp == latest)
                changes.push_back(line);
        // With no line for the week nothing is collected, and the page says so.
        if (changes.empty()) {
            out.writeStyled(("The figures of week " + std::to_string(week) + " have not been corrected.").c_str(),
                            true, false, false, true);
        } else {
            out.writeStyled(("Corrected " + pageText(latest)).c_str(), true, true, false, false);
            changesTable(generator, changes, false);
        }
        out.paragraph();
        out.heading(3, Export::kAlignCenter, "The Season's Corrections");
    }
    // The whole log follows in both views, with dates and weeks.
    changesTable(generator, log, true);
    out.endCenter();
    return 0;
}

} // namespace builtin
