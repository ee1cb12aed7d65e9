#pragma once

// The program-wide file of report definitions "REPORTS.DB" (one 9396-byte
// record per definition, in the working folder), the record layout, and the
// catalogue of reportable data items: list names, default captions and kinds.

#include "records/Bytes.h"
#include "records/DBFile.h"
#include "league/FieldKind.h"
#include "records/MyMemory.h"
#include "league/PlayerQuery.h"
#include "league/TeamQuery.h"

#include <cstdint>
#include <string>

class SeasonState;
class Report;

// One column: the data item it shows and its caption.
struct ReportColumn {
    static constexpr int kSize = 40;
    static constexpr int kItemId = 0;                        // int32; 0 = empty entry
    static constexpr int kNumeric = 4;                       // 0 or 1
    static constexpr int kCaption = 5, kCaptionSize = 35;    // at most 34 characters
    std::uint8_t bytes[kSize];

    int itemId() const { return bytes::getI32(bytes + kItemId); }
    void setItemId(int item) { bytes::putI32(bytes + kItemId, item); }
    bool numeric() const { return bytes[kNumeric] != 0; }
    void setNumeric(bool numeric) { bytes[kNumeric] = numeric ? 1 : 0; }
    std::string caption() const { return bytes::getText(bytes + kCaption, kCaptionSize); }
    // Longer captions are cut to the field.
    void setCaption(const std::string& text) { bytes::putText(bytes + kCaption, kCaptionSize, text); }
};
static_assert(sizeof(ReportColumn) == ReportColumn::kSize);

// A section header over a run of columns.
struct ReportSection {
    static constexpr int kSize = 40;
    static constexpr int kFirstColumn = 0;                   // int32; -1 = unused
    static constexpr int kLastColumn = 4;                    // int32; -1 = unused
    static constexpr int kText = 8, kTextSize = 32;          // at most 31 characters
    std::uint8_t bytes[kSize];

    int firstColumn() const { return bytes::getI32(bytes + kFirstColumn); }
    void setFirstColumn(int column) { bytes::putI32(bytes + kFirstColumn, column); }
    int lastColumn() const { return bytes::getI32(bytes + kLastColumn); }
    void setLastColumn(int column) { bytes::putI32(bytes + kLastColumn, column); }
    std::string text() const { return bytes::getText(bytes + kText, kTextSize); }
    void setText(const std::string& text) { bytes::putText(bytes + kText, kTextSize, text); }
    bool used() const { return firstColumn() >= 0; }
};
static_assert(sizeof(ReportSection) == ReportSection::kSize);

struct ReportRecord {
    static constexpr int kSize = 9396;
    static constexpr int kReportId = 0;                      // int32
    static constexpr int kReserved = 4;                      // int32, always 0
    static constexpr int kKind = 8;                          // int8
    static constexpr int kName = 9, kNameSize = 64;          // at most 63 characters
    static constexpr int kHeader = 73, kHeaderSize = 64;     // at most 63 characters
    static constexpr int kEditable = 137;
    static constexpr int kInTree = 138;
    static constexpr int kDeletable = 139;
    static constexpr int kTotalsRow = 140;
    static constexpr int kColumns = 144, kColumnCount = 64;
    static constexpr int kSections = 2704, kSectionCount = 10;
    static constexpr int kPlayerRows = 3104;
    static constexpr int kTeamRows = 5200;
    static_assert(kColumns + kColumnCount * ReportColumn::kSize == kSections);
    static_assert(kSections + kSectionCount * ReportSection::kSize == kPlayerRows);
    static_assert(kPlayerRows + PlayerQueryNode::kSize == kTeamRows);
    static_assert(kTeamRows + TeamQueryNode::kSize == kSize);
    std::uint8_t bytes[kSize];

    ReportColumn& column(int i) { return *reinterpret_cast<ReportColumn*>(bytes + kColumns + i * ReportColumn::kSize); }
    const ReportColumn& column(int i) const
    {
        return *reinterpret_cast<const ReportColumn*>(bytes + kColumns + i * ReportColumn::kSize);
    }
    ReportSection& section(int i)
    {
        return *reinterpret_cast<ReportSection*>(bytes + kSections + i * ReportSection::kSize);
    }
    const ReportSection& section(int i) const
    {
        return *reinterpret_cast<const ReportSection*>(bytes + kSections + i * ReportSection::kSize);
    }
    PlayerQueryNode& playerRows() { return *reinterpret_cast<PlayerQueryNode*>(bytes + kPlayerRows); }
    const PlayerQueryNode& playerRows() const { return *reinterpret_cast<const PlayerQueryNode*>(bytes + kPlayerRows); }
    TeamQueryNode& teamRows() { return *reinterpret_cast<TeamQueryNode*>(bytes + kTeamRows); }
    const TeamQueryNode& teamRows() const { return *reinterpret_cast<const TeamQueryNode*>(bytes + kTeamRows); }
};
static_assert(sizeof(ReportRecord) == ReportRecord::kSize);

// Report kinds; the kind is also the report tree group that lists it.
enum ReportKind : int {
    kFranchiseReport = 2,
    kFranchiseOverview = 3,
    kPlayerReport = 4,
    kPlayerOverview = 5,
    kNflTeamOverview = 6,
    kSeasonOverview = 7,
    kReportPack = 8,
    kMiscellaneousReport = 9,
};

class ReportFile {
public:
    static constexpr MemKind kMemKind = MemKind::ReportFile;
    static constexpr int kRecordSize = ReportRecord::kSize;
    static constexpr const char* kFileName = "REPORTS.DB";

    // New stock definitions take their ids from the season state.
    explicit ReportFile(SeasonState& state);
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    // Opens "REPORTS.DB" in the working folder; when it cannot be opened,
    // makes it with the stock definitions and opens it again. A year below
    // 1900 fails with 1.
    int openForSeason(int year);

    // Fill a column entry from the player (items below 110) or franchise
    // catalogue: 0, -32767 for an item without a default caption (id and
    // numeric byte still set), 1 without an entry.
    static int defaultPlayerColumn(int item, ReportColumn* entry);
    static int defaultFranchiseColumn(int item, ReportColumn* entry);
    // The list name; empty when the item has none.
    static std::string itemName(int item);
    // Player list first, then franchise list; -32767 when not found.
    static int itemNumber(const std::string& name);
    // The item's value kind as its entity defines it; Number above 2097.
    static FieldKind itemKind(int item);
    // The catalogue's list names in catalogue order (what the wizard offers).
    static int playerItemCount();
    static int playerItemAt(int index);
    static int franchiseItemCount();
    static int franchiseItemAt(int index);

    static bool isWholeSeasonReport(const Report& definition);

    DBFile& file() { return m_file; }
    ReportRecord& record() { return m_record; }
    SeasonState& seasonState() { return m_state; }

    // Gives a definition the next report id the season state hands out;
    // false when none could be handed out.
    bool takeNextId(Report& definition);

private:
    int writeStockDefinitions();
    // Gives a definition the next report id; false when none is left.

    SeasonState& m_state;
    // Declared before the engine, which clears it when it closes.
    ReportRecord m_record{};
    DBFile m_file;
};
