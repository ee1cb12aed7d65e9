#pragma once

// Season logs kept as plain text in the league folder, one line an entry:
// lines are only ever added at the end, and an append is on the disk before
// it answers. An append that fails takes back whatever part of it reached
// the file, so the log never holds half an entry.

#include <string>
#include <vector>

namespace appendlog {

// Appends `lines` (each without its line end; a "\n" follows each) to the
// file at `path`, made when missing. 1 with the reason in `failure` when the
// lines could not all be written and synced; the file then holds what it
// held before.
int append(const std::string& path, const std::vector<std::string>& lines, std::string& failure);

// The file's lines, without their line ends; none when the file is missing.
// 1 with the reason when it exists but cannot be read.
int read(const std::string& path, std::vector<std::string>& lines, std::string& failure);

// The local date and time as a log dates its entries: "2026-12-13 22:40:05".
std::string nowStamp();

} // namespace appendlog
