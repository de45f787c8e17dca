#pragma once
// One quest of the table: its title (with "[d]" standing for the current tier's target), the
// cumulative targets of its ten tiers and the meat each tier pays when claimed.
#include <array>
#include <string>

struct QuestConfig {
    int Id = 0;  // = row position
    std::string Title;
    std::array<int, 10> Values{};
    std::array<int, 10> MeatRewards{};
    // The title in the chosen language; Title (with "[d]") is the default table's.
    std::string TitleKey;
};
