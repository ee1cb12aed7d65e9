/*
 * Tracks heap blocks by kind and source site, and writes a leak report when the global allocator
 * is destroyed. The static `allocateBuffer`, `allocateChars` and the release functions create or
 * free the memory and call `registerBlock` or `unregisterBlock`. These forward to the global
 * instance only while one exists. Each registered block gets a rising serial in `m_liveBlocks`,
 * and its kind's hit counter is raised. `writeReport` prints the counters, then the blocks still
 * registered in serial order, to the log opened by the constructor.
 */
#include "records/MyMemory.h"

#include "records/ReadOnlySession.h"

#include <cstring>

// Null until `ensureAllocator`; blocks allocated while it is null are never registered.
MyMemory* MyMemory::s_global = nullptr;

namespace {

// Indexed by the `MemKind` value, so the order must match the enum exactly. There are 52 names,
// one per kind.
constexpr const char* kKindNames[kMemKindCount] = {
    "Unknown",          "Char",               "IntMap",          "PlayerFile",
    "Player",           "PlayerInfo",         "PlayerStats",     "PlayerQuery",
    "PlayerQueryNode",  "PlyrList",           "PlyrStrMap",      "PlyrIntMap",
    "PlyrSingularIntMap", "TeamFile",         "Team",            "TeamRosterStruct",
    "TeamQuery",        "TeamQueryNode",      "TeamList",        "TeamStrMap",
    "TeamIntMap",       "DivisionFile",       "Division",        "DivisionQuery",
    "DivisionQueryNode", "DivList",           "DivStrMap",       "DivIntMap",
    "ReportFile",       "Report",             "ReportGenerator", "ReportQuery",
    "ReportQueryNode",  "RptList",            "RptStrMap",       "RptIntMap",
    "StrBuf",           "Preferences",        "SeasonState",     "Sticky",
    "Pro",              "MapFactory",         "ScoringSystem",   "Schedule",
    "ExportHTML",       "SiteStrMap",         "SiteIntMap",      "ScheduleFantWeek",
    "PrefStruct",       "StickyStruct",       "StateStruct",     "SiteMapStruct",
};

const char kRule[] = "============================================================";

// The report's columns: a value shorter than the width is padded with blanks;
// a longer one is cut to the width and followed by one blank.
std::string field(const std::string& value, std::size_t width)
{
    // For example, ("abc", 5) gives "abc  " and ("abcdef", 3) gives "abc ". A value exactly as
    // long as the width also takes the cut branch, so ("abcde", 5) gives "abcde ".
    if (value.size() < width)
        return value + std::string(width - value.size(), ' ');
    return value.substr(0, width) + ' ';
}

std::string paddedKindName(int kind)
{
    return field(kKindNames[kind], 19);
}

// The file name without its folders, at most 19 characters. Both separators
// are honoured, so compiler paths on any system give the bare name.
void copySourceName(char (&out)[20], const char* path)
{
    // A null path is treated as empty.
    const char* name = path ? path : "";
    // The text after the last separator wins, so "src/records/Team.cpp" and "src\records\Team.cpp"
    // both give "Team.cpp".
    for (const char* p = name; *p; ++p)
        if (*p == '\\' || *p == '/')
            name = p + 1;
    // `strncpy` does not terminate a 19-character cut, so the last byte is set explicitly.
    std::strncpy(out, name, 19);
    out[19] = '\0';
}

} // namespace

const char* memKindName(MemKind kind)
{
    const int k = static_cast<int>(kind);
    // An out-of-range kind gives "" rather than reading past the table.
    return k < kMemKindCount ? kKindNames[k] : "";
}

MyMemory::MyMemory()
{
    // A reader beside the league's writer leaves the writer's report alone.
    if (!ReadOnlySession::active())
        m_logFile = std::fopen("mem_log.txt", "w+");
}

MyMemory::~MyMemory()
{
    // The report must be written while the log is still open.
    writeReport();
    if (m_logFile)
        std::fclose(m_logFile);
}

void MyMemory::ensureAllocator()
{
    if (!s_global)
        s_global = new MyMemory();
}

void MyMemory::destroyAllocator()
{
    // `s_global` is cleared before the delete, so blocks released during or after destruction are
    // no longer looked up.
    MyMemory* allocator = s_global;
    s_global = nullptr;
    delete allocator;
}

void* MyMemory::allocateBuffer(MemKind kind, const char* file, int line)
{
    // Kinds that are not buffer kinds have size 0 and get null, with nothing registered.
    const std::size_t size = memKindBufferSize(kind);
    if (size == 0)
        return nullptr;
    void* buffer = new (std::nothrow) unsigned char[size]();
    if (buffer)
        registerBlock(buffer, kind, file, line);
    return buffer;
}

