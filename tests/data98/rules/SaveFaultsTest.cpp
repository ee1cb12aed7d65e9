// Every operation that saves, run on the sample league with each of its
// writes, extensions and syncs made to fail in turn (cleanly, or after half
// the bytes): the failure is reported, the league opens afterwards, and it
// holds the change wholly or not at all. The merge touches hundreds of
// records with no journal; for it the promise is that merging the file again
// gives the league an uninterrupted merge gives.

#include "TestSupport.h"

#include "league/MapFactory.h"
#include "league/Preferences.h"
#include "league/SeasonOpening.h"
#include "records/Bytes.h"
#include "records/DBFile.h"
#include "records/FileOps.h"
#include "records/MyMemory.h"
#include "records/Singleton.h"
#include "reports/Report.h"
#include "reports/ReportFile.h"
#include "rules/DivisionRules.h"
#include "rules/FranchiseRules.h"
#include "rules/LeagueRules.h"
#include "rules/RosterRules.h"
#include "rules/StatsEntry.h"
#include "rules/StatsMerge.h"
#include "sample/SampleLeague.h"
#include "scoring/Schedule.h"
#include "scoring/ScoringSystem.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

const char* const kLeagueFiles[] = {"DIV_98.DB",   "PLYR_98.DB",  "Prefs.db",    "REPORTS.DB",
                                    "SCHED_98.DB", "SCORE_98.DB", "State_98.DB", "TEAM_98.DB"};

const char kCoyotes[] = "Copper Creek Coyotes";
constexpr int kWeek7 = 6;

// What a reader of the league finds: every used slot of every record file.
// The ids the season state has handed out are left aside: handing one out
// records it at once, whether or not the record that takes it is written,
// and that is how ids are never used twice.
using LeagueContents = std::map<std::string, std::map<int, Bytes>>;

LeagueContents contentsOf(const fs::path& folder)
{
    LeagueContents out;
    for (const char* name : kLeagueFiles) {
        const std::string path = (folder / name).string();
        const Bytes raw = readFileBytes(path);
        if (raw.size() < std::size_t(DBFile::kHeaderSize)) {
            out[name][-1] = raw;
            continue;
        }
        const int size = bytes::getI32(&raw[DBFile::kRecordSizeOffset]);
        Bytes area(std::size_t(size > 0 ? size : 1));
        DBFile file;
        if (file.openForReading(path.c_str(), area.data(), size) != 0) {
            out[name][-1] = raw;
            continue;
        }
        for (int slot = 0; slot < DBFile::kSlotCount; ++slot)
            if (file.isUsed(slot)) {
                if (file.seekAndRead(slot) != 0)
                    area.assign(area.size(), 0xEE);
                out[name][slot] = area;
            }
        if (std::string(name) == "State_98.DB" && out[name].count(0))
            std::fill(out[name][0].begin() + 4, out[name][0].begin() + 20, 0);
    }
    return out;
}

// Where two leagues part: the first file and slot that differ.
std::string firstDifference(const LeagueContents& a, const LeagueContents& b)
{
    for (const auto& [file, slots] : a) {
        const auto other = b.find(file);
        if (other == b.end())
            return file + " missing";
        for (const auto& [slot, record] : slots) {
            const auto there = other->second.find(slot);
            if (there == other->second.end())
                return file + " slot " + std::to_string(slot) + " unused in one";
            if (there->second != record) {
                std::size_t at = 0;
                while (record[at] == there->second[at])
                    ++at;
                return file + " slot " + std::to_string(slot) + " byte " + std::to_string(at);
            }
        }
        if (other->second.size() != slots.size())
            return file + " has more slots in one";
    }
    return "nothing";
}

// What an operation answered: whether it went through without a fault, and
// what it said. (A rule that carries on all the same after a failed write,
// as deleting a franchise does, still says that something went wrong.)
struct Answer {
    bool done = false;
    std::string message;
};

Answer answer(const RuleResult& result)
{
    return {result.ok(), result.message};
}

// An engine that answers a number: the caller turns a failure into its
// message, so the test asks only for the failure.
Answer answer(int code)
{
    return {code == 0, code == 0 ? "" : "failed"};
}

struct Operation {
    const char* name;
    std::function<Answer(Singleton&)> run;
    // Whether the operation changes one thing wholly or not at all; the
    // merge is not, and is repaired by being done again.
    bool whole = true;
    // What the league needs before the operation can change it, done with
    // the disk sound.
    std::function<void(Singleton&)> prepare = {};
};

Report* firstDeletable(Singleton& registry)
{
    if (const RptList* reports = registry.cache().reports())
        for (Report* report : *reports)
            if (report->deletable())
                return report;
    return nullptr;
}

