/*
 * Reads a weekly statistics file through DBFile's read-only open and decodes the current 91-byte
 * record by field code. open() checks the name, opens the file with m_record.bytes as the engine's
 * record area and loads the first record; next() then refills that same area. value() decodes the
 * record's position code first, because defense and special-teams records give the passing and
 * rushing bytes other meanings; text() gives the name.
 */
#include "records/PtsFile.h"

#include "records/Bytes.h"
#include "league/Pro.h"

#include <array>

namespace {

// Indexed by the file's position code; each entry is the position number that value() compares
// with Pro's unit constants. Fourteen entries, matching kFileCodes.
constexpr std::array<int, PtsFile::kFileCodes> kPositionOfFileCode = {0,  1,  2,  4,  5,  6, 10,
                                                                      11, 12, 14, 15, 16, 3, 13};

// True for the eight consecutive field codes starting at firstCode: inGroup(20, 13) holds,
// inGroup(21, 13) does not.
bool inGroup(int code, int firstCode)
{
    return code >= firstCode && code < firstCode + 8;
}

} // namespace

int PtsFile::open(const std::string& path)
{
    // Closing first means a second open() on the same object leaves no earlier file open. Clearing
    // the reason makes failureReason() describe only this attempt.
    close();
    m_failure.clear();
    // Any other name would be opened by the engine as a record file, for
    // reading and writing; a statistics file is never written.
    if (!DBFile::isStatisticsPath(path.c_str())) {
        m_failure = "the name does not end in .pts";
        return 1;
    }
    if (m_file.openForReading(path.c_str(), m_record.bytes, kRecordSize) != 0) {
        m_failure = m_file.failureReason();
        return 1;
    }
    // A file without records is closed again, so isOpen() is false after any failed open().
    if (m_file.first() != 0) {
        m_failure = "it holds no statistics records";
        close();
        return 1;
    }
    return 0;
}

void PtsFile::close()
{
    m_file.close();
}

int PtsFile::translatePosition(int fileCode)
{
    // filePositionCode() sign-extends its byte, so negative codes reach this check too.
    if (fileCode < 0 || fileCode >= kFileCodes)
        return -1;
    return kPositionOfFileCode[std::size_t(fileCode)];
}

int PtsFile::wordAt(int offset) const
{
    return bytes::getI16(m_record.bytes + offset);
}

int PtsFile::value(int code) const
{
    using R = PtsRecord;
    // These four codes read the same bytes whatever the position.
    switch (code) {
    case 1: return wordAt(R::kPlayerId);
    case 3: return byteAt(R::kNflTeam);
    case 4: return translatePosition(filePositionCode());
    case 8: return byteAt(R::kWeek);
    default: break;
    }
    const int position = translatePosition(filePositionCode());
    if (position == Pro::kUnitDEF) {
        switch (code) {
        case 76: return wordAt(R::kPassingYards);
        case 72: return byteAt(R::kDefInterceptions);
        case 73: return byteAt(R::kDefFumbles);
        case 74: return byteAt(R::kDefSacks);
        case 75: return byteAt(R::kDefSafeties);
        case 77: return byteAt(R::kDefPointsAllowed);
        default: break;
        }
        // Defense reuses the passing-TD bytes: code 80 reads offset 41 + 2 = 43. Codes outside
        // 78-85 give 0.
        return inGroup(code, 78) ? byteAt(R::kPassingTds + code - 78) : 0;
    }
    if (position == Pro::kUnitSPE) {
        if (code == 61)
            return wordAt(R::kPassingYards);
        // Special teams: codes 62-69 read offsets 41-48; code 61 above takes the 16-bit yards.
        return inGroup(code, 62) ? byteAt(R::kPassingTds + code - 62) : 0;
    }
    switch (code) {
    case 9: return byteAt(R::kPassesThrown);
    case 10: return byteAt(R::kPassesCompleted);
    case 23: return byteAt(R::kTwoPointPassed);
    case 11: return byteAt(R::kInterceptionsThrown);
    case 12: return wordAt(R::kPassingYards);
    case 24: return byteAt(R::kRushes);
    case 36: return byteAt(R::kTwoPointRushed);
    case 25: return wordAt(R::kRushingYards);
    case 37: return byteAt(R::kReceptions);
    case 49: return byteAt(R::kTwoPointCaught);
    case 38: return wordAt(R::kReceivingYards);
    case 50: return byteAt(R::kExtraPoints);
    case 61: return byteAt(R::kSpecialYards);
    default: break;
    }
    // Each group holds eight codes. Code 28, for example, reads kRushingTds + 2 = 55.
    if (inGroup(code, 13))
        return byteAt(R::kPassingTds + code - 13);
    if (inGroup(code, 26))
        return byteAt(R::kRushingTds + code - 26);
    if (inGroup(code, 39))
        return byteAt(R::kReceivingTds + code - 39);
    if (inGroup(code, 51))
        return byteAt(R::kFieldGoals + code - 51);
    if (inGroup(code, 62))
        return byteAt(R::kSpecialTds + code - 62);
    return 0;
}

std::string PtsFile::text(int code) const
{
    if (code != 2)
        return {};
    // Reads at most 29 characters, so the 30-byte field's last byte is never included.
    return bytes::getText(m_record.bytes + PtsRecord::kName, PtsRecord::kNameSize - 1);
}
