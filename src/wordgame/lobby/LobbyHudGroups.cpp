#include "wordgame/lobby/LobbyHudGroups.h"

#include "player/tools/ProductMessages.h"

#include "framework/app/MessengerExtensions.h"

#include <string>

namespace Corvella::Tillora::Presentation {

namespace {

Effects::BaseEffect* EffectAt(const Engine::GameObject& effects, const char* name) {
    const Engine::GameObject* go = effects.FindChild(name);
    return go ? go->GetComponent<Effects::BaseEffect>() : nullptr;
}

} // namespace

LobbyHudGroups* LobbyHudGroups::Attach(Engine::GameObject& lobby, std::shared_ptr<IMessenger> messenger,
                                       std::function<bool()> popupsOpen) {
    Engine::GameObject* effects = lobby.FindChild(EffectsPart);
    if (effects == nullptr) {
        return nullptr;
    }
    const bool wasActive = lobby.ActiveSelf();
    lobby.SetActive(false);
    auto* hud = lobby.AddComponent<ButtonsHudCollector>();
    hud->_HUDAll.Reset(EffectAt(*effects, "All"));
    hud->_HUDChoices.Reset(EffectAt(*effects, "Choices"));
    auto* sideButtons = effects->AddComponent<ButtonsHudController>();
    sideButtons->_showEffect.Reset(EffectAt(*effects, "SideShow"));
    sideButtons->_hideEffect.Reset(EffectAt(*effects, "SideHide"));
    auto* groups = lobby.AddComponent<LobbyHudGroups>();
    groups->hud_.Reset(hud);
    groups->sideButtons_.Reset(sideButtons);
    groups->messenger_ = std::move(messenger);
    groups->popupsOpen_ = std::move(popupsOpen);
    lobby.SetActive(wasActive);
    return groups;
}

void LobbyHudGroups::Awake() {
    if (messenger_) {
        MessengerExtensions::Register<LobbyUIVisibilityChangedMessage, LobbyHudGroups>(
            *messenger_, *this, [](LobbyHudGroups& groups, LobbyUIVisibilityChangedMessage& message) {
                groups.Apply(message.IsVisible(), groups.popupOpen_);
            });
    }
}

void LobbyHudGroups::OnDestroy() {
    if (messenger_) {
        MessengerExtensions::UnregisterAll(*messenger_, *this);
    }
}

void LobbyHudGroups::Update() {
    Apply(hudVisible_, popupsOpen_ && popupsOpen_());
}

void LobbyHudGroups::Apply(bool hudVisible, bool popupOpen) {
    const bool wasHidden = !hudVisible_ || popupOpen_;
    const bool hidden = !hudVisible || popupOpen;
    const bool hudChanged = hudVisible != hudVisible_;
    hudVisible_ = hudVisible;
    popupOpen_ = popupOpen;
    if (hidden == wasHidden) {
        return;
    }
    if (hudChanged) {
        if (ButtonsHudCollector* hud = hud_.Get()) {
            hidden ? hud->HideHUD() : hud->ShowHUD();
        }
    } else if (ButtonsHudController* sideButtons = sideButtons_.Get()) {
        sideButtons->SetHideBool(hidden);
    }
}

} // namespace Corvella::Tillora::Presentation
