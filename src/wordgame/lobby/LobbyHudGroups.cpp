/*
 * Puts the HUD groups onto an existing lobby layout and turns two inputs into show and hide calls.
 * Attach wires the effects, the messenger and the popup query while the lobby is inactive;
 * afterwards Awake registers for visibility messages and Update polls the popups. Both paths
 * compare the new value with a remembered one, so an effect starts on a change and not on every
 * message or frame.
 */
#include "wordgame/lobby/LobbyHudGroups.h"

#include "player/tools/ProductMessages.h"

#include "framework/app/MessengerExtensions.h"

#include <string>

namespace Corvella::Tillora::Presentation {

namespace {

// Null when the child or its effect component is missing; the field filled from it is then empty.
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
    // The lobby is inactive while components are added because Awake reads messenger_, which is
    // set only after AddComponent returns. The earlier state is put back at the end, so an
    // inactive lobby stays inactive.
    const bool wasActive = lobby.ActiveSelf();
    lobby.SetActive(false);
    auto* hud = lobby.AddComponent<ButtonsHudCollector>();
    hud->_HUDAll.Reset(EffectAt(*effects, "All"));
    hud->_HUDChoices.Reset(EffectAt(*effects, "Choices"));
    auto* taskButton = effects->AddComponent<ButtonsHudController>();
    taskButton->_showEffect.Reset(EffectAt(*effects, "TaskButtonShow"));
    taskButton->_hideEffect.Reset(EffectAt(*effects, "TaskButtonHide"));
    auto* groups = lobby.AddComponent<LobbyHudGroups>();
    groups->hud_.Reset(hud);
    groups->taskButton_.Reset(taskButton);
    groups->messenger_ = std::move(messenger);
    groups->popupsOpen_ = std::move(popupsOpen);
    lobby.SetActive(wasActive);
    return groups;
}

void LobbyHudGroups::Awake() {
    if (messenger_) {
        MessengerExtensions::Register<LobbyUIVisibilityChangedMessage, LobbyHudGroups>(
            *messenger_, *this, [](LobbyHudGroups& groups, LobbyUIVisibilityChangedMessage& message) {
                groups.OnHudVisibility(message.IsVisible());
            });
    }
}

void LobbyHudGroups::OnDestroy() {
    if (messenger_) {
        MessengerExtensions::UnregisterAll(*messenger_, *this);
    }
}

void LobbyHudGroups::Update() {
    // An empty query counts as closed, which equals the initial popupOpen_, so the task button is
    // then left alone.
    const bool open = popupsOpen_ && popupsOpen_();
    if (open == popupOpen_) {
        return;
    }
    popupOpen_ = open;
    if (ButtonsHudController* taskButton = taskButton_.Get()) {
        taskButton->SetHideBool(open);
    }
}

void LobbyHudGroups::OnHudVisibility(bool visible) {
    if (visible == hudVisible_) {
        return;
    }
    hudVisible_ = visible;
    if (ButtonsHudCollector* hud = hud_.Get()) {
        visible ? hud->ShowHUD() : hud->HideHUD();
    }
}

} // namespace Corvella::Tillora::Presentation
