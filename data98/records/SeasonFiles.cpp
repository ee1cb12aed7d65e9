/*
 * Turns a season year into the number used in file names, and formats names from printf-style
 * patterns.
 */
#include "records/SeasonFiles.h"

#include <cstdio>

int seasonFileNumber(int year)
{
    if (year < 1900)
        return -1;
    return year < 2000 ? year - 1900 : year - 2000;
}

std::string seasonFileName(const char* pattern, int year)
{
    const int number = seasonFileNumber(year);
    if (number < 0)
        return {};
    char name[64];
    std::snprintf(name, sizeof name, pattern, number);
    return name;
}
