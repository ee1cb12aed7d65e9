// The README's examples on the sample league, run exactly as a new user
// would type them: a command the README shows must work as printed.

#include "CliHarness.h"

#include <fstream>
#include <sstream>

namespace {

// The words of one command line as a POSIX shell splits them; the README
// only uses double quotes.
std::vector<std::string> words(const std::string& line)
{
    std::vector<std::string> out;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inWord)
                out.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        out.push_back(word);
    return out;
}

// The lines between the README's example markers, without their indent.
std::vector<std::string> readmeExamples()
{
    std::ifstream readme(GRIDMARK_README);
    std::vector<std::string> lines;
    bool inside = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.find("<!-- sample league examples: begin -->") != std::string::npos)
            inside = true;
        else if (line.find("<!-- sample league examples: end -->") != std::string::npos)
            inside = false;
        else if (inside && !line.empty())
            lines.push_back(line.substr(line.find_first_not_of(' ')));
    }
    return lines;
}

} // namespace

class ReadmeExamplesTest : public CliTest {};

TEST_F(ReadmeExamplesTest, EveryExampleRunsAsPrinted)
{
    const std::vector<std::string> examples = readmeExamples();
    ASSERT_GE(examples.size(), 10u) << "no examples found in " << GRIDMARK_README;
    for (const std::string& example : examples) {
        SCOPED_TRACE(example);
        // A line may chain commands with "&&", the way the README starts.
        std::string rest = example;
        while (!rest.empty()) {
            const std::size_t chain = rest.find(" && ");
            const std::vector<std::string> command = words(rest.substr(0, chain));
            rest = chain == std::string::npos ? "" : rest.substr(chain + 4);
            ASSERT_FALSE(command.empty());
            if (command[0] == "cd") {
                ASSERT_EQ(command.size(), 2u);
                std::filesystem::current_path(command[1]);
                continue;
            }
            ASSERT_EQ(command[0], "gridmark-cli") << "the examples are gridmark-cli commands";
            const CliRun r = runCli({command.begin() + 1, command.end()});
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.err, "");
        }
    }
}
