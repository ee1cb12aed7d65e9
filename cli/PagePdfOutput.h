#pragma once

// A report page as a PDF beside it, for `report ... --pdf`.

#include <string>

// Writes the page at `pagePath` (as the system names it, relative to the
// league folder) to "NAME.pdf" beside it and prints the PDF's path the same
// way. Answers 0, or the status of the refusal it printed (the PDF could not
// be written, or this build has no PDF output).
int printPagePdf(const std::string& pagePath);
