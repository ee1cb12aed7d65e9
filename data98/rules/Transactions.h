#pragma once

// The season's transaction log: every change to a roster, from whichever
// path made it (the roster dialog and commands, the draft, trades, a
// franchise's deletion), one line an entry in the plain-text file
// "Transactions_98.txt" beside the season's files:
//
//   DATE TIME<TAB>WEEK<TAB>KIND<TAB>FRANCHISE<TAB>DETAIL
//
// Lines are only ever added at the end, and are on the disk before the
// change answers (records/AppendLog). A change that fails adds nothing; a
// change whose lines cannot be added is put back, so the log and the
// rosters always agree.

#include <string>
#include <vector>

class Player;

namespace transactions {

// What happened, as the log names it.
enum class Kind { Draft, Add, Drop, Trade, Activate, Bench, Undo };
const char* kindName(Kind kind);

struct Entry {
    int week = 0; // from 1
    Kind kind = Kind::Add;
    std::string franchise;
    std::string detail;
};

// A line of the log read back.
struct Line {
    std::string stamp; // "2026-12-14 20:31:07"
    int week = 0;
    std::string kind;
    std::string franchise;
    std::string detail;
};

// A player as a detail names him: "Brett Favre (QB GB, id 12)".
std::string playerText(const Player& player);
// The same for a player the season no longer has.
std::string playerText(int id);

// The season's log file ("Transactions_98.txt").
std::string logFileName(int year);

// The line `entry` (names in the records' code page) is logged as, stamped
// `stamp`: in UTF-8, a tab or a line end in a name made a space, so every
// entry stays one line of five fields. Lines read back are UTF-8.
std::string lineOf(const std::string& stamp, const Entry& entry);
// False for a line that is not one.
bool parseLine(const std::string& text, Line& out);

// Adds the entries, stamped now, at the end of the season's log. 1 with the
// reason (for a message) when they could not all be written and synced; the
// log then holds what it held.
int append(int year, const std::vector<Entry>& entries, std::string& failure);

// The season's log, oldest first; 1 with the reason when the file is there
// but cannot be read.
int read(int year, std::vector<Line>& lines, std::string& failure);

} // namespace transactions