const std::vector<Operation>& operations()
{
    static const std::vector<Operation> list = {
        {"franchise create",
         [](Singleton& r) {
             SeasonLoad counts = leagueCounts(r.cache());
             FranchiseFields fields;
             fields.name = "Mesa Verde Hawks";
             fields.division = "East Division";
             fields.ownerName = "Ada Quill";
             return answer(FranchiseRules(r, counts).create(fields));
         }},
        {"franchise edit",
         [](Singleton& r) {
             SeasonLoad counts = leagueCounts(r.cache());
             FranchiseRules rules(r, counts);
             FranchiseFields fields;
             if (!rules.load(kCoyotes, fields).ok())
                 return Answer{false, "no such franchise"};
             fields.ownerName = "Bea Lorrimer";
             fields.division = "West Division";
             return answer(rules.edit(kCoyotes, fields));
         }},
        {"franchise delete",
         [](Singleton& r) {
             SeasonLoad counts = leagueCounts(r.cache());
             return answer(FranchiseRules(r, counts).remove(kCoyotes));
         }},
        {"division create",
         [](Singleton& r) {
             SeasonLoad counts = leagueCounts(r.cache());
             return answer(DivisionRules(r, counts).create({"North Division", "NRTH"}));
         }},
        {"division edit",
         [](Singleton& r) {
             SeasonLoad counts = leagueCounts(r.cache());
             return answer(DivisionRules(r, counts).edit("East Division", {"Eastern Division", "ESTN"}));
         }},
        {"division delete",
         [](Singleton& r) {
             SeasonLoad counts = leagueCounts(r.cache());
             return answer(DivisionRules(r, counts).remove("West Division"));
         }},
        {"roster draft", [](Singleton& r) { return answer(RosterRules(r).draft(kCoyotes, {5}, kWeek7)); }},
        {"roster drop", [](Singleton& r) { return answer(RosterRules(r).drop(kCoyotes, {253}, kWeek7)); }},
        {"roster bench",
         [](Singleton& r) { return answer(RosterRules(r).setActive(kCoyotes, {253}, kWeek7, false)); }},
        {"statistics entry",
         [](Singleton& r) { return answer(StatsEntry(r).store(253, 2, {{12, "312"}, {13, "41"}})); }},
        {"bonus", [](Singleton& r) { return answer(StatsEntry(r).setFranchiseBonus(kCoyotes, 2, "7")); }},
        {"preferences",
         [](Singleton& r) {
             r.preferences().setNumber(8001, 3);
             return answer(r.preferences().save());
         }},
        {"scoring",
         [](Singleton& r) {
             r.scoring().setSetting(5006, -3);
             return answer(r.scoring().save());
         }},
        {"scoring reset",
         [](Singleton& r) {
             r.scoring().resetToDefaults();
             r.scoring().setSetting(5006, -4);
             return answer(r.scoring().save());
         }},
        {"schedule generate",
         [](Singleton& r) {
             std::string note;
             return answer(r.schedule().generateSchedule(note));
         },
         true, [](Singleton& r) { ASSERT_EQ(r.schedule().reset(), 0); }},
        {"schedule reset", [](Singleton& r) { return answer(r.schedule().reset()); }},
        {"report definition edit",
         [](Singleton& r) {
             Report* report = firstDeletable(r);
             if (!report)
                 return Answer{false, "no definition"};
             report->setTextField(Report::kHeaderField, "Changed header");
             return answer(report->save());
         }},
        {"report definition add",
         [](Singleton& r) {
             Tracked<Report> report = makeTrackedRecord<Report>(GM_HERE, r.reportFile());
             report->clear();
             report->setIntField(Report::kIdField, 90001);
             report->setIntField(Report::kKindField, 4);
             report->setTextField(Report::kNameField, "Fresh report");
             report->setIntField(Report::kInTreeField, 1);
             const int added = r.cache().addReport(report);
             return answer(added);
         }},
        {"report definition delete",
         [](Singleton& r) {
             Report* report = firstDeletable(r);
             Tracked<Report> removed;
             return answer(report ? r.cache().removeReport(report, removed) : 1);
         }},
        {"merge",
         [](Singleton& r) {
             const StatsMergeResult merged = mergeStatistics(r, "stats/98_WK7.PTS");
             std::string said;
             for (const std::string& m : merged.messages)
                 said += m + "\n";
             return Answer{merged.merged && merged.writesFailed == 0, said};
         },
         false},
    };
    return list;
}

class SaveFaultsTest : public TempDirTest {
protected:
    static void SetUpTestSuite()
    {
        char name[] = "/tmp/gridmark-faults-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        s_template = fs::path(name) / "league";
        const SampleLeagueResult made = createSampleLeague(s_template.string());
        ASSERT_TRUE(made.created) << made.message;
    }
    static void TearDownTestSuite() { fs::remove_all(s_template.parent_path()); }

