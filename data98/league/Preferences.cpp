/*
 * Keeps the preferences as one fixed-size byte record in memory, backed by a record file. A table
 * maps each numeric code to an offset, a width (one byte or a 32-bit integer) and a default. value
 * and setNumber find a code's entry by linear search and read or write at its offset. The
 * background image path lives in a separate text area that only text and setText touch. The
 * constructor fills in the defaults, load opens or creates the file, and save writes the memory
 * copy back through update.
 */
#include "league/Preferences.h"

#include "records/Bytes.h"
#include "records/CodePage.h"
#include "records/RecordFiles.h"

#include <cstring>

namespace {

struct PrefField {
    int code;
    int offset;
    bool isByte;
    int defaultValue;
};

// Code 8010 has no entry, so value and setNumber treat it as unknown. Offsets 40 to 551 are left
// free for the background text.
constexpr PrefField kFields[] = {
    {8000, 0, false, 1997},         {8001, 4, false, 0},         {8002, 8, false, 0},
    {8003, 12, true, 1},            {8004, 16, false, 0},        {8005, 20, false, 0},
    {8006, 24, false, 0},           {8007, 28, false, 0},        {8008, 32, false, 200},
    {8009, 36, false, 0},           {8011, 552, true, 0},        {8012, 556, false, 25},
    {8013, 560, true, 1},           {8014, 561, true, 1},        {8015, 564, false, 0x00CCFFCC},
    {8016, 568, false, 0x00CCFFFF}, {8017, 572, false, 0x00FFFFCC}, {8018, 576, true, 1},
    {8019, 577, true, 0},           {8020, 580, false, 0},       {8021, 584, true, 0},
    {8022, 585, true, 2},           {8023, 586, true, 6},        {8024, 587, true, 4},
    {8025, 588, true, 2},           {8026, 589, true, 2},        {8027, 590, true, 2},
    {8028, 591, true, 2},
};

const PrefField* fieldOf(int code)
{
    for (const PrefField& f : kFields)
        if (f.code == code)
            return &f;
    return nullptr;
}

} // namespace

Preferences::Preferences()
    : m_record(makeTracked<PrefStruct>(GM_HERE))
{
    resetToDefaults();
}

void Preferences::resetToDefaults()
{
    // Zeroing first empties everything the table does not cover, including the background path.
    std::memset(m_record->bytes, 0, PrefStruct::kSize);
    for (const PrefField& f : kFields)
        setNumber(f.code, f.defaultValue);
}

void Preferences::load()
{
    // A file that opens and holds a record keeps its stored values. Any other outcome falls
    // through to openOrCreateRecordFile.
    if (m_file.open(kFileName, m_record.get(), PrefStruct::kSize) == 0 && m_file.hasRecords())
        return;
    m_file.close();
    // If opening or creating fails, the program carries on with the defaults in memory.
    if (openOrCreateRecordFile(m_file, kFileName, m_record.get(), PrefStruct::kSize, kFileYear) != 0) {
        resetToDefaults();
        return;
    }
    // An empty file gets one record, so save has a record to update.
    resetToDefaults();
    if (!m_file.hasRecords())
        m_file.add();
}

std::string Preferences::saveFailureMessage() const
{
    return std::string("The preferences could not be written to ") + kFileName + ": " + failureReason() + ".";
}

int Preferences::save()
{
    return m_file.update();
}

int Preferences::value(int code) const
{
    const PrefField* f = fieldOf(code);
    if (!f)
        return 0;
    const std::uint8_t* p = m_record->bytes + f->offset;
    // Byte fields are sign-extended, so a stored 0xFF reads back as -1.
    return f->isByte ? int(static_cast<std::int8_t>(*p)) : bytes::getI32(p);
}

int Preferences::setNumber(int code, int value)
{
    const PrefField* f = fieldOf(code);
    // -32767 marks an unknown code, 8010 among them.
    if (!f)
        return -32767;
    std::uint8_t* p = m_record->bytes + f->offset;
    if (f->isByte)
        *p = static_cast<std::uint8_t>(value);
    else
        bytes::putI32(p, value);
    return 0;
}

std::string Preferences::text(int code) const
{
    // Every code except 8010 reads as empty text.
    if (code != kBackgroundImage)
        return {};
    return bytes::getText(m_record->bytes + PrefStruct::kBackgroundOffset, PrefStruct::kBackgroundSize);
}

int Preferences::setText(int code, const std::string& text)
{
    if (code != kBackgroundImage)
        return -32767;
    // A path, kept as the system gave it: cut, it must still end on a whole character.
    const std::string_view kept = codepage::cutUtf8(text, PrefStruct::kBackgroundSize - 1);
    bytes::putText(m_record->bytes + PrefStruct::kBackgroundOffset, PrefStruct::kBackgroundSize,
                   std::string(kept));
    return 0;
}
