#pragma once

// Shared fixtures for the data-side tests.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// Runs each test in a fresh empty folder made current for the test's length,
// as the program runs in its league folder. The folder is removed afterwards.
class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::filesystem::path& dir() const { return m_dir; }

private:
    std::filesystem::path m_dir;
    std::filesystem::path m_previous;
};

std::vector<std::uint8_t> readFileBytes(const std::string& path);
void writeFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
std::string readFileText(const std::string& path);

// Every file under `folder` (its sub-folders too) by its path relative to
// `folder`, with its bytes, and every sub-folder as "name/": two snapshots
// compare equal only when nothing was made, removed or changed in between.
using FolderSnapshot = std::map<std::string, std::vector<std::uint8_t>>;
FolderSnapshot folderSnapshot(const std::string& folder);

// A record file image built from the layout: 2136-byte header with the year,
// record size and in-use marks, then the given slot contents.
std::vector<std::uint8_t> recordFileImage(int year, int recordSize, const std::vector<int>& usedSlots,
                                          int slotsOnDisk);
