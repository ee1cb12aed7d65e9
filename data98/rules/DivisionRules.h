#pragma once

// The decisions of the division dialog without its controls: what its pages
// list and select, and creating, editing and deleting divisions with every
// check, message and effect. One object serves one opening of the dialog (or
// one command); it remembers the division last worked with, from sticky key
// 10004 and back to it on close().
//
// Every change reaches the division file when its operation returns. An edit
// reloads the divisions and a deletion that moved franchises reloads the
// franchises, so the cache's keys follow; entities fetched before either
// must be fetched again.

#include "rules/LeagueRules.h"

#include <string>
#include <vector>

class Division;
class Singleton;
class Team;

struct DivisionFields {
    std::string longName;
    std::string abbreviation;
};

class DivisionRules {
public:
    // What the franchises of a deleted division hold afterwards: no division,
    // the value the schedule generator groups as unassigned.
    static constexpr int kNoDivision = -32767;

    // Long name and abbreviation, with the most characters each takes.
    static const std::vector<TextBox>& boxes();

    // `counts` are the caller's division and franchise counts and loaded
    // flags, which the operations keep up to date.
    DivisionRules(Singleton& registry, SeasonLoad& counts);
    DivisionRules(const DivisionRules&) = delete;
    DivisionRules& operator=(const DivisionRules&) = delete;

    // Every long name in id order (the Delete page), selecting the remembered
    // one, else the first; with none, "CRITICAL - No divisions available.".
    ListChoice divisionChoice() const;
    // The same by long name (the Edit page): the remembered one, else the
    // first by name.
    ListChoice editChoice() const;
    // "CRITICAL - Division not found." when no division has that long name.
    RuleResult load(const std::string& longName, DivisionFields& out) const;

    // Answers the new division's id, saying "Division "LONG NAME" created.".
    // Leading blanks of both names go.
    RuleResult create(const DivisionFields& fields);
    // `longName` is the division's long name as it is now. The names are
    // taken as typed.
    RuleResult edit(const std::string& longName, const DivisionFields& fields);
    // Answers the deleted division's id; its franchises are left without a
    // division and saved.
    RuleResult remove(const std::string& longName);

    const std::string& rememberedName() const { return m_remembered; }
    void setRememberedName(const std::string& longName) { m_remembered = longName; }

    // Stores the remembered long name as sticky key 10004.
    void close();

private:
    // The first division in id order whose field (3002 or 3003) is `text`.
    Division* divisionWith(int field, const std::string& text) const;
    // Leaves every franchise of the division without one, each saved, and
    // lists them; stops at the first that cannot be saved and answers it.
    const Team* releaseFranchises(int divisionId, std::vector<Team*>& released);
    // Files the franchises under the division again, as the undoing of a
    // release.
    void restoreFranchises(const std::vector<Team*>& released, int divisionId);

    Singleton& m_registry;
    SeasonLoad& m_counts;
    std::string m_remembered;
};
