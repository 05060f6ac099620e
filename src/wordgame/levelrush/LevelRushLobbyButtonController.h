#pragma once

// The level rush's lobby button: shown while a started rush runs, "Rush" over the rush's state ("Stage 2" once the
// streak counts, "No Rush" after a failure, "New" before any) beside the crown of the current stage (bronze, silver,
// gold: the data container's), offline while the feature is paused, refreshed once a second. A press (unless the
// placements are busy or the feature is not initialized) opens the no-connection popup while the feature is paused, and
// otherwise sends "icon_clicked" and invokes the main popup (108). Main thread only.

#include "wordgame/levelrush/LevelRushAction.h"
#include "wordgame/levelrush/LevelRushDataContainer.h"
#include "wordgame/levelrush/LevelRushLobbyState.h"
#include "wordgame/levelrush/LevelRushMainPopup.h"

#include "events/levelrush/LevelRushFeature.h"
#include "placements/IUiActionQueue.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora::Presentation {

struct LevelRushLobbyButtonServices {
    std::weak_ptr<LevelRushFeature> Feature;
    std::shared_ptr<LevelRushLobbyState> Lobby;
    // The placements' queue is busy (none: never).
    std::function<bool()> IsPlacementQueueBusy;
    // Invokes the action on the placement collection at priority 0.
    std::function<void(UiActionPtr)> Invoke;
    // The no-connection popup unless a popup is busy.
    std::function<void()> ShowNoConnection;
    // The application's game mode id, the press's funnel source.
    std::function<std::string()> GameModeId;
    // The game's texts (none: the defaults).
    LevelRushLocalize Localized;
};

class LevelRushLobbyButtonController : public Engine::Behaviour {
public:
    static constexpr float UpdateInterval = 1;

    LevelRushLobbyButtonController() = default;
    LevelRushLobbyButtonController(const LevelRushLobbyButtonController&) = delete;

    // The button's label for the feature's rush; none while the button is hidden (no started rush).
    static std::optional<std::string> StageLabel(LevelRushFeature& feature,
                                                 const LevelRushLocalize& localize = nullptr);

    // The button (its object is shown and hidden), its state label and its offline mark; each may be none.
    void SetView(Engine::UI::Button* button, Engine::UI::TextLabel* label, Engine::GameObject* offline);
    // The crown's picture, from `container`; none: no crown.
    void SetIcon(Engine::UI::Image* icon, LevelRushDataContainer container = LevelRushDataContainer::Game());
    void SetServices(std::shared_ptr<const LevelRushLobbyButtonServices> services);
    void UpdateState();
    void OnPressed();
    // The frame: the refresh once a second.
    void Advance(float seconds);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    std::shared_ptr<const LevelRushLobbyButtonServices> services_ =
        std::make_shared<const LevelRushLobbyButtonServices>();
    Engine::ObjectPtr<Engine::UI::Button> button_;
    Engine::ObjectPtr<Engine::UI::TextLabel> label_;
    Engine::ObjectPtr<Engine::GameObject> offline_;
    Engine::ObjectPtr<Engine::UI::Image> icon_;
    LevelRushDataContainer dataContainer_;
    EventSubscription press_;
    float sinceUpdate_ = 0;
};

} // namespace Corvella::Tillora::Presentation
