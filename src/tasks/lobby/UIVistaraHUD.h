#pragma once

// The lobby HUD over the farm: the whole HUD, the choices layout and the bottom part (through its effects and
// the animator's "hide" and "choices" flags), the panels faded while the task tab or the task buttons are
// open, the bottom bar's slide, the play and level buttons and the coins panel. Every visibility change is
// announced with LobbyUIVisibilityChangedMessage. A camera move inside the configured segments hides the HUD
// until half a second after the last move. Main thread only; fades and slides are tweens, and a new one of a
// group kills the running one first.

#include "tasks/lobby/LobbyServices.h"

#include "farm/camera/CameraSeams.h"
#include "ui/items/popups/ILobbyHudVisibility.h"
#include "wordgame/screen/A_UI_HUD.h"

#include "framework/core/Event.h"
#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include <vector>

namespace Corvella::Effects {
class BaseEffect;
}

namespace Corvella::Tillora {

namespace Presentation {
class IndicatorText;
}

class UIVistaraHUD : public Presentation::A_UI_HUD, public IUIVistaraHUD, public ILobbyHudVisibility {
public:
    static constexpr float BottomBarHiddenY = -450;
    static constexpr float BottomBarSlideSeconds = 0.33f;
    static constexpr float TaskTabFadeSeconds = 0.4f;
    static constexpr float TaskTabShowDelaySeconds = 0.33f;
    static constexpr float ChooseTaskFadeSeconds = 0.1f;
    static constexpr float CameraReshowSeconds = 0.5f;
    static constexpr float CenteredLevelButtonX = 0;
    static constexpr float SideLevelButtonX = 200.5f;

    // Scene references (each optional).
    Engine::ObjectPtr<Engine::AnimatorComponent> animator;
    Engine::ObjectPtr<Effects::BaseEffect> HUDAll;
    Engine::ObjectPtr<Effects::BaseEffect> HUDChoices;
    Engine::ObjectPtr<Presentation::IndicatorText> tasksIndicator;
    Engine::ObjectPtr<Engine::GameObject> seasonRoomReturnButton;
    Engine::ObjectPtr<Engine::GameObject> seasonInfoButton;
    Engine::ObjectPtr<Engine::GameObject> seasonalTasksButton;
    Engine::ObjectPtr<Effects::BaseEffect> onEnableShow;
    Engine::ObjectPtr<Effects::BaseEffect> hideShowSequence;
    Engine::ObjectPtr<Engine::GameObject> playButton;
    Engine::ObjectPtr<Engine::UI::RectTransform> levelButton;
    // Empty lists stand for missing ones: the panel operations then return early.
    std::vector<Engine::ObjectPtr<Engine::UI::CanvasGroup>> taskTabHidePanelsGroup;
    Engine::ObjectPtr<Engine::UI::CanvasGroup> buttonsCanvas;
    std::vector<Engine::ObjectPtr<Engine::UI::CanvasGroup>> chooseTasksHidePanelsGroup;
    Engine::ObjectPtr<Engine::UI::RectTransform> bottomBarRoot;
    Engine::ObjectPtr<Engine::UI::Canvas> coinCanvas;
    Engine::ObjectPtr<Engine::UI::Button> coinStoreButton;
    Engine::ObjectPtr<Engine::UI::Button> coinStoreAreaButton;
    Engine::ObjectPtr<Engine::UI::RectTransform> starsPanel;

    // Set before the HUD wakes up.
    void SetServices(LobbyServices services) { services_ = std::move(services); }
    const LobbyServices& Services() const noexcept { return services_; }

    void Init() override;
    void ShowHUD() override;
    // ShowHUD without its guard (the farm camera, when it switches its input on).
    void ForceShowHUD() override;
    void HideHUD() override;
    void ShowChoicesHud();
    void HideChoicesHud();
    void ShowBottom() override;
    void HideBottom() override;
    void HideSequence();
    void SetTaskTabLobbyIconsState(bool show);
    void SetSelectTaskState(bool selectTaskButtonsVisible);
    void ShowBottomBar(bool show);
    void SetPlayButtonVisibility(bool visible);
    void SetCoinsPanelOverAll(bool overAll);
    void EnableCenteredLevelButtonLayout(bool enable);

    // The bottom-bar rule (LobbyBottomBarRule) over the HUD's tutorials and player, as a level change applies it
    // to a hidden bar: it slides in when the "Tasks" tutorial is no longer required, the last level won is at
    // least 5 or a task was completed; otherwise it stays out. The game manager applies the same rule once the
    // application has loaded.
    void ApplyBottomBarRule();

    // Popups that cover the lobby hide and show the whole HUD.
    void HideHud() override { HideHUD(); }
    void ShowHud() override { ShowHUD(); }

    bool IsHidedHUD() const;
    bool IsHudShown() const noexcept { return isHudShown_; }
    bool IsChoicesHudShown() const noexcept { return isChoicesHudShown_; }
    bool IsHudBottomShown() const noexcept { return isHudBottomShown_; }
    bool BottomBarVisible() const noexcept { return bottomBarVisible_; }
    Engine::Transform* CoinsPanel() const;
    Engine::UI::Button* CoinsPanelAreaButton() const { return coinStoreAreaButton.Get(); }
    Engine::UI::RectTransform* StarsPanel() const { return starsPanel.Get(); }
    Engine::GameObject* SeasonRoomReturnButton() const { return seasonRoomReturnButton.Get(); }
    Engine::GameObject* SeasonalRoomInfoButton() const { return seasonInfoButton.Get(); }
    Engine::GameObject* SeasonalRoomTasksButton() const { return seasonalTasksButton.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Announce(bool visible);
    void SetAnimatorBool(const char* name, bool value);
    void OnCameraMoved();

    LobbyServices services_;
    bool isHudShown_ = true;
    bool isChoicesHudShown_ = false;
    bool isHudBottomShown_ = true;
    bool bottomBarVisible_ = false;
    Engine::Tween reshowTimer_;
    std::vector<Engine::Tween> tweens_;
    std::vector<Engine::Tween> partialLobbyHideTweens_;
    Engine::Tween moveBottomBarTween_;
    EventSubscription cameraMoved_;
};

} // namespace Corvella::Tillora