    // A fresh copy of the sample league.
    void copyLeague(const fs::path& folder)
    {
        fs::remove_all(folder);
        fs::copy(s_template, folder, fs::copy_options::recursive);
    }
    // The league in the folder, opened as the program opens it.
    void openLeague(const fs::path& folder)
    {
        ASSERT_EQ(chdir(folder.c_str()), 0);
        Singleton& r = Singleton::instance();
        r.preferences().load();
        const SeasonOpenResult opened = openThisSeason(r, 1998);
        ASSERT_TRUE(opened.opened);
        ASSERT_TRUE(opened.messages.empty()) << opened.messages.front();
    }
    void closeLeague()
    {
        Singleton::teardown();
        ASSERT_EQ(chdir(dir().c_str()), 0);
    }

    // The league after the operation ran on a copy of the sample league, and
    // (when one is armed) whether the fault struck.
    struct Run {
        Answer answer;
        bool struck = false;
        LeagueContents before;
        LeagueContents after;
        // The calls the operation made, when no fault was armed.
        int calls[fileops::kOpCount] = {};
    };
    Run runOnCopy(const Operation& op, const fileops::Fault* fault)
    {
        Run run;
        const fs::path folder = dir() / "copy";
        copyLeague(folder);
        openLeague(folder);
        if (op.prepare)
            op.prepare(Singleton::instance());
        run.before = contentsOf(folder);
        {
            std::unique_ptr<fileops::ScopedFault> armed;
            std::unique_ptr<fileops::CallCounter> counter;
            if (fault)
                armed = std::make_unique<fileops::ScopedFault>(*fault);
            else
                counter = std::make_unique<fileops::CallCounter>();
            run.answer = op.run(Singleton::instance());
            run.struck = armed && armed->struck();
            for (int kind = 0; counter && kind < fileops::kOpCount; ++kind)
                run.calls[kind] = counter->calls(fileops::Op(kind));
        }
        closeLeague();
        // It opens.
        openLeague(folder);
        closeLeague();
        run.after = contentsOf(folder);
        return run;
    }

    static fs::path s_template;
};

fs::path SaveFaultsTest::s_template;

// Which calls of a kind to fail: all of them when there are few, else the
// first, the last and some in between.
std::vector<int> callsToFail(int count)
{
    std::set<int> picked;
    if (count <= 12) {
        for (int n = 1; n <= count; ++n)
            picked.insert(n);
    } else {
        for (int n : {1, 2, 3, count / 3, count / 2, 2 * count / 3, count - 2, count - 1, count})
            picked.insert(n);
    }
    return {picked.begin(), picked.end()};
}

} // namespace

TEST_F(SaveFaultsTest, EverySaveFailingAnywhereIsReportedAndLeavesTheLeagueWhole)
{
    for (const Operation& op : operations()) {
        SCOPED_TRACE(op.name);
        // The operation undisturbed: what it changes, and the calls it makes.
        const Run clean = runOnCopy(op, nullptr);
        const int* calls = clean.calls;
        ASSERT_TRUE(clean.answer.done) << clean.answer.message;
        ASSERT_NE(clean.after, clean.before) << "the operation changes the league";

        for (fileops::Op kind : {fileops::Op::Write, fileops::Op::Extend, fileops::Op::Sync})
            for (int nth : callsToFail(calls[int(kind)]))
                for (bool partial : {false, true}) {
                    if (partial && kind != fileops::Op::Write)
                        continue;
                    SCOPED_TRACE("call " + std::to_string(nth) + " of kind " + std::to_string(int(kind)) +
                                 (partial ? ", half written" : ""));
                    const fileops::Fault fault{kind, nth, ENOSPC, partial, false};
                    const Run run = runOnCopy(op, &fault);
                    EXPECT_TRUE(run.struck);
                    EXPECT_FALSE(run.answer.done) << "a failed save passed for success";
                    EXPECT_FALSE(run.answer.message.empty());
                    if (op.whole) {
                        EXPECT_TRUE(run.after == run.before || run.after == clean.after)
                            << "the change is neither wholly there nor wholly absent: before and after part at "
                            << firstDifference(run.after, run.before) << "; a clean run and after at "
                            << firstDifference(run.after, clean.after);
                    } else {
                        // Doing it again mends it.
                        const fs::path folder = dir() / "copy";
                        openLeague(folder);
                        EXPECT_TRUE(op.run(Singleton::instance()).done);
                        closeLeague();
                        EXPECT_TRUE(contentsOf(folder) == clean.after) << "doing it again does not mend it";
                    }
                }
    }
}
