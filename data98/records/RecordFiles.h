#pragma once

// Opening the record files the program makes itself.

#include "records/DBFile.h"

// Opens `name`; when that fails, makes it anew (empty, with the year and
// record size) and opens it again. An existing file that could not be opened
// is first kept beside it as "<name>.bak" (replacing an older one), so a
// league's data is never thrown away by a file of another layout.
// In a read-only session the new file is the session's own (see DBFile), and
// an existing file that could not be opened is left alone: the answer is 1.
// Answers 0 when the file is open, 1 otherwise.
int openOrCreateRecordFile(DBFile& file, const std::string& name, void* recordArea, int recordSize, int year);
