#pragma once

#include <string>

// The season part of a season file's name: the year − 1900 up to 1999 and the
// year − 2000 from 2000 on (so 1998 gives 98 and 2001 gives 1). Years below
// 1900 have no season files: the answer is -1.
int seasonFileNumber(int year);

// The file name for a season, from a pattern holding one "%d" ("TEAM_%d.DB",
// "State_%d.DB", ...). Empty for a year that has no season files.
std::string seasonFileName(const char* pattern, int year);
