#pragma once

// The tracked allocator. Every object, record buffer and container of the
// program is built and handed back through it, by kind, with the requesting
// source file and line. It counts allocations per kind, remembers every block
// still in use, and when it is destroyed writes "mem_log.txt": the counters and
// every block that was never handed back. An allocator made during a
// read-only session writes none.
//
// Blocks are normally held in Tracked<T> handles (see below), whose deleter
// hands the block back, so a block cannot be forgotten. Source paths are
// kept by reference: pass __FILE__ (GM_HERE) or another string that lives
// as long as the program.

#include "records/BlockTable.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#define GM_HERE __FILE__, __LINE__

enum class MemKind : std::uint8_t {
    Unknown = 0,
    Char,
    IntMap,
    PlayerFile,
    Player,
    PlayerInfo,
    PlayerStats,
    PlayerQuery,
    PlayerQueryNode,
    PlyrList,
    PlyrStrMap,
    PlyrIntMap,
    PlyrSingularIntMap,
    TeamFile,
    Team,
    TeamRosterStruct,
    TeamQuery,
    TeamQueryNode,
    TeamList,
    TeamStrMap,
    TeamIntMap,
    DivisionFile,
    Division,
    DivisionQuery,
    DivisionQueryNode,
    DivList,
    DivStrMap,
    DivIntMap,
    ReportFile,
    Report,
    ReportGenerator,
    ReportQuery,
    ReportQueryNode,
    RptList,
    RptStrMap,
    RptIntMap,
    StrBuf,
    Preferences,
    SeasonState,
    Sticky,
    Pro,
    MapFactory,
    ScoringSystem,
    Schedule,
    ExportHTML,
    SiteStrMap,
    SiteIntMap,
    ScheduleFantWeek,
    PrefStruct,
    StickyStruct,
    StateStruct,
    SiteMapStruct,
};

constexpr int kMemKindCount = 52;

// The name printed in the leak report ("Unknown", "Char", ...).
const char* memKindName(MemKind kind);

// Size in bytes of the plain-buffer kinds (query nodes, roster, schedule week
// and record buffers); 0 for every other kind.
constexpr std::size_t memKindBufferSize(MemKind kind)
{
    switch (kind) {
    case MemKind::PlayerQueryNode: return 2096;
    case MemKind::TeamRosterStruct: return 96;
    case MemKind::TeamQueryNode: return 4196;
    case MemKind::DivisionQueryNode: return 500;
    case MemKind::ReportQueryNode: return 500;
    case MemKind::ScheduleFantWeek: return 4096;
    case MemKind::PrefStruct: return 848;
    case MemKind::StickyStruct: return 128;
    case MemKind::StateStruct: return 356;
    case MemKind::SiteMapStruct: return 768;
    default: return 0;
    }
}

// Entities bound to their record file; they are built with allocateRecord.
constexpr bool isRecordKind(MemKind kind)
{
    return kind == MemKind::Player || kind == MemKind::Team || kind == MemKind::Division ||
           kind == MemKind::Report;
}

// The kind a type is allocated under. A tracked class names its kind with
// `static constexpr MemKind kMemKind`; containers and other types that cannot
// carry a member specialise this template beside their declaration.
template <class T>
struct MemKindOf {
    static constexpr MemKind value = T::kMemKind;
};

// One live block as the allocator keeps it.
struct MyMemStruct {
    std::int32_t serial = 0;
    std::uint8_t blockKind = 0;
    char sourceFile[20] = {};
    std::int32_t sourceLine = 0;
};

class MyMemory {
public:
    // The global reference: null before ensureAllocator and after destroyAllocator.
    static MyMemory* global() { return s_global; }
    static void ensureAllocator();
    // Writes the report, closes the log and destroys the allocator.
    static void destroyAllocator();

    // Builds an object (or a plain buffer type) of T's kind and registers it.
    // Null when memory is short; nothing is registered then.
    template <class T, class... Args>
    static T* allocate(const char* file, int line, Args&&... args)
    {
        constexpr MemKind kind = MemKindOf<T>::value;
        static_assert(kind != MemKind::Unknown && kind != MemKind::Char && !isRecordKind(kind),
                      "this kind is not built with allocate");
        static_assert(memKindBufferSize(kind) == 0 || memKindBufferSize(kind) == sizeof(T),
                      "a buffer type must have its kind's size");
        return build<T>(kind, file, line, std::forward<Args>(args)...);
    }

