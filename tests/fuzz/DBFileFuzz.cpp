// libFuzzer target for the record file engine: the input is a whole file on
// disk. The engine picks its mode from the file name, so this source is built
// twice: dbfile_fuzz writes the input as a record file (".DB"), ptsfile_fuzz
// (GRIDMARK_FUZZ_STATISTICS) as a weekly statistics file (".pts").
//
// Besides the sanitizers' findings, a broken promise of the engine aborts:
// a file it only reads must come back byte for byte, a failed read must leave
// the record area zero, and what add and remove write must match what the
// engine then reports.

#include "records/DBFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#ifndef GRIDMARK_FUZZ_STATISTICS
#define GRIDMARK_FUZZ_STATISTICS 0
#endif

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr bool kStatistics = GRIDMARK_FUZZ_STATISTICS != 0;

// When the header is not one the engine would accept, open with a plausible
// size anyway: the refusal path must be as safe as the acceptance.
constexpr int kFallbackSize = kStatistics ? 40 : 64;

// A new slot this far into the file would only make the fuzzer slow (sparse
// gigabyte files); the engine treats it like any other slot.
constexpr std::int64_t kMaxGrowth = std::int64_t(16) << 20;

void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "DBFile broke a promise: %s\n", what);
        std::abort();
    }
}

