#pragma once

// Finding the franchise, division, player, report or NFL team a user named by
// typing it, with the one message a name or id that matches nothing gets.
// The dialogs' own "CRITICAL - ... not found" reports assume an item picked
// from a list, so something typed is looked up here first and a typo reads as
// a typo, in the same words wherever it was typed.
//
// Names match exactly, case and all. Every miss answers 5 as a notice.

#include "rules/RuleResult.h"

#include <string>

class Division;
class Player;
class Report;
class Singleton;
class Team;

class LeagueLookup {
public:
    explicit LeagueLookup(Singleton& registry);

    // By each franchise's present name, so an edit not yet reloaded into the
    // cache's name key is found under its new name.
    RuleResult franchiseNamed(const std::string& name, Team*& out) const;
    RuleResult franchiseWithId(int id, Team*& out) const;
    // By long name, the first in id order.
    RuleResult divisionNamed(const std::string& longName, Division*& out) const;
    RuleResult divisionWithId(int id, Division*& out) const;
    RuleResult playerWithId(int id, Player*& out) const;
    RuleResult reportWithId(int id, Report*& out) const;
    // By full name, abbreviation or code, among the teams that played in the
    // open season; `out` is the team's index in the NFL table.
    RuleResult nflTeamNamed(const std::string& name, int& out) const;

private:
    Singleton& m_registry;
};
