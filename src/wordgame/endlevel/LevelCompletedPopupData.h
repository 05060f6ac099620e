#pragma once

// The data the level-completed popup is shown with and closes with.

#include "farm/data/TasksInfoData.h"
#include "ui/popups/IPopupData.h"
#include "wordgame/game/WordGameResult.h"

#include <cstdint>
#include <memory>

namespace Corvella::Tillora {

// Where the player goes after the level-completed popup.
enum class PlayNextActionType : std::int32_t {
    None = 0,
    GotoNextLevel = 1,
    GotoLobby = 2,
    RunTask = 3,
    RunTaskForVideoReward = 4
};

class LevelCompletedPopupInData final : public Popups::PopupData {
public:
    using PopupData::PopupData;
    // Present the level's reward bundle in the popup.
    bool ShowLevelReward = false;
    // Show the "LevelCompleted" interstitial before the rewards.
    bool ShowInterstitial = false;
    WordGameResult LevelResult;
};

class LevelCompletedPopupOutData final : public Popups::PopupData {
public:
    using PopupData::PopupData;
    PlayNextActionType PlayNextAction = PlayNextActionType::None;
    // The task chosen in the popup; null otherwise.
    TasksInfoData::TaskPtr PlayNextTask;
};

} // namespace Corvella::Tillora
