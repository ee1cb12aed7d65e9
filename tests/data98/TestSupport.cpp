/*
 * Gives the data tests their shared file helpers. TempDirTest moves each test into a fresh,
 * uniquely named folder under the system temp directory, and moves back out before deleting it.
 * The read and write helpers handle whole files, as bytes or text, relative to that current
 * folder. folderSnapshot records a folder tree so it can be compared before and after.
 * recordFileImage builds a zeroed record file with its header marks; the fixtures then fill it
 * slot by slot.
 */
#include "TestSupport.h"

#include "records/Bytes.h"

#include <fstream>
#include <iterator>
#include <random>
#include <unistd.h>

void TempDirTest::SetUp()
{
    // Saved so that TearDown can leave the folder before removing it.
    m_previous = std::filesystem::current_path();
    std::random_device rd;
    // The process id and a random number keep parallel test runs out of each other's folders.
    m_dir = std::filesystem::temp_directory_path() /
            ("gridmark-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(m_dir);
    std::filesystem::current_path(m_dir);
}

void TempDirTest::TearDown()
{
    std::filesystem::current_path(m_previous);
    // The error_code overload keeps a failed removal from throwing during teardown.
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
}

std::vector<std::uint8_t> readFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A missing file leaves the stream failed, so the result is an empty vector.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void writeFileBytes(const std::string& path, const std::vector<std::uint8_t>& data)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
}

std::string readFileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

FolderSnapshot folderSnapshot(const std::string& folder)
{
    FolderSnapshot files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = std::filesystem::relative(entry.path(), folder).string();
        // Any entry that is not a regular file is stored with no bytes, and directories get a
        // trailing "/".
        if (entry.is_regular_file())
            files[name] = readFileBytes(entry.path().string());
        else
            files[name + (entry.is_directory() ? "/" : "")] = {};
    }
    return files;
}

std::vector<std::uint8_t> recordFileImage(int year, int recordSize, const std::vector<int>& usedSlots,
                                          int slotsOnDisk)
{
    // For example, recordSize 82 with 2 slots gives 2136 + 164 = 2300 bytes, and slot 1 starts at
    // byte 2218.
    std::vector<std::uint8_t> image(2136 + std::size_t(slotsOnDisk) * std::size_t(recordSize), 0);
    // The year goes at offset 80 and the record size at 84; the in-use marks start at offset 88,
    // one byte per slot.
    bytes::putI32(image.data() + 80, year);
    bytes::putI32(image.data() + 84, recordSize);
    for (int slot : usedSlots)
        image[88 + std::size_t(slot)] = 1;
    // Each slot on disk starts with its own number, so reads can be told apart.
    for (int slot = 0; slot < slotsOnDisk; ++slot)
        image[2136 + std::size_t(slot) * std::size_t(recordSize)] = std::uint8_t(slot + 1);
    return image;
}
