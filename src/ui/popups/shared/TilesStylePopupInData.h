#pragma once

#include "ui/popups/IPopupData.h"

#include <string>
#include <utility>

namespace Corvella::Tillora {

// The in-data of the tile-style popup: where the change of style comes from ("InGame" from the board).
class TilesStylePopupInData : public Popups::PopupData {
public:
    explicit TilesStylePopupInData(std::string changeSource) : ChangeSource(std::move(changeSource)) {}
    std::string ChangeSource;
};

} // namespace Corvella::Tillora