    // Builds a Player, Team, Division or Report bound to its record file.
    template <class T, class File>
    static T* allocateRecord(const char* file, int line, File& recordFile)
    {
        constexpr MemKind kind = MemKindOf<T>::value;
        static_assert(isRecordKind(kind), "allocateRecord builds entity records only");
        return build<T>(kind, file, line, recordFile);
    }

    // Hands back an object, buffer or container; destroys it even when the
    // allocator does not know it (after writing the unknown-block lines).
    template <class T>
    static void release(T* object, const char* file, int line)
    {
        if (!object)
            return;
        unregisterBlock(object, file, line);
        delete object;
    }

    template <class T>
    static void releaseContainer(T* container, const char* file, int line)
    {
        release(container, file, line);
    }

    // A plain zero-filled buffer of one of the buffer kinds; null for every
    // other kind (objects are built with allocate<T>, players and the other
    // entities with allocateRecord).
    static void* allocateBuffer(MemKind kind, const char* file, int line);
    static void releaseBuffer(void* buffer, const char* file, int line);

    // A zero-filled text buffer of `size` bytes, registered as kind Char.
    static char* allocateChars(std::size_t size, const char* file, int line);
    static void releaseChars(char* buffer, const char* file, int line);

    // Registration, used by the operations above. Blocks are registered only
    // while an allocator exists.
    static void registerBlock(const void* block, MemKind kind, const char* file, int line);
    static void unregisterBlock(const void* block, const char* file, int line);

    // Inspection.
    int hits(MemKind kind) const { return m_hits[static_cast<int>(kind)]; }
    std::vector<MyMemStruct> liveBlocksBySerial() const;

    MyMemory(const MyMemory&) = delete;
    MyMemory& operator=(const MyMemory&) = delete;

private:
    MyMemory();
    ~MyMemory();

    template <class T, class... Args>
    static T* build(MemKind kind, const char* file, int line, Args&&... args)
    {
        T* object = new (std::nothrow) T(std::forward<Args>(args)...);
        if (object)
            registerBlock(object, kind, file, line);
        return object;
    }

    void addBlock(const void* block, MemKind kind, const char* file, int line);
    void removeBlock(const void* block, const char* file, int line);
    void writeReport();

    static MyMemory* s_global;

    std::FILE* m_logFile = nullptr;
    std::int32_t m_lastSerial = 0;
    // Looked up on every allocation and release; the report orders by serial.
    // What the table keeps of a block; the report's file name is cut from
    // the path only when a block is listed.
    struct LiveBlock {
        std::int32_t serial = 0;
        std::uint8_t kind = 0;
        std::int32_t line = 0;
        const char* path = nullptr;
    };
    BlockTable<LiveBlock> m_liveBlocks{16384};
    std::int32_t m_hits[kMemKindCount] = {};
};

// Ownership handles. The deleter remembers the site that took the block, which
// stands as the releasing site in the log should the block be unknown.
template <class T>
struct TrackedDelete {
    const char* file = "";
    int line = 0;
    void operator()(T* object) const noexcept { MyMemory::release(object, file, line); }
};

template <class T>
using Tracked = std::unique_ptr<T, TrackedDelete<T>>;

template <class T, class... Args>
Tracked<T> makeTracked(const char* file, int line, Args&&... args)
{
    return Tracked<T>(MyMemory::allocate<T>(file, line, std::forward<Args>(args)...),
                      TrackedDelete<T>{file, line});
}

template <class T, class File>
Tracked<T> makeTrackedRecord(const char* file, int line, File& recordFile)
{
    return Tracked<T>(MyMemory::allocateRecord<T>(file, line, recordFile),
                      TrackedDelete<T>{file, line});
}

struct TrackedCharsDelete {
    const char* file = "";
    int line = 0;
    void operator()(char* buffer) const noexcept { MyMemory::releaseChars(buffer, file, line); }
};

using TrackedChars = std::unique_ptr<char[], TrackedCharsDelete>;

inline TrackedChars makeTrackedChars(std::size_t size, const char* file, int line)
{
    return TrackedChars(MyMemory::allocateChars(size, file, line), TrackedCharsDelete{file, line});
}
