#pragma once

// The room HUD's share button: "share_icon_clicked", then a clean screenshot of the room (its world buttons
// and the HUD hidden for 0.7 s and one frame, both shown again before the popup) shown in `share_seasonal`.
// SeasonalShareButtonView is the button's lobby view, shown per game mode like the other lobby buttons.
// Main thread only.

#include "tasks/seasonal/SeasonalServices.h"

#include "ui/widgets/BaseLobbyButtonController.h"

#include "platform/engine/Behaviour.h"
#include "platform/ui/Button.h"

#include <memory>
#include <optional>

namespace Corvella::Tillora {

class SeasonalShareButtonView : public Widgets::BaseLobbyButtonController {
public:
    SeasonalShareButtonView() = default;
    SeasonalShareButtonView(const SeasonalShareButtonView& other) = default;
};

class SeasonalShareButtonController : public Engine::Behaviour {
public:
    static constexpr float HiddenSeconds = 0.7f;

    SeasonalShareButtonController() = default;
    SeasonalShareButtonController(const SeasonalShareButtonController& other);

    Engine::ObjectPtr<Engine::UI::Button> _seasonRoomShareButton;

    void SetServices(std::shared_ptr<const SeasonalServices> services) { services_ = std::move(services); }
    void OnClickShareButton();

protected:
    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    std::shared_ptr<const SeasonalServices> services_;
    std::optional<Engine::Coroutine> screenshot_;
};

} // namespace Corvella::Tillora
