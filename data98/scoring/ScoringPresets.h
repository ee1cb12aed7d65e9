#pragma once

// Ready-made scoring systems a league can start from: the 1998 default and
// today's two common systems, "Standard" and "PPR". Applying one replaces the
// whole system in the scoring system's record area, every range table with
// the mode the wizard shows it by; nothing is saved, so the caller saves (or
// discards) as the wizard's Finished (or Cancel) does.

#include <span>
#include <string_view>

class ScoringSystem;

class ScoringPresets {
public:
    struct Preset {
        // As typed on the command line: "default", "standard", "ppr".
        const char* name;
        // As shown to the user: "1998 default", "Standard", "PPR".
        const char* title;
        // One line saying what the preset scores.
        const char* description;
    };

    // The presets in the order they are offered.
    static std::span<const Preset> presets();
    // The preset of that name, whatever its letter case; null when none.
    static const Preset* find(std::string_view name);
    // Replaces every setting and table with the preset's. 0, or 1 for an
    // unknown name (nothing changes).
    static int apply(ScoringSystem& scoring, std::string_view name);
    // To be shown wherever the presets are listed: why there is no "half PPR".
    static const char* wholePointsNote();
};
