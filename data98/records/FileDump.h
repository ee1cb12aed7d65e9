#pragma once

// The header summary of a record or statistics file, and the bytes of one of
// its slots, for the command line's "dump". Reads only: the file is opened for
// reading and nothing is ever written.

#include <string>

struct FileDumpResult {
    int result = 0;      // 0 success, 1 the file cannot be read as asked
    std::string text;    // the summary (and slot bytes), lines ending in '\n'
    std::string failure; // why not, when result is 1
};

// slot < 0: the summary only.
FileDumpResult dumpFile(const std::string& path, int slot);
