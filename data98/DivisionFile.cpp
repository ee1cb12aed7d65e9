/*
 * openForSeason answers 1 for any year; clearRecordArea changes nothing.
 */
#include "DivisionFile.h"

DivisionFile::DivisionFile() {}
int DivisionFile::openForSeason(int) { return 1; }
void DivisionFile::clearRecordArea() {}
