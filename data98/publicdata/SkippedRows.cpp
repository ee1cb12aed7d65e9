#include "publicdata/SkippedRows.h"

#include <algorithm>
#include <utility>

namespace {

const char* const kHeadings[SkippedRows::kKindCount] = {
    "Rows of other seasons",
    "Games outside the regular season",
    "Positions the league does not score",
};

std::string rows(int count)
{
    return std::to_string(count) + (count == 1 ? " row" : " rows");
}

// A value as the line shows it: a damaged field can be long, so only its
// start, cut between UTF-8 characters.
std::string shortened(const std::string& utf8)
{
    constexpr std::size_t kLongest = 20;
    if (utf8.size() <= kLongest)
        return utf8;
    std::size_t cut = kLongest;
    while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80)
        --cut;
    return utf8.substr(0, cut) + "\xE2\x80\xA6";
}

} // namespace

void SkippedRows::add(Kind kind, const std::string& value)
{
    std::map<std::string, int>& values = m_values[kind];
    const std::string shown = value.empty() || value == "NA" ? "(none)" : shortened(value);
    const auto found = values.find(shown);
    if (found != values.end())
        ++found->second;
    else if (values.size() < kMostValues)
        values.emplace(shown, 1);
    else
        ++m_others[kind];
}

void SkippedRows::add(const SkippedRows& other)
{
    for (int kind = 0; kind < kKindCount; ++kind) {
        for (const auto& [value, count] : other.m_values[kind])
            for (int i = 0; i < count; ++i)
                add(Kind(kind), value);
        m_others[kind] += other.m_others[kind];
    }
}

int SkippedRows::count(Kind kind) const
{
    int total = m_others[kind];
    for (const auto& [value, count] : m_values[kind])
        total += count;
    return total;
}

int SkippedRows::count() const
{
    int total = 0;
    for (int kind = 0; kind < kKindCount; ++kind)
        total += count(Kind(kind));
    return total;
}

std::vector<std::string> SkippedRows::lines() const
{
    std::vector<std::string> told;
    for (int kind = 0; kind < kKindCount; ++kind) {
        if (count(Kind(kind)) == 0)
            continue;
        std::vector<std::pair<std::string, int>> values(m_values[kind].begin(), m_values[kind].end());
        std::stable_sort(values.begin(), values.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        std::string line = std::string(kHeadings[kind]) + ": ";
        for (std::size_t i = 0; i < values.size(); ++i)
            line += (i ? ", " : "") + values[i].first + ": " + rows(values[i].second);
        if (m_others[kind] > 0)
            line += (values.empty() ? "" : ", ") + std::string("others: ") + rows(m_others[kind]);
        told.push_back(line);
    }
    return told;
}
