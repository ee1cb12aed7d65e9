#pragma once

// One report definition in memory: a copy of its record, bound to the report
// file. Scalar fields are read and written by number:
//   6000 id, 6001 reserved word, 6002 kind, 6003 name, 6004 header,
//   6005 totals row, 6006 used columns (read only), 6007 used sections
//   (read only), 6008 editable, 6009 in tree, 6010 deletable (write only;
//   the flags have their own readers).

#include "records/MyMemory.h"
#include "reports/ReportFile.h"

#include <string>

class Report {
public:
    static constexpr MemKind kMemKind = MemKind::Report;

    static constexpr int kIdField = 6000;
    static constexpr int kReservedField = 6001;
    static constexpr int kKindField = 6002;
    static constexpr int kNameField = 6003;
    static constexpr int kHeaderField = 6004;
    static constexpr int kTotalsRowField = 6005;
    static constexpr int kUsedColumnsField = 6006;
    static constexpr int kUsedSectionsField = 6007;
    static constexpr int kEditableField = 6008;
    static constexpr int kInTreeField = 6009;
    static constexpr int kDeletableField = 6010;

    // Results.
    static constexpr int kFileClosed = 1;
    static constexpr int kBadIndex = 1;
    static constexpr int kBadEntry = 2;
    static constexpr int kFull = 6;

    // Copies the file's record area and takes the file's current slot (the
    // cache walks the file this way).
    explicit Report(ReportFile& file);
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // -1 for a number without a readable field.
    int intField(int number) const;
    // Flags store 0 or 1. Unknown numbers write nothing (result 1).
    int setIntField(int number, int value);
    // 6003 and 6004; other numbers give empty text / write nothing.
    std::string textField(int number) const;
    // Cut to the field's 63 characters.
    int setTextField(int number, const std::string& text);

    // By kind: player reports the player catalogue, franchise reports the
    // franchise catalogue; other kinds fill nothing (result 1).
    int defaultColumn(int item, ReportColumn* entry) const;

    // Copies answer 1 for an index outside 0-63 (2 without an entry).
    int column(int i, ReportColumn* out) const;
    int setColumn(int i, const ReportColumn* entry);
    // 2 without an entry or item, 6 when all 64 are in use.
    int appendColumn(const ReportColumn* entry);
    // Removing and moving answer 2 and change nothing for an index out of
    // range, an empty entry, or (moving down) an empty neighbour. Sections
    // are not adjusted.
    int removeColumn(int i);
    int moveColumnUp(int i);
    int moveColumnDown(int i);

    // Copies answer 1 for an index outside 0-9 (2 without an entry).
    int section(int i, ReportSection* out) const;
    int setSection(int i, const ReportSection* entry);
    // 2 without an entry or for a range that is not within columns 0-63;
    // 6 when ten sections are in use or the result would need more than ten
    // entries (nothing changes then).
    int appendSection(const ReportSection* entry);
    // 2 for an index outside 0-9.
    int removeSection(int i);
    // Keeps the used sections ordered and contiguous from column 0; runs
    // beyond the ten entries are dropped (appendSection refuses them first).
    void normalizeSections();

    void playerRows(PlayerQueryNode* out) const;
    void setPlayerRows(const PlayerQueryNode& node);
    void teamRows(TeamQueryNode* out) const;
    void setTeamRows(const TeamQueryNode& node);

    // All four answer 1 while the file is closed. save writes over the
    // definition's own slot only; insert takes a new slot; load reads the
    // slot back (or, without one, takes the file's current record and slot).
    // remove frees the slot and leaves the definition with slot -1, so it
    // cannot write over whatever takes that slot next.
    int save();
    int insert();
    int load();
    int remove();
    // Zeros, unused sections, initial query nodes; the slot is kept.
    void clear();

    // Shorthands for the generator and the tree.
    int id() const { return intField(kIdField); }
    int kind() const { return intField(kKindField); }
    std::string name() const { return textField(kNameField); }
    std::string header() const { return textField(kHeaderField); }
    bool editable() const { return m_record.bytes[ReportRecord::kEditable] != 0; }
    bool inTree() const { return m_record.bytes[ReportRecord::kInTree] != 0; }
    bool deletable() const { return m_record.bytes[ReportRecord::kDeletable] != 0; }
    bool totalsRow() const { return m_record.bytes[ReportRecord::kTotalsRow] != 0; }
    int usedColumns() const { return intField(kUsedColumnsField); }
    int usedSections() const { return intField(kUsedSectionsField); }
    // The used columns up to the first empty entry: what a page shows.
    int leadingColumns() const
    {
        int n = 0;
        while (n < ReportRecord::kColumnCount && m_record.column(n).itemId() > 0)
            ++n;
        return n;
    }
    const ReportColumn& columnAt(int i) const { return m_record.column(i); }
    const ReportSection& sectionAt(int i) const { return m_record.section(i); }
    PlayerQueryNode& playerRowsNode() { return m_record.playerRows(); }
    const PlayerQueryNode& playerRowsNode() const { return m_record.playerRows(); }
    TeamQueryNode& teamRowsNode() { return m_record.teamRows(); }
    const TeamQueryNode& teamRowsNode() const { return m_record.teamRows(); }

    int slot() const { return m_slot; }
    const ReportRecord& record() const { return m_record; }
    ReportFile& file() const { return m_file; }

private:
    ReportFile& m_file;
    int m_slot = -1;
    ReportRecord m_record{};
};
