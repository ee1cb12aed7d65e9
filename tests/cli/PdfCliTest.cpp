// Report pages as PDF from the command line, on the sample league: the PDF
// beside the page, its path printed after the page's, and a build without
// the desktop parts saying why it has none.

#include "CliHarness.h"

namespace {

#ifdef GRIDMARK_PDF
int pdfPages(const std::string& pdf)
{
    int pages = 0;
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        if (pdf.compare(at + 11, 1, "s") != 0)
            ++pages;
    return pages;
}
#endif

TEST_F(CliTest, AReportPageAsPdfBesideIt)
{
    ASSERT_EQ(runCli({"sample", "league"}).status, 0);
    const CliRun report =
        runCli({"--home", "league", "report", "Miscelaneous", "Fantasy Rosters", "--all", "--pdf"});
#ifdef GRIDMARK_PDF
    ASSERT_EQ(report.status, 0) << report.err;
    EXPECT_EQ(report.out, "Miscelaneous/Fantasy Rosters - All Weeks.HTM\n"
                          "Miscelaneous/Fantasy Rosters - All Weeks.pdf\n");
    const std::string pdf = readFileText("league/Miscelaneous/Fantasy Rosters - All Weeks.pdf");
    EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
    // Twelve franchises' rosters take more than a sheet.
    EXPECT_GT(pdfPages(pdf), 1);
#else
    EXPECT_EQ(report.status, 1);
    EXPECT_NE(report.err.find("without the desktop program's parts"), std::string::npos) << report.err;
#endif
}

} // namespace
