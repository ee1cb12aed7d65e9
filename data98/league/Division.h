#pragma once

// A division in memory, bound to the season's division file. Codes: 3000 id,
// 3001 league number, 3002 long name, 3003 abbreviation, 3004/3005 the
// number of member entries that are 0 or more / below 0.

#include "league/FieldKind.h"
#include "records/MyMemory.h"

#include <array>
#include <string>

class DivisionFile;

class Division {
public:
    static constexpr MemKind kMemKind = MemKind::Division;

    // Loads from the file's record area and current slot.
    explicit Division(DivisionFile& file);
    Division(const Division&) = delete;
    Division& operator=(const Division&) = delete;

    int load();
    int save();
    int insert();
    int remove();

    FieldKind fieldKind(int code) const;
    int value(int code) const;
    // The week is ignored; divisions have no weekly figures. It lets the
    // queries read every entity the same way.
    int value(int code, int /*week*/) const { return value(code); }
    std::string text(int code) const;
    int setNumber(int code, int value);
    int setText(int code, const std::string& text);

    int slot() const { return m_slot; }
    int id() const { return m_divisionId; }
    DivisionFile& file() const { return m_file; }

private:
    void copyToRecordArea() const;

    DivisionFile& m_file;
    int m_slot = -1;
    int m_divisionId = 0;
    int m_leagueId = 0;
    std::string m_longName;
    std::string m_abbreviation;
    std::array<int, 16> m_members{};
};
