/*
 * Matches a seasonal button's mode flags against the current game mode and turns a room's end time
 * into the countdown label used by the seasonal buttons.
 */
#include "tasks/seasonal/SeasonalLobbyButton.h"

#include "ui/widgets/UISafeTool.h"

namespace Corvella::Tillora {

bool SeasonalLobbyButton::IsEnabledInCurrentGameMode() const {
    const auto mode = static_cast<std::int32_t>(services_ ? services_->Mode() : GameMode::None);
    // One shared bit is enough: flags of 17 (1 + 16) match mode 16, but not mode 2.
    return (enabledModes & mode) != 0;
}

void SeasonalLobbyButton::UpdateTimerText(Engine::UI::TextLabel* label, const SeasonalRoom* room,
                                          const SeasonalServices* services) {
    if (label == nullptr || room == nullptr || services == nullptr) {
        return;
    }
    // An end 5 seconds ago gives -5: the text is built for 0 and the label is hidden.
    const std::int64_t left = room->EndTime() - services->Now();
    const std::string text = services->TimerText ? services->TimerText(std::chrono::seconds(left > 0 ? left : 0))
                                                 : std::to_string(left > 0 ? left : 0);
    Widgets::UISafeTool::SetLocalizedText(label, text, true);
    Widgets::UISafeTool::SetSceneItemActive(label, left > 0);
}

} // namespace Corvella::Tillora
