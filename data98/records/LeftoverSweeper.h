#pragma once

// Work that adds files to the current folder and must not leave half of them
// behind when it fails: the entries there when the sweeper was made stay,
// and unless told to keep them, the ones added since go when it ends.

#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

class LeftoverSweeper {
public:
    LeftoverSweeper()
    {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(".", ec))
            m_before.insert(entry.path().filename().string());
    }
    ~LeftoverSweeper()
    {
        if (m_keep)
            return;
        std::error_code ec;
        std::vector<std::filesystem::path> added;
        for (const auto& entry : std::filesystem::directory_iterator(".", ec))
            if (!m_before.count(entry.path().filename().string()))
                added.push_back(entry.path());
        for (const std::filesystem::path& path : added)
            std::filesystem::remove_all(path, ec);
    }
    LeftoverSweeper(const LeftoverSweeper&) = delete;
    LeftoverSweeper& operator=(const LeftoverSweeper&) = delete;

    void keep() { m_keep = true; }

private:
    std::set<std::string> m_before;
    bool m_keep = false;
};
