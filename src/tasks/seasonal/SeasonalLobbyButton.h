#pragma once

// The seasonal lobby buttons' base: a lobby button with its services and the game modes it is shown in (a
// set of GameMode flags from the layout), plus the room timer text they share. Main thread only.

#include "tasks/seasonal/SeasonalServices.h"

#include "ui/widgets/BaseLobbyButtonController.h"

#include "platform/ui/TextLabel.h"

#include <cstdint>
#include <memory>

namespace Corvella::Tillora {

class SeasonalLobbyButton : public Widgets::BaseLobbyButtonController {
public:
    SeasonalLobbyButton() = default;
    SeasonalLobbyButton(const SeasonalLobbyButton& other) = default;

    // GameMode flags (Vistara 1, SeasonRoom 16, ...) the button shows in.
    std::int32_t enabledModes = static_cast<std::int32_t>(GameMode::Vistara);

    void SetServices(std::shared_ptr<const SeasonalServices> services) { services_ = std::move(services); }
    bool IsEnabledInCurrentGameMode() const;

    // The room's time left (its end minus now, UTC) as the localized timer text; the label shows only while
    // time is left. Nothing without a label or a room.
    static void UpdateTimerText(Engine::UI::TextLabel* label, const SeasonalRoom* room,
                                const SeasonalServices* services);

protected:
    std::shared_ptr<const SeasonalServices> services_;
};

} // namespace Corvella::Tillora
