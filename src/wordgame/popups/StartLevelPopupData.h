#pragma once

// The in-data of the two start-level popups: the plain one ("start_game") and the one with the pre-game
// boosters ("play_game_pboosters").

#include "ui/popups/ScreenSource.h"

#include "puzzle/plugins/GameMode.h"
#include "ui/popups/IPopupData.h"

#include <cstdint>

namespace Corvella::Tillora {

class StartLevelPopupInData final : public Popups::IPopupData {
public:
    StartLevelPopupInData() = default;
    StartLevelPopupInData(Tillora::ScreenSource source, Tillora::GameMode mode, bool allowClosure)
        : ScreenSource(source), GameMode(mode), AllowClosure(allowClosure) {}
    Tillora::ScreenSource ScreenSource = Tillora::ScreenSource::None;
    // The mode the level is played in (Bonus: the next bonus level).
    Tillora::GameMode GameMode = Tillora::GameMode::Word;
    bool AllowClosure = false;
};

class StartLevelPreGameBoosterPopupInData final : public Popups::IPopupData {
public:
    StartLevelPreGameBoosterPopupInData(Tillora::ScreenSource source, bool allowClosure, std::int32_t nextLevel,
                                        bool isSagaMode)
        : ScreenSource(source), AllowClosure(allowClosure), IsSagaMode(isSagaMode), NextLevel(nextLevel) {}
    Tillora::ScreenSource ScreenSource = Tillora::ScreenSource::None;
    bool AllowClosure = false;
    bool IsSagaMode = false;
    // The saga level whose difficulty the badge shows.
    std::int32_t NextLevel = 1;
};

} // namespace Corvella::Tillora
