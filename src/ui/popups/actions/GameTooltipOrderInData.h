#pragma once

// The in-data of the game tooltip popup: the words it lists.

#include "ui/popups/IPopupData.h"

#include <string>
#include <utility>
#include <vector>

namespace Corvella::Popups {

class GameTooltipOrderInData : public IPopupData {
public:
    // Three words, each a single space.
    GameTooltipOrderInData() : Words(3, " ") {}
    explicit GameTooltipOrderInData(std::vector<std::string> words) : Words(std::move(words)) {}

    std::vector<std::string> Words;
};

} // namespace Corvella::Popups
