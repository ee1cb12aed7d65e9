/*
 * A team keeps a reference to its TeamFile; load, save, insert and remove return 1, the reads give
 * Number, empty text, 0 or empty lists, the setters return -32767, and id and divisionId return
 * -1.
 */
#include "Team.h"

Team::Team(TeamFile& file) : m_file(file) {}
int Team::load() { return 1; }
int Team::save() { return 1; }
int Team::insert() { return 1; }
int Team::remove() { return 1; }
void Team::clear() {}
void Team::clearRoster(int) {}
// The roster passed in is left as it was, which is why callers clear it before this call.
void Team::getRoster(int, TeamRosterStruct&) const {}
void Team::setRoster(int, const TeamRosterStruct&) {}
Tracked<PlyrList> Team::rosterPlayers(int, int) const { return {}; }
FieldKind Team::fieldKind(int) const { return FieldKind::Number; }
std::string Team::text(int) const { return {}; }
int Team::value(int, int) const { return 0; }
int Team::weekPoints(int, int) const { return 0; }
int Team::setNumber(int, int) { return -32767; }
int Team::setWeekNumber(int, int, int) { return -32767; }
int Team::setText(int, const std::string&) { return -32767; }
int Team::id() const { return -1; }
int Team::divisionId() const { return -1; }
std::string Team::name() const { return {}; }
