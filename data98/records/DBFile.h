#pragma once

// The record file engine under every data file of the program.
//
// A record file is a 2136-byte header (80 reserved bytes, the year, the record
// size and one in-use byte for each of 2048 slots) followed by fixed-size
// records, slot i at 2136 + i * recordSize. Files whose name ends in ".pts"
// (any case) are weekly statistics files: a 92-byte header and records at
// 92 + i * stride, each behind one lead byte; those are only ever read.
//
// The owner gives a record area of the record's size to open(); the engine
// copies records between the file and that area, one positioned read or write
// per record. Operations answer 0 for success and 1 for failure and never show
// a message; failureReason() says why the last open failed.
//
// In a read-only session (ReadOnlySession.h) every file opens for reading
// only and create() makes its file in the session's scratch folder, where
// open() then finds it.

#include "records/MyMemory.h"

#include <cstdint>
#include <memory>
#include <string>

class DBFile {
public:
    static constexpr int kHeaderSize = 2136;
    static constexpr int kYearOffset = 80;
    static constexpr int kRecordSizeOffset = 84;
    static constexpr int kInUseOffset = 88;
    static constexpr int kSlotCount = 2048;
    static_assert(kInUseOffset + kSlotCount == kHeaderSize);

    static constexpr int kStatsHeaderSize = 92;
    static constexpr int kStatsStrideOffset = 80;
    static constexpr int kStatsYearOffset = 82;
    static constexpr int kStatsSlotCountOffset = 84;
    static constexpr int kStatsRecordCountOffset = 86;
    static constexpr int kStatsFirstRecordOffset = 88;

    // No record of the program comes near this; larger sizes in a header mean
    // the file is not one of ours.
    static constexpr int kMaxRecordSize = 1 << 20;

    DBFile() = default;
    ~DBFile();
    DBFile(const DBFile&) = delete;
    DBFile& operator=(const DBFile&) = delete;

    bool isOpen() const { return m_fd >= 0; }

    // Makes an empty record file (truncating an existing one) and leaves the
    // object closed.
    int create(const char* path, int year, int recordSize);
    int open(const char* path, void* recordArea, int recordSize);
    // As open, but the file is opened for reading only and every write fails:
    // for tools that must never change what they look at.
    int openForReading(const char* path, void* recordArea, int recordSize);
    void close();

    int first();
    int next();
    int seek(int slot);
    int read();
    int seekAndRead(int slot);
    int update();
    int add();
    int remove();
    // Puts everything written so far on the disk.
    int sync();

    // update(), add() and remove() are on the disk when they answer 0: a
    // power cut afterwards cannot take them back. That costs a sync or two
    // each, too much for an operation that writes hundreds of records (a
    // merge), which brackets its writes in a batch instead: records are
    // written at once, and at endBatch() synced, then the header that calls
    // the added slots used is written and synced. A power cut inside a batch
    // can lose the batch's adds (their slots stay free) and leave its updates
    // part written, never a used slot whose record never arrived. Batches
    // nest; only the outermost end writes. Answers 1 when a write failed.
    void beginBatch();
    int endBatch();

    // Reading every record of a file in turn (the cache does at a season's
    // opening, a merge does with a week's statistics) costs a system call a
    // record. Between beginWalk() and endWalk() the records are copied from
    // one read of the whole file instead. A write in between goes to the
    // file as always and drops the copy, so no read ever sees bytes older
    // than the file's.
    void beginWalk();
    void endWalk();
    // A walk for as long as the object lives.
    class Walk {
    public:
        explicit Walk(DBFile& file) : m_file(file) { m_file.beginWalk(); }
        ~Walk() { m_file.endWalk(); }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

    private:
        DBFile& m_file;
    };

    int count() const;
    bool hasRecords() const;
    int slotCount() const;
    bool isUsed(int slot) const;
    int recordSize() const;
    int year() const;
    int current() const { return m_current; }
    bool statisticsMode() const { return m_statsMode; }
    // Statistics files only: the header's index of the first record.
    int firstRecordIndex() const;

    // Why the last open() or the last failed write failed, in words fit for
    // a message ("No space left on device"); empty after a successful open.
    const std::string& failureReason() const { return m_failure; }

    // What a file's header says, without opening it for the engine: the mode
    // and the record size a caller must pass to open it. Answers 1 (with the
    // reason) when the file is missing or its header is not of either layout.
    struct Probe {
        bool statisticsMode = false;
        int recordSize = 0;
        std::string failure;
    };
    static int probe(const char* path, Probe& out);

    static bool isStatisticsPath(const char* path);

private:
    int openWith(const char* path, void* recordArea, int recordSize, bool readOnly);
    int fail(std::string reason);
    std::int64_t slotPosition(int slot) const;
    std::int64_t fileLength() const;
    int writeHeader();
    // After a failed header write: the header image written again, keeping
    // the reason of the first failure.
    void putBackHeader();
    // Keeps the reason of a failed write; answers 1.
    int writeFailed();
    // Writes the record area over the current slot, without a sync.
    int writeRecord();
    // Syncs unless a batch will.
    int durable();
    bool inUse(int slot) const { return m_header[kInUseOffset + slot] != 0; }
    void zeroArea();
    // Before any write: the walk's copy would no longer be the file.
    void dropWalk();

    int m_fd = -1;
    int m_batchDepth = 0;
    bool m_headerPending = false;
    int m_current = 0;
    bool m_statsMode = false;
    bool m_readOnly = false;
    int m_areaSize = 0;
    std::uint8_t* m_area = nullptr;
    TrackedChars m_path;
    TrackedChars m_buffer;
    std::uint8_t m_header[kHeaderSize] = {};
    std::uint8_t m_statsHeader[kStatsHeaderSize] = {};
    std::string m_failure;
    // The walk's copy of the file; left unfilled until read into, as the
    // file's bytes overwrite all of it.
    std::unique_ptr<std::uint8_t[]> m_walk;
    std::size_t m_walkSize = 0;
};
