#pragma once

// The in-data of the two level-start popups: `start_game` (26) and the pre-game boosters popup
// `play_game_pboosters` (25).

#include "puzzle/plugins/GameMode.h"
#include "wordgame/screen/ScreenSource.h"

#include "ui/popups/IPopupData.h"

#include <cstdint>

namespace Corvella::Tillora {

class StartLevelPopupInData : public Popups::PopupData {
public:
    using Popups::PopupData::PopupData;

    Tillora::ScreenSource ScreenSource = Tillora::ScreenSource::Lobby;
    Tillora::GameMode GameMode = Tillora::GameMode::Word;
    bool AllowClosure = true;
};

class StartLevelPreGameBoosterPopupInData : public Popups::PopupData {
public:
    using Popups::PopupData::PopupData;

    Tillora::ScreenSource ScreenSource = Tillora::ScreenSource::Game;
    bool AllowClosure = true;
    std::int32_t NextLevel = 1;
    bool IsSagaMode = false;
};

} // namespace Corvella::Tillora
