/*
 * Prints a readable summary of a record or statistics file and, when asked, the bytes of one slot.
 * `DBFile::probe` runs first to learn the record size and mode. A buffer of that size is then
 * handed to `openForReading`, and the header fields are read from the opened file. When a slot is
 * given, `seekAndRead` runs and the buffer given at open is printed as hex. Any failure stops at
 * once, with `result` set to 1, and keeps whatever summary text was already built.
 */
#include "records/FileDump.h"

#include "records/DBFile.h"

#include <cstdio>
#include <vector>

namespace {

// Each line holds up to 16 bytes after their offset in at least four hex digits. For example, 20
// bytes give "0000:" with 16 bytes, then "0010:" with 4 bytes. A size of 0 gives an empty string.
std::string hexLines(const unsigned char* data, std::size_t size)
{
    std::string out;
    char cell[24];
    for (std::size_t offset = 0; offset < size; offset += 16) {
        std::snprintf(cell, sizeof cell, "%04zx:", offset);
        out += cell;
        for (std::size_t i = offset; i < size && i < offset + 16; ++i) {
            std::snprintf(cell, sizeof cell, " %02x", unsigned(data[i]));
            out += cell;
        }
        out += '\n';
    }
    return out;
}

} // namespace

FileDumpResult dumpFile(const std::string& path, int slot)
{
    FileDumpResult r;
    DBFile::Probe probe;
    if (DBFile::probe(path.c_str(), probe) != 0) {
        r.result = 1;
        r.failure = probe.failure;
        return r;
    }
    // The buffer must be exactly one record long, as the probe reported, before the file can be
    // opened with it.
    std::vector<unsigned char> area(std::size_t(probe.recordSize));
    DBFile file;
    if (file.openForReading(path.c_str(), area.data(), probe.recordSize) != 0) {
        r.result = 1;
        r.failure = file.failureReason();
        return r;
    }

    r.text += probe.statisticsMode ? "mode: statistics\n" : "mode: record\n";
    r.text += "year: " + std::to_string(file.year()) + "\n";
    r.text += "record size: " + std::to_string(file.recordSize()) + "\n";
    r.text += "records: " + std::to_string(file.count()) + "\n";
    r.text += "slots: " + std::to_string(file.slotCount()) + "\n";
    // A statistics file lists its first record index; a record file instead lists every used slot
    // number, separated by blanks.
    if (probe.statisticsMode) {
        r.text += "first: " + std::to_string(file.firstRecordIndex()) + "\n";
    } else {
        r.text += "used:";
        for (int s = 0; s < DBFile::kSlotCount; ++s)
            if (file.isUsed(s))
                r.text += " " + std::to_string(s);
        r.text += "\n";
    }

    if (slot >= 0) {
        // A slot beyond `kSlotCount` or one not in use is refused before any read, so the summary
        // is returned with the failure.
        if (slot >= DBFile::kSlotCount || !file.isUsed(slot)) {
            r.result = 1;
            r.failure = "slot " + std::to_string(slot) + " holds no record";
            return r;
        }
        if (file.seekAndRead(slot) != 0) {
            r.result = 1;
            r.failure = "slot " + std::to_string(slot) + " cannot be read (the file ends before it)";
            return r;
        }
        // The bytes printed are those of the area given to `openForReading`, as filled by the
        // successful `seekAndRead`.
        r.text += hexLines(area.data(), area.size());
    }
    return r;
}
