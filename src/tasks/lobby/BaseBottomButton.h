#pragma once

// One button of the lobby's bottom bar, driven by its feature's controller: locked and tooltip looks, the
// new and notification badges, the offline look, the tutorial layer, and the click. A click while the
// tasks-buttons popup is the only open popup closes that popup first and runs the click action 0.01 s after
// it has closed; otherwise the action runs at once. Main thread only.

#include "tasks/lobby/LobbyServices.h"

#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

#include <functional>
#include <string>

namespace Corvella::Tillora {

class BaseBottomButton : public Engine::Behaviour {
public:
    static constexpr const char* NormalLayerName = "Lobby UI";
    static constexpr const char* TutorialLayerName = "OverAll";
    static constexpr float ClickAfterPopupSeconds = 0.01f;

    // Scene references and settings (each optional).
    Engine::ObjectPtr<Engine::UI::Canvas> canvas;
    Engine::ObjectPtr<Engine::UI::Button> button;
    Engine::ObjectPtr<Engine::UI::Image> icon;
    Engine::ObjectPtr<Engine::GameObject> newBadge;
    Engine::ObjectPtr<Engine::GameObject> notificationBadge;
    std::string lockedIcon;
    std::string defaultIcon;
    // The no-internet look: shown while offline.
    Engine::ObjectPtr<Engine::GameObject> offlineView;
    // Run on click; the feature controllers set and clear it.
    std::function<void()> ClickAction;

    void SetServices(LobbyServices services) { services_ = std::move(services); }
    const LobbyServices& Services() const noexcept { return services_; }

    void SetLocked(bool state);
    void SetTooltipActive(bool enable);
    void HideTooltip() { SetTooltipActive(false); }
    void SetNewBadgeActive(bool active);
    void SetNotificationBadgeActive(bool active);
    // Tooltip texts belong to the feature controllers; the button ignores them.
    void SetTooltipText(const std::string&) {}
    void SetTooltipLocalized(bool) {}
    void SetOffline(bool offline);
    void SetTutorialView();
    void SetNormalView();
    void AddListener();
    void RemoveListener();
    virtual void OnClick();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static void SetBadge(const Engine::ObjectPtr<Engine::GameObject>& badge, bool active);

    LobbyServices services_;
    std::string baseLayerName_;
    Engine::Tween clickDelay_;
};

// A bottom-bar button's feature controller: while enabled it unlocks the button and runs OnClicked on its
// clicks; disabled, it clears the click. A click while the placement queue is busy does nothing.
class BottomButtonController : public Engine::Behaviour {
public:
    Engine::ObjectPtr<BaseBottomButton> baseButton;
    void SetServices(LobbyServices services) { services_ = std::move(services); }
    // Runs the feature's action unless placements are busy.
    void Clicked();

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnClicked() = 0;
    const LobbyServices& Services() const noexcept { return services_; }

private:
    LobbyServices services_;
};

// The bottom bar's farms-map button: opens the farm navigation map.
class FarmsBottomButtonController : public BottomButtonController {
protected:
    void OnClicked() override;
};

// The bottom bar's settings button: opens the settings popup.
class SettingsBottomButtonController : public BottomButtonController {
protected:
    void OnClicked() override;
};

// Opens the farm navigation map with its analytics ("icon_clicked", type "map", source "lobby"); the trigger
// place names the control. Shared by the bottom bar's farms button and the lobby's map button.
bool OpenFarmNavigation(const LobbyServices& services, const std::string& triggerPlace);

} // namespace Corvella::Tillora
