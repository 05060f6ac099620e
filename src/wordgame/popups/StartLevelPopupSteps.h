#pragma once

// What both start-level popups do alike: the header text, the new game funnel with the dialog event, the close
// event, the refusal of a level not downloaded yet and the way back to the leaving scene after a cancelled hide.

#include "wordgame/popups/StartLevelPopupServices.h"

#include "platform/ui/TextLabel.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvella::Tillora {

struct StartLevelPopupSteps {
    static constexpr const char* LevelKey = "play_level.popup.level_id";
    static constexpr const char* LevelDefault = "Level";
    static constexpr const char* BonusLevelPattern = "Bonus Level {0}";
    static constexpr const char* FirstLevelShownEvent = "level_1_dialog_shown";
    static constexpr const char* LevelShownEvent = "level_x_dialog_shown";
    static constexpr const char* CloseEvent = "level_x_dialog_close";
    static constexpr std::int32_t LevelNotLoadedCode = 14;
    static constexpr const char* LevelNotLoadedMessage = "Level not loaded yet";

    // "Level N" (localized) or "Bonus Level N".
    static std::string Header(std::int32_t level, bool bonus);
    static void SetHeaders(const std::vector<Engine::ObjectPtr<Engine::UI::TextLabel>>& labels,
                           const std::string& text);
    // A new game funnel id kept for the coming level, then the dialog event of `level`.
    static void Start(const StartLevelPopupServices& services, std::int32_t level);
    static void SendClose();
    // The next level is not downloaded: the error event, the loading-error popup and a new download; true then.
    static bool RefuseLevelNotLoaded(const StartLevelPopupServices& services);
    // After the popup's animation, the level screen's scene for leaving a level.
    static void NavigateToLeavingScene(const StartLevelPopupServices& services, float delay);
    // Runs the switch into the word game, logging its failure.
    static void SwitchToWordGame(const StartLevelPopupServices& services, GameMode mode, bool isSaga);
    static std::int32_t LastLevelWon(const StartLevelPopupServices& services);
};

} // namespace Corvella::Tillora
