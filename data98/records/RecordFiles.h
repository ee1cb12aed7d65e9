#pragma once

// Opening the record files the program makes itself.

#include "records/DBFile.h"

#include <functional>
#include <string>

// Opens `name`; when that fails, makes it anew (empty, with the year and
// record size) and opens it again. An existing file that could not be opened
// is first kept beside it as "<name>.bak" (replacing an older one), so a
// league's data is never thrown away by a file of another layout.
// In a read-only session the new file is the session's own (see DBFile), and
// an existing file that could not be opened is left alone: the answer is 1.
// Answers 0 when the file is open, 1 otherwise.
int openOrCreateRecordFile(DBFile& file, const std::string& name, void* recordArea, int recordSize, int year);

// Files the program rewrites whole (the NFL games, the players' public ids).
// Each record is filled into `area` by `fill` (record 0 to count - 1). The
// file is written under a hidden name (".NAME.part"), synced, and renamed
// into place, so it holds either what it held or the new records. Answers 1
// with the reason when it could not be written.
int replaceRecordFile(const std::string& name, int year, int recordSize, int count,
                      const std::function<void(int index, unsigned char* area)>& fill, std::string& failure);

// Every record of `name` in slot order, handed to `each`; a missing file has
// none (0). 1 with the reason when the file is there but cannot be read.
int readRecordFile(const std::string& name, int recordSize, const std::function<void(const unsigned char* area)>& each,
                   std::string& failure);