// One private folder for the whole run, removed at exit.
struct WorkDir {
    std::filesystem::path path;
    WorkDir()
    {
        path = std::filesystem::temp_directory_path() / ("gridmark-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
    }
    ~WorkDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

const std::filesystem::path& workDir()
{
    static WorkDir dir;
    return dir.path;
}

void writeFile(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    check(bool(out), "fuzz input could not be written");
}

Bytes readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

bool allZero(const Bytes& b)
{
    return std::all_of(b.begin(), b.end(), [](std::uint8_t v) { return v == 0; });
}

void checkCounts(const DBFile& file)
{
    check(!file.isUsed(-1) && !file.isUsed(DBFile::kSlotCount), "isUsed outside 0..2047");
    check(file.current() >= 0 && file.current() < DBFile::kSlotCount, "current outside 0..2047");
    check(file.count() >= 0, "negative count");
    check(file.hasRecords() == (file.count() != 0), "hasRecords disagrees with count");
    check(file.slotCount() >= 0, "negative slot count");
    if (!file.statisticsMode()) {
        int used = 0;
        for (int slot = 0; slot < DBFile::kSlotCount; ++slot)
            used += file.isUsed(slot) ? 1 : 0;
        check(used == file.count(), "count disagrees with isUsed");
    }
}

// A read that fails must leave the area all zero; one that was refused
// before reading (free or out-of-range slot) must leave it alone.
void probeSlot(DBFile& file, Bytes& area, int slot)
{
    std::fill(area.begin(), area.end(), std::uint8_t(0xA5));
    if (file.seek(slot) != 0) {
        check(std::all_of(area.begin(), area.end(), [](std::uint8_t v) { return v == 0xA5; }),
              "a refused seek touched the area");
        return;
    }
    check(file.current() == slot, "seek did not move to its slot");
    if (file.read() != 0)
        check(allZero(area), "a failed read left bytes in the area");
}

void walk(DBFile& file, Bytes& area)
{
    checkCounts(file);
    if (file.first() == 0) {
        int visited = 1;
        int previous = file.current();
        while (file.next() == 0) {
            check(file.current() > previous, "next went backwards");
            check(file.isUsed(file.current()), "next stopped on a free slot");
            previous = file.current();
            check(++visited <= DBFile::kSlotCount, "walk longer than the file can be");
        }
        if (!file.statisticsMode())
            check(visited <= file.count(), "walk visited more records than are in use");
    }
    for (int slot : {0, 1, file.firstRecordIndex(), file.slotCount() - 1, file.slotCount(),
                     DBFile::kSlotCount - 1, -1, DBFile::kSlotCount})
        probeSlot(file, area, slot);
    checkCounts(file);
}

// The engine's in-use marks must be what the file's header says.
void checkHeaderOnDisk(const DBFile& file, const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    Bytes header(DBFile::kHeaderSize);
    in.read(reinterpret_cast<char*>(header.data()), std::streamsize(header.size()));
    check(in.gcount() == DBFile::kHeaderSize, "header shrank");
    for (int slot = 0; slot < DBFile::kSlotCount; ++slot)
        check(header[std::size_t(DBFile::kInUseOffset + slot)] == (file.isUsed(slot) ? 1 : 0),
              "in-use mark on disk differs from memory");
}

void addAndRemove(const std::string& path, int size, const std::uint8_t* data, std::size_t dataSize)
{
    Bytes area(static_cast<std::size_t>(size));
    DBFile file;
    if (file.open(path.c_str(), area.data(), size) != 0)
        return;

    int lowest = 0;
    while (lowest < DBFile::kSlotCount && file.isUsed(lowest))
        ++lowest;
    if (lowest < DBFile::kSlotCount && DBFile::kHeaderSize + std::int64_t(lowest) * size > kMaxGrowth)
        return;

    const int before = file.count();
    for (std::size_t i = 0; i < area.size(); ++i)
        area[i] = dataSize ? std::uint8_t(data[i % dataSize] ^ 0x5A) : std::uint8_t(i);
    const Bytes record = area;

    if (file.add() != 0) {
        check(before == DBFile::kSlotCount, "add failed with a free slot");
        check(file.count() == before, "a failed add changed the count");
        return;
    }
    const int slot = file.current();
    check(slot == lowest, "add did not take the lowest free slot");
    check(file.isUsed(slot) && file.count() == before + 1, "add did not mark its slot");
    check(file.slotCount() > slot, "add left its slot beyond the end");
    check(area == record, "add changed the area");
    checkHeaderOnDisk(file, path);

    std::fill(area.begin(), area.end(), 0);
    check(file.seekAndRead(slot) == 0 && area == record, "the added record does not read back");

    check(file.remove() == 0, "remove of a record just added failed");
    check(!file.isUsed(slot) && file.count() == before, "remove did not free its slot");
    check(file.isUsed(file.current()) || (file.count() == 0 && file.current() == slot),
          "remove left current on a free slot while records remain");
    checkHeaderOnDisk(file, path);

    // Only the mark changes; the record's bytes stay in the slot.
    {
        std::ifstream in(path, std::ios::binary);
        in.seekg(std::streamoff(DBFile::kHeaderSize + std::int64_t(slot) * size));
        Bytes onDisk(record.size());
        in.read(reinterpret_cast<char*>(onDisk.data()), std::streamsize(onDisk.size()));
        check(in.gcount() == std::streamsize(onDisk.size()) && onDisk == record,
              "remove disturbed the record");
    }

    // Then the record remove made current, if one remains and can be read.
    if (file.count() > 0) {
        const int next = file.current();
        check(file.remove() == 0, "remove of a remaining record failed");
        check(!file.isUsed(next) && file.count() == before - 1, "second remove did not free its slot");
        checkHeaderOnDisk(file, path);
    }
    walk(file, area);
}

void fuzzOne(const std::uint8_t* data, std::size_t size)
{
    const std::string original = (workDir() / (kStatistics ? "1998_WK1.pts" : "TEAM_1998.DB")).string();
    writeFile(original, data, size);
    const Bytes input(data, data + size);

    DBFile::Probe probe;
    const bool probed = DBFile::probe(original.c_str(), probe) == 0;
    check(probed == probe.failure.empty(), "probe's answer and reason disagree");
    check(probe.statisticsMode == kStatistics || !probed, "probe chose the wrong mode");
    const int recordSize = probed ? probe.recordSize : kFallbackSize;
    check(recordSize > 0 && recordSize <= DBFile::kMaxRecordSize,
          "probe accepted a record size it cannot open");
    Bytes area(static_cast<std::size_t>(recordSize));

    // Looking at a file must never change it, opened either way.
    for (bool readOnly : {true, false}) {
        DBFile file;
        const int opened = readOnly ? file.openForReading(original.c_str(), area.data(), recordSize)
                                    : file.open(original.c_str(), area.data(), recordSize);
        check((opened == 0) == file.isOpen(), "open's answer and state disagree");
        check((opened == 0) == file.failureReason().empty(), "open's answer and reason disagree");
        if (opened != 0) {
            check(file.current() == 0, "a failed open left a current slot");
            continue;
        }
        check(probed, "open accepted a file probe refused");
        check(file.statisticsMode() == kStatistics, "open chose the wrong mode");
        walk(file, area);
        if (readOnly || kStatistics) {
            check(file.update() != 0 && file.add() != 0 && file.remove() != 0, "a write was allowed");
            checkCounts(file);
        }
        file.close();
        check(allZero(area), "close left bytes in the area");
        check(readFile(original) == input, "reading changed the file");
    }

    if (!kStatistics && probed) {
        const std::string copy = (workDir() / "COPY_1998.DB").string();
        writeFile(copy, data, size);
        addAndRemove(copy, recordSize, data, size);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzOne(data, size);
    return 0;
}
