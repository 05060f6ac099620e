#pragma once

// The level rush's completion popup ("level_rush_complete_popup", 107) and its action: back in the farm, the stage
// rewards the player earned since the last one ("+150" coins: already paid by the levels, shown here), closed by
// "Collect" or by itself 3 seconds after showing. The action shows it only with unseen rewards and in the mode it
// was made for; its close clears the unseen rewards.
//
// The rewards fly to `FlyTarget`: the default position (`_skusOutPosition`) for coins and other SKUs; for a trophy
// rush the lobby icon of the running solo tournament, else of the team tournament, else the default position
// (ITournamentLobbyIcons; an icon the lobby does not show leaves the default).
//
// Layout component "LevelRushCompletePopup" (besides the shared popup members): paths _customItemValue,
// _itemName, _collectButton, _skusOutPosition. Main thread only.

#include "wordgame/levelrush/LevelRushLobbyState.h"
#include "wordgame/levelrush/LevelRushPopupData.h"

#include "placements/Placement.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "puzzle/plugins/GameMode.h"
#include "tournaments/ITournamentLobbyIcons.h"
#include "ui/popups/actions/PopupAction.h"
#include "ui/popups/framework/GenericPopup.h"

#include <functional>
#include <memory>
#include <optional>

namespace Corvella::Tillora::Presentation {

class LevelRushCompletePopupAction final : public Popups::PopupAction {
public:
    LevelRushCompletePopupAction(std::shared_ptr<LevelRushCampaign> campaign, GameMode gameModeToShow,
                                 std::shared_ptr<Placement> placement, Popups::FunnelPtr funnel,
                                 std::shared_ptr<LevelRushLobbyState> lobby, std::function<GameMode()> currentMode);

    // Shows nothing without unseen rewards or in another mode.
    Task<> InvokeAsync(CancellationToken cancellationToken) override;
    void OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) override;

private:
    GameMode gameModeToShow_;
    std::weak_ptr<LevelRushLobbyState> lobby_;
    std::function<GameMode()> currentMode_;
};

class LevelRushCompletePopup : public Popups::GenericPopup<LevelRushPopupInData, Popups::DummyPopupData> {
public:
    static constexpr float AutoHideSeconds = 3;

    LevelRushCompletePopup() = default;
    LevelRushCompletePopup(const LevelRushCompletePopup& other);

    Engine::ObjectPtr<Engine::UI::TextLabel> _customItemValue;
    Engine::ObjectPtr<Engine::UI::TextLabel> _itemName;
    Engine::ObjectPtr<Engine::UI::Button> _collectButton;
    Engine::ObjectPtr<Engine::Transform> _skusOutPosition;

    void SetLobby(std::shared_ptr<LevelRushLobbyState> lobby) { lobby_ = std::move(lobby); }
    // None: no tournament icons (the rewards fly to the default position).
    void SetTournamentIcons(std::shared_ptr<ITournamentLobbyIcons> icons) { icons_ = std::move(icons); }
    // Where the rewards shown last fly to; none before a show or without a default position.
    Engine::Transform* FlyTarget() const { return flyTarget_.Get(); }
    void OnCollect();
    void Advance(float seconds);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnShowing(std::shared_ptr<LevelRushPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    std::weak_ptr<LevelRushLobbyState> lobby_;
    std::shared_ptr<ITournamentLobbyIcons> icons_;
    Engine::ObjectPtr<Engine::Transform> flyTarget_;
    std::optional<float> autoHide_;
};

} // namespace Corvella::Tillora::Presentation
