#pragma once

// The order of the dropdown's elements from the remote setting "core_game_dropdown_features_order": a
// comma-separated list of element ids, compared exactly (no trimming, no case folding).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Tillora::Presentation {

struct DropdownOrder {
    static constexpr const char* SettingKey = "core_game_dropdown_features_order";
    // The level rush, weekly bonus and seasonal quest tags.
    static constexpr const char* DefaultOrder = "LevelRush,WeeklyBonus,SeasonalQuest";

    // The entries of the text, empty ones kept (they match no element).
    static std::vector<std::string> Parse(std::string_view text);
    // The slots' child positions after the order, as slot indices by position: for each position i of the order,
    // every slot (in slot order) whose id equals the entry moves to child position i (the last one when i is past
    // the end); slots whose ids are not listed move only as the others push them.
    static std::vector<std::size_t> Positions(const std::vector<std::string>& ids,
                                              const std::vector<std::string>& order);
};

} // namespace Corvella::Tillora::Presentation