void MyMemory::releaseBuffer(void* buffer, const char* file, int line)
{
    if (!buffer)
        return;
    unregisterBlock(buffer, file, line);
    delete[] static_cast<unsigned char*>(buffer);
}

char* MyMemory::allocateChars(std::size_t size, const char* file, int line)
{
    // A request for 0 bytes still gets one byte, so a successful call never returns null.
    char* buffer = new (std::nothrow) char[size == 0 ? 1 : size]();
    if (buffer)
        registerBlock(buffer, MemKind::Char, file, line);
    return buffer;
}

void MyMemory::releaseChars(char* buffer, const char* file, int line)
{
    if (!buffer)
        return;
    unregisterBlock(buffer, file, line);
    delete[] buffer;
}

void MyMemory::registerBlock(const void* block, MemKind kind, const char* file, int line)
{
    if (s_global)
        s_global->addBlock(block, kind, file, line);
}

void MyMemory::unregisterBlock(const void* block, const char* file, int line)
{
    if (s_global)
        s_global->removeBlock(block, file, line);
}

void MyMemory::addBlock(const void* block, MemKind kind, const char* file, int line)
{
    LiveBlock entry;
    entry.kind = static_cast<std::uint8_t>(kind);
    entry.path = file;
    entry.line = line;
    try {
        // Serials start at 1. `m_lastSerial` advances only after the insert succeeds, so a failed
        // insert uses up no serial.
        entry.serial = m_lastSerial + 1;
        // An address already present keeps its first entry.
        m_liveBlocks.insert(block, entry);
        ++m_lastSerial;
        ++m_hits[static_cast<int>(kind)];
    } catch (const std::bad_alloc&) {
        // Without room for the entry the block stays unregistered and uncounted.
    }
}

void MyMemory::removeBlock(const void* block, const char* file, int line)
{
    // A block found in the table is simply dropped.
    if (m_liveBlocks.erase(block))
        return;
    // An unknown block is logged with the releasing site, which for `Tracked` handles is the site
    // that took it.
    if (m_logFile) {
        std::fprintf(m_logFile, "    ERROR - removeNode    Node not found\n");
        std::fprintf(m_logFile, "            File: %s    Line: %d\n", file ? file : "", line);
    }
}

std::vector<MyMemStruct> MyMemory::liveBlocksBySerial() const
{
    // Keying by serial lists blocks in allocation order; serials are distinct because each
    // successful add takes a new one.
    std::map<std::int32_t, MyMemStruct> bySerial;
    m_liveBlocks.forEach([&](const LiveBlock& block) {
        MyMemStruct entry;
        entry.serial = block.serial;
        entry.blockKind = block.kind;
        copySourceName(entry.sourceFile, block.path);
        entry.sourceLine = block.line;
        bySerial.emplace(entry.serial, entry);
    });
    std::vector<MyMemStruct> out;
    out.reserve(bySerial.size());
    for (const auto& [serial, entry] : bySerial)
        out.push_back(entry);
    return out;
}

void MyMemory::writeReport()
{
    // Without a log, nothing is printed and the table is left as it is.
    if (!m_logFile)
        return;
    std::FILE* f = m_logFile;
    std::fprintf(f, "%s\n", kRule);
    std::fprintf(f, "==               Memory allocation counters               ==\n");
    std::fprintf(f, "%s\n", kRule);
    std::fprintf(f, "Allocation Object   | # Hits \n");
    std::fprintf(f, "--------------------+--------\n");
    // Every kind is printed, including kinds with zero hits.
    for (int kind = 0; kind < kMemKindCount; ++kind)
        std::fprintf(f, "%s | %d\n", paddedKindName(kind).c_str(), m_hits[kind]);

    const std::vector<MyMemStruct> left = liveBlocksBySerial();
    m_liveBlocks.clear();

    std::fprintf(f, " \n");
    std::fprintf(f, "%s\n", kRule);
    std::fprintf(f, "==              Allocated blocks not released             ==\n");
    std::fprintf(f, "%s\n", kRule);
    if (left.empty()) {
        std::fprintf(f, " NONE: All allocated memory was properly cleaned up!!!\n");
        return;
    }
    std::fprintf(f, " Cntr   | Allocation Object   | File                 | Line\n");
    std::fprintf(f, "--------+---------------------+----------------------+-------\n");
    for (const MyMemStruct& block : left) {
        // A stored kind out of range is printed as "Unknown".
        const int kind = block.blockKind < kMemKindCount ? block.blockKind : 0;
        // `paddedKindName` gives 19 or more characters, and `field(..., 18)` cuts that to 18 plus
        // a blank. The result is 19 wide, matching the header's column.
        std::fprintf(f, " %s | %s | %s | %s\n", field(std::to_string(block.serial), 6).c_str(),
                     field(paddedKindName(kind), 18).c_str(), field(block.sourceFile, 20).c_str(),
                     field(std::to_string(block.sourceLine), 5).c_str());
    }
}
