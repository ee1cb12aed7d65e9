#include "records/DBFile.h"

#include "records/Bytes.h"
#include "records/FileOps.h"
#include "records/ReadOnlySession.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One positioned transfer; a transfer cut short by a signal is resumed, so
// "fewer bytes" always means the file ended or the disk refused.
std::int64_t readAt(int fd, void* data, std::size_t size, std::int64_t pos)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, static_cast<char*>(data) + done, size - done, off_t(pos + std::int64_t(done)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += std::size_t(n);
    }
    return std::int64_t(done);
}

std::int64_t writeAt(int fd, const void* data, std::size_t size, std::int64_t pos)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n =
            fileops::pwrite(fd, static_cast<const char*>(data) + done, size - done, off_t(pos + std::int64_t(done)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += std::size_t(n);
    }
    return std::int64_t(done);
}

int openFile(const char* path, int flags, mode_t mode = 0)
{
    int fd;
    do
        fd = ::open(path, flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

bool isRegularFile(const char* path)
{
    struct stat st {};
    return ::stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

std::string sizeText(int n)
{
    return std::to_string(n);
}

// Checks a header image of either layout; empty when it is sound.
std::string headerFault(bool statsMode, const std::uint8_t* header)
{
    if (statsMode) {
        const int stride = bytes::getI16(header + DBFile::kStatsStrideOffset);
        if (stride <= 1)
            return "record stride " + sizeText(stride) + " is not valid";
        if (bytes::getI16(header + DBFile::kStatsSlotCountOffset) < 0 ||
            bytes::getI16(header + DBFile::kStatsRecordCountOffset) < 0)
            return "negative record count in the header";
        return {};
    }
    const int recordSize = bytes::getI32(header + DBFile::kRecordSizeOffset);
    if (recordSize <= 0 || recordSize > DBFile::kMaxRecordSize)
        return "record size " + sizeText(recordSize) + " is not valid";
    for (int slot = 0; slot < DBFile::kSlotCount; ++slot) {
        const std::uint8_t flag = header[DBFile::kInUseOffset + slot];
        if (flag > 1)
            return "the in-use mark of slot " + sizeText(slot) + " is " + sizeText(flag) + ", not 0 or 1";
    }
    return {};
}

// Reads the header of either layout from an open descriptor and checks it;
// empty when it is whole and sound.
std::string readHeader(int fd, bool statsMode, std::uint8_t* header)
{
    const int size = statsMode ? DBFile::kStatsHeaderSize : DBFile::kHeaderSize;
    if (readAt(fd, header, std::size_t(size), 0) != size)
        return statsMode ? "too short for a statistics file header" : "too short for a record file header";
    return headerFault(statsMode, header);
}

int storedRecordSize(bool statsMode, const std::uint8_t* header)
{
    return statsMode ? bytes::getI16(header + DBFile::kStatsStrideOffset) - 1
                     : bytes::getI32(header + DBFile::kRecordSizeOffset);
}

} // namespace

DBFile::~DBFile()
{
    // The owner's record area may already be gone when its file object is
    // destroyed; there is nothing left to clear for anyone.
    m_area = nullptr;
    close();
}

bool DBFile::isStatisticsPath(const char* path)
{
    const std::size_t n = path ? std::strlen(path) : 0;
    if (n < 4)
        return false;
    const char* ext = path + n - 4;
    return ext[0] == '.' && (ext[1] | 0x20) == 'p' && (ext[2] | 0x20) == 't' && (ext[3] | 0x20) == 's';
}

int DBFile::create(const char* path, int year, int recordSize)
{
    close();
    // A file that open() would refuse is never made.
    if (recordSize <= 0 || recordSize > kMaxRecordSize)
        return 1;
    // A read-only session makes its files where the league never sees them.
    std::string copy;
    if (ReadOnlySession::active()) {
        copy = ReadOnlySession::copyPathFor(path);
        if (copy.empty())
            return 1;
        path = copy.c_str();
    }
    const int fd = openFile(path, O_RDWR | O_CREAT | O_TRUNC, 0666);
    if (fd < 0)
        return 1;
    std::uint8_t header[kHeaderSize] = {};
    bytes::putI32(header + kYearOffset, year);
    bytes::putI32(header + kRecordSizeOffset, recordSize);
    // The empty file is on the disk before anyone is told it exists.
    const bool written = writeAt(fd, header, kHeaderSize, 0) == kHeaderSize && fileops::sync(fd) == 0;
    const bool closed = fileops::close(fd) == 0;
    return written && closed ? 0 : 1;
}

int DBFile::open(const char* path, void* recordArea, int recordSize)
{
    return openWith(path, recordArea, recordSize, false);
}

int DBFile::openForReading(const char* path, void* recordArea, int recordSize)
{
    return openWith(path, recordArea, recordSize, true);
}

int DBFile::fail(std::string reason)
{
    close();
    m_failure = std::move(reason);
    return 1;
}

int DBFile::openWith(const char* path, void* recordArea, int recordSize, bool readOnly)
{
    close();
    m_failure.clear();
    // In a read-only session a file the session made is its own to change;
    // any other is the league's, and only read.
    std::string copy;
    if (ReadOnlySession::active()) {
        copy = ReadOnlySession::madeCopyOf(path);
        if (!copy.empty())
            path = copy.c_str();
        else
            readOnly = true;
    }
    if (!path || !isRegularFile(path))
        return fail("no such file");
    m_fd = openFile(path, readOnly ? O_RDONLY : O_RDWR);
    if (m_fd < 0) {
        const std::string why = std::strerror(errno);
        return fail(readOnly ? "cannot be opened: " + why : "cannot be opened for reading and writing: " + why);
    }
    m_readOnly = readOnly;

    const std::size_t pathSize = std::strlen(path) + 1;
    m_path = makeTrackedChars(pathSize, GM_HERE);
    if (m_path)
        std::memcpy(m_path.get(), path, pathSize);

    m_statsMode = isStatisticsPath(path);
    std::uint8_t* header = m_statsMode ? m_statsHeader : m_header;
    if (std::string fault = readHeader(m_fd, m_statsMode, header); !fault.empty())
        return fail(fault);
    const int stored = storedRecordSize(m_statsMode, header);
    if (stored != recordSize)
        return fail("records are " + sizeText(stored) + " bytes, not " + sizeText(recordSize));
    if (!recordArea)
        return fail("no record area was given");

    m_area = static_cast<std::uint8_t*>(recordArea);
    m_areaSize = recordSize;
    // Statistics records are read together with their lead byte.
    m_buffer = makeTrackedChars(std::size_t(recordSize) + (m_statsMode ? 1 : 0), GM_HERE);
    if (!m_buffer)
        return fail("no memory for the record buffer");
    m_current = 0;
    if (hasRecords() && first() != 0)
        return fail("the first record cannot be read (the file ends before it)");
    return 0;
}

void DBFile::close()
{
    if (m_fd < 0)
        return;
    // A batch left open (its owner failed part way) still gets its header:
    // the records it names were written and are synced first.
    if (m_batchDepth > 0) {
        m_batchDepth = 1;
        endBatch();
    }
    dropWalk();
    // Every save syncs what it wrote, so a failing close has nothing left to
    // lose; a read-only descriptor never had anything to lose.
    fileops::close(m_fd);
    m_fd = -1;
    m_current = 0;
    m_path.reset();
    m_buffer.reset();
    zeroArea();
    m_area = nullptr;
    m_areaSize = 0;
    m_readOnly = false;
    m_statsMode = false;
    std::memset(m_header, 0, sizeof m_header);
    std::memset(m_statsHeader, 0, sizeof m_statsHeader);
}

void DBFile::zeroArea()
{
    if (m_area)
        std::memset(m_area, 0, std::size_t(m_areaSize));
}

std::int64_t DBFile::slotPosition(int slot) const
{
    if (m_statsMode)
        return kStatsHeaderSize + std::int64_t(slot) * (recordSize() + 1);
    return kHeaderSize + std::int64_t(slot) * recordSize();
}

std::int64_t DBFile::fileLength() const
{
    struct stat st {};
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0)
        return 0;
    return std::int64_t(st.st_size);
}

int DBFile::first()
{
    if (!isOpen() || !hasRecords())
        return 1;
    if (m_statsMode)
        return seekAndRead(firstRecordIndex());
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (inUse(slot)) {
            m_current = slot;
            return read();
        }
    return 1;
}

int DBFile::next()
{
    if (!isOpen() || !hasRecords() || m_current >= kSlotCount - 1)
        return 1;
    if (m_statsMode) {
        ++m_current;
        return read();
    }
    for (int slot = m_current + 1; slot < kSlotCount; ++slot)
        if (inUse(slot)) {
            m_current = slot;
            return read();
        }
    return 1;
}

int DBFile::seek(int slot)
{
    if (!isOpen() || slot < 0 || slot >= kSlotCount)
        return 1;
    if (!m_statsMode && !inUse(slot))
        return 1;
    m_current = slot;
    return 0;
}

int DBFile::read()
{
    if (!isOpen())
        return 1;
    if (!m_statsMode && !inUse(m_current)) {
        zeroArea();
        return 1;
    }
    // A record lands straight in the owner's area; a statistics record comes
    // with its lead byte and goes through the engine's buffer. Either way a
    // short read leaves the area all zero.
    const int lead = m_statsMode ? 1 : 0;
    const std::size_t size = std::size_t(m_areaSize + lead);
    void* target = m_statsMode ? static_cast<void*>(m_buffer.get()) : static_cast<void*>(m_area);
    const std::int64_t position = slotPosition(m_current);
    if (m_walk && position + std::int64_t(size) <= std::int64_t(m_walkSize))
        std::memcpy(target, m_walk.get() + position, size);
    else if (readAt(m_fd, target, size, position) != std::int64_t(size)) {
        zeroArea();
        return 1;
    }
    if (m_statsMode)
        std::memcpy(m_area, m_buffer.get() + lead, std::size_t(m_areaSize));
    return 0;
}

void DBFile::beginWalk()
{
    dropWalk();
    const std::int64_t length = fileLength();
    if (!isOpen() || length <= 0)
        return;
    m_walk.reset(new (std::nothrow) std::uint8_t[std::size_t(length)]);
    // Without the memory, or the whole file, the records are read one by one.
    if (m_walk && readAt(m_fd, m_walk.get(), std::size_t(length), 0) == length)
        m_walkSize = std::size_t(length);
    else
        dropWalk();
}

void DBFile::endWalk()
{
    dropWalk();
}

void DBFile::dropWalk()
{
    m_walk.reset();
    m_walkSize = 0;
}

int DBFile::seekAndRead(int slot)
{
    return seek(slot) == 0 ? read() : 1;
}

int DBFile::update()
{
    if (!isOpen() || m_statsMode || m_readOnly || !inUse(m_current))
        return 1;
    dropWalk();
    // The record as it stands is kept in the engine's buffer: a write cut
    // short may tear the record, and a sync that fails leaves it unknown
    // whether the new bytes will last; either way the old bytes go back, so
    // the file keeps the record as it was, as the caller's memory does.
    const std::size_t size = std::size_t(m_areaSize);
    const std::int64_t position = slotPosition(m_current);
    const bool kept = readAt(m_fd, m_buffer.get(), size, position) == std::int64_t(size);
    if (writeRecord() == 0 && durable() == 0)
        return 0;
    const std::string reason = m_failure;
    if (kept)
        writeAt(m_fd, m_buffer.get(), size, position);
    m_failure = reason;
    return 1;
}

int DBFile::writeRecord()
{
    dropWalk();
    const std::size_t size = std::size_t(m_areaSize);
    errno = 0;
    return writeAt(m_fd, m_area, size, slotPosition(m_current)) == std::int64_t(size) ? 0 : writeFailed();
}

int DBFile::durable()
{
    return m_batchDepth > 0 ? 0 : sync();
}

void DBFile::beginBatch()
{
    if (isOpen() && !m_statsMode && !m_readOnly && m_batchDepth++ == 0)
        m_headerPending = false;
}

int DBFile::endBatch()
{
    if (m_batchDepth <= 0 || --m_batchDepth > 0)
        return 0;
    if (!m_headerPending)
        return sync();
    m_headerPending = false;
    if (sync() != 0 || writeHeader() != 0 || sync() != 0)
        return 1;
    return 0;
}

int DBFile::writeHeader()
{
    dropWalk();
    if (!isOpen() || m_statsMode || m_readOnly)
        return 1;
    return writeAt(m_fd, m_header, kHeaderSize, 0) == kHeaderSize ? 0 : writeFailed();
}

void DBFile::putBackHeader()
{
    const std::string reason = m_failure;
    writeHeader();
    m_failure = reason;
}

int DBFile::writeFailed()
{
    m_failure = std::strerror(errno ? errno : EIO);
    return 1;
}

int DBFile::sync()
{
    if (!isOpen() || m_statsMode || m_readOnly)
        return 1;
    return fileops::sync(m_fd) == 0 ? 0 : writeFailed();
}

int DBFile::add()
{
    dropWalk();
    if (!isOpen() || m_statsMode || m_readOnly)
        return 1;
    int slot = 0;
    while (slot < kSlotCount && inUse(slot))
        ++slot;
    if (slot == kSlotCount)
        return 1;

    // A file may end before its last slots (a cut-off tail). Zero fillers
    // carry it up to the new slot so the record lands where its number says;
    // the bytes of a partial last record are kept.
    const std::int64_t start = slotPosition(slot);
    if (fileLength() < start && fileops::ftruncate(m_fd, off_t(start)) != 0)
        return writeFailed();

    // The record reaches the disk before the header that calls its slot
    // used: a power cut between the two leaves a free slot with bytes in it,
    // never a used slot whose record never arrived.
    m_current = slot;
    m_header[kInUseOffset + slot] = 1;
    if (writeRecord() != 0) {
        m_header[kInUseOffset + slot] = 0;
        return 1;
    }
    // In a batch the header waits for the batch's end, when every record of
    // the batch is on the disk.
    if (m_batchDepth > 0) {
        m_headerPending = true;
        return 0;
    }
    if (sync() != 0) {
        // The file's header still calls the slot free; so must the image.
        m_header[kInUseOffset + slot] = 0;
        return 1;
    }
    if (writeHeader() != 0 || sync() != 0) {
        // The header may have reached the file in part, or not for good:
        // it is written again as it was, calling the slot free.
        m_header[kInUseOffset + slot] = 0;
        putBackHeader();
        return 1;
    }
    return 0;
}

int DBFile::remove()
{
    dropWalk();
    if (!isOpen() || m_statsMode || m_readOnly || !hasRecords() || !inUse(m_current))
        return 1;
    const int removed = m_current;
    m_header[kInUseOffset + removed] = 0;
    if (m_batchDepth > 0)
        m_headerPending = true;
    else if (writeHeader() != 0 || sync() != 0) {
        // The file is to keep the record, and so must the image, or the two
        // part: the header goes back as it was.
        m_header[kInUseOffset + removed] = 1;
        putBackHeader();
        return 1;
    }
    for (int slot = removed + 1; slot < kSlotCount; ++slot)
        if (inUse(slot)) {
            m_current = slot;
            return 0;
        }
    for (int slot = removed - 1; slot >= 0; --slot)
        if (inUse(slot)) {
            m_current = slot;
            return 0;
        }
    return 0;
}

int DBFile::count() const
{
    if (m_statsMode)
        return bytes::getI16(m_statsHeader + kStatsRecordCountOffset);
    int n = 0;
    for (int slot = 0; slot < kSlotCount; ++slot)
        n += inUse(slot) ? 1 : 0;
    return n;
}

bool DBFile::hasRecords() const
{
    if (m_statsMode)
        return bytes::getI16(m_statsHeader + kStatsRecordCountOffset) != 0;
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (inUse(slot))
            return true;
    return false;
}

int DBFile::slotCount() const
{
    if (m_statsMode)
        return bytes::getI16(m_statsHeader + kStatsSlotCountOffset);
    const int size = recordSize();
    const std::int64_t length = fileLength();
    if (!isOpen() || size <= 0 || length <= kHeaderSize)
        return 0;
    return int((length - kHeaderSize) / size);
}

bool DBFile::isUsed(int slot) const
{
    if (slot < 0 || slot >= kSlotCount)
        return false;
    return m_statsMode || inUse(slot);
}

int DBFile::recordSize() const
{
    if (m_statsMode)
        return bytes::getI16(m_statsHeader + kStatsStrideOffset) - 1;
    return bytes::getI32(m_header + kRecordSizeOffset);
}

int DBFile::year() const
{
    if (m_statsMode)
        return bytes::getI16(m_statsHeader + kStatsYearOffset);
    return bytes::getI32(m_header + kYearOffset);
}

int DBFile::firstRecordIndex() const
{
    return m_statsMode ? bytes::getI16(m_statsHeader + kStatsFirstRecordOffset) : 0;
}

int DBFile::probe(const char* path, Probe& out)
{
    out = Probe{};
    const std::string copy = ReadOnlySession::madeCopyOf(path);
    if (!copy.empty())
        path = copy.c_str();
    if (!path || !isRegularFile(path)) {
        out.failure = "no such file";
        return 1;
    }
    const int fd = openFile(path, O_RDONLY);
    if (fd < 0) {
        out.failure = std::string("cannot be opened: ") + std::strerror(errno);
        return 1;
    }
    out.statisticsMode = isStatisticsPath(path);
    std::uint8_t header[kHeaderSize] = {};
    out.failure = readHeader(fd, out.statisticsMode, header);
    ::close(fd);
    if (!out.failure.empty())
        return 1;
    out.recordSize = storedRecordSize(out.statisticsMode, header);
    return 0;
}
