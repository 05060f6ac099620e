#pragma once

// The in-data of the popup that shows a story item the player has found (the achievement popup): the item's
// id as the script names it.

#include "ui/popups/IPopupData.h"

#include <string>
#include <utility>

namespace Corvella::Popups {

class StoryItemFoundPopupInData : public PopupData {
public:
    StoryItemFoundPopupInData() = default;
    explicit StoryItemFoundPopupInData(std::string id) : Id(std::move(id)) {}

    std::string Id;
};

} // namespace Corvella::Popups
