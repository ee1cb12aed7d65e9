#pragma once

// Generating one report page in a test and reading it back.

#include "TestSupport.h"

#include "league/Preferences.h"
#include "reports/Report.h"
#include "reports/ReportGenerator.h"
#include "reports/ReportQuery.h"
#include "records/Singleton.h"

#include <string>

namespace reports {

inline const char kPagePath[] = "page.htm";

// The cached definition with this name; null when there is none.
inline Report* definitionNamed(const std::string& name)
{
    return Singleton::instance().reportQuery().findFirstByText(Report::kNameField, name);
}

// The page of `generate` for the named definition and range, or of `run`
// when given (for writing a piece of a page through the frame). The
// generator's result comes back in `result`.
template <class Run>
std::string pageOf(Report* definition, int first, int last, int& result, Run run)
{
    ReportGenerator generator(Singleton::instance());
    if (generator.begin(definition ? definition->name() : std::string("page"), kPagePath) != 0) {
        result = -1;
        return {};
    }
    generator.setDefinition(definition);
    generator.setWeeks(first, last);
    result = run(generator);
    generator.finish();
    return readFileText(kPagePath);
}

inline std::string generatedPage(const std::string& name, int first, int last, int& result)
{
    Report* definition = definitionNamed(name);
    return pageOf(definition, first, last, result,
                  [&](ReportGenerator& g) { return g.generate(definition, first, last); });
}

inline std::string generatedPage(const std::string& name, int first, int last)
{
    int result = 0;
    return generatedPage(name, first, last, result);
}

// The text between the document start and end: what a report wrote.
inline std::string bodyOf(const std::string& page)
{
    const std::size_t start = page.find("<BODY");
    const std::size_t open = start == std::string::npos ? 0 : page.find('\n', start) + 1;
    const std::size_t end = page.rfind("</BODY>");
    return page.substr(open, end == std::string::npos ? std::string::npos : end - open);
}

inline std::string generatedBody(const std::string& name, int first, int last, int& result)
{
    return bodyOf(generatedPage(name, first, last, result));
}

// --- The look of a page -------------------------------------------------------

// Tables with a border and coloured rows: header rows red and body rows
// green unless the test picks another body colour (colours are stored blue,
// green, red), so a row in the wrong colour shows.
inline void useReportLook(int bodyColour = 0x00FF00)
{
    Preferences& prefs = Singleton::instance().preferences();
    prefs.setNumber(Preferences::kBorderWidth, 1);
    prefs.setNumber(Preferences::kReportColours, 1);
    prefs.setNumber(Preferences::kHeaderColour, 0x0000FF);
    prefs.setNumber(Preferences::kBodyColour, bodyColour);
}

// How rows start under the default look.
inline const std::string kHeaderRow = "<TR BGCOLOR=\"#FF0000\">";
inline const std::string kBodyRow = "<TR BGCOLOR=\"#00FF00\">";

// A table cell as the generator writes it; `spans` holds its COLSPAN and
// ROWSPAN attributes, each with a leading space.
inline std::string td(const std::string& text, const std::string& spans = "")
{
    return "<TD" + spans + " VALIGN=\"top\">" + text + "</TD>";
}

inline std::string th(const std::string& text, const std::string& spans = "")
{
    return "<TH" + spans + " VALIGN=\"top\">" + text + "</TH>";
}

} // namespace reports
