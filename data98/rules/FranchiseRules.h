#pragma once

// The decisions of the franchise dialog without its controls: what its pages
// list and select, and creating, editing and deleting franchises with every
// check, message and effect. The dialog fills its boxes from these and shows
// the message an operation returns; the command line runs the same
// operations. One object serves one opening of the dialog (or one command):
// it remembers the franchise last worked with, from sticky key 10005 and back
// to it on close().
//
// Every change reaches the franchise file when its operation returns. An
// edit reloads the franchises so that the cache's name and division keys
// follow it; franchises fetched before an edit must be fetched again.

#include "rules/LeagueRules.h"

#include <string>
#include <vector>

class Singleton;
class Team;

// The eight boxes of the New and Edit pages and the division chosen.
struct FranchiseFields {
    // A division's long name; empty or the " No assigned division" item for
    // none.
    std::string division;
    std::string name;
    std::string ownerName;
    std::string address;
    std::string city;
    std::string state;
    std::string zip;
    std::string homePhone;
    std::string workPhone;
};

class FranchiseRules {
public:
    static constexpr int kMaxPerDivision = 16;
    // The division id of a franchise that has none.
    static constexpr int kNoDivision = -32767;
    // The first item of the division boxes, ahead of the divisions' names
    // whatever they begin with.
    static constexpr const char* kNoDivisionItem = " No assigned division";

    // The boxes in page order (name, owner, address, city, state, zip, home
    // and work phone), with the most characters each takes.
    static const std::vector<TextBox>& boxes();

    // `counts` are the caller's franchise count and loaded flag, which the
    // operations keep up to date.
    FranchiseRules(Singleton& registry, SeasonLoad& counts);
    FranchiseRules(const FranchiseRules&) = delete;
    FranchiseRules& operator=(const FranchiseRules&) = delete;

    // " No assigned division", then every division's long name in name order.
    std::vector<std::string> divisionItems() const;
    // Every franchise name in name order, selecting the remembered one; with
    // none, "CRITICAL - No teams available.".
    ListChoice franchiseChoice() const;

    // The fields of the franchise of that name, its division as the item the
    // division box shows ("CRITICAL - Team not found." when none has it).
    RuleResult load(const std::string& name, FranchiseFields& out) const;

    // Answers the new franchise's id, saying "Franchise "NAME" created.".
    RuleResult create(const FranchiseFields& fields);
    // `name` is the franchise's name as it is now; `fields` hold what it is
    // to become.
    RuleResult edit(const std::string& name, const FranchiseFields& fields);
    // What to ask before remove(): the franchise takes its whole season of
    // rosters with it, and nothing brings them back.
    static std::string removeQuestion(const std::string& name);
    // Answers the deleted franchise's id.
    RuleResult remove(const std::string& name);

    const std::string& rememberedName() const { return m_remembered; }
    // The dialog's selection changed.
    void setRememberedName(const std::string& name) { m_remembered = name; }
    // Set by every creation and edit that passed its checks and every
    // deletion of a franchise that was found; the main window then rebuilds
    // its franchise report groups.
    bool franchisesChanged() const { return m_changed; }

    // Stores the remembered name as sticky key 10005.
    void close();

private:
    Team* franchiseNamed(const std::string& name) const;
    // Adds the deletion of the franchise, with the roster of the report
    // week, to the transaction log.
    RuleResult logRemoval(const Team& team) const;
    // Turns the division box's text into a division id; false when the text
    // names no division.
    bool divisionOf(const std::string& item, int& divisionId) const;
    // Whether the division holds 16 franchises other than `editing`.
    bool divisionFull(int divisionId, const Team* editing) const;
    // Loads the season's franchises into the cache again, so that its name
    // and division keys follow an edit, and takes the counts from it.
    void reloadFranchises();

    Singleton& m_registry;
    SeasonLoad& m_counts;
    std::string m_remembered;
    bool m_changed = false;
};
