/*
 * Opens and closes a panel of lobby buttons from a toggle, where toggle on means closed and off
 * means open. Start sets the first state, then attaches the toggle listener, gathers the buttons
 * and subscribes to their notices; from then on a toggle change reaches Play(bool).
 * `currentEffect` records which way the panel last went, and the Play without arguments uses it to
 * place a closed panel again. Subscriptions follow enabling and disabling.
 */
#include "ui/effects/ToggleDropdownEffect.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/SpriteCatalog.h"
#include "ui/effects/EffectSupport.h"
#include "ui/effects/ILobbyButton.h"

namespace Corvella::Effects {

namespace {
// The list stores plain components, so the interface is recovered by a cast; null for an empty
// entry or a component that is no lobby button.
ILobbyButton* AsLobbyButton(const Engine::ObjectPtr<Engine::Component>& component) {
    return dynamic_cast<ILobbyButton*>(component.Get());
}
} // namespace

void ToggleDropdownEffect::OnCloned(const Engine::CloneMap& map) {
    Support::Remap(map, toggle, targetImage, glowEffect, hideUpEffect, dropDownEffect, panelRect, ButtonsHandler,
                   currentEffect);
    for (auto& button : ButtonsInGrid) {
        button.Reset(map.Remap(button.Get()));
    }
}

float ToggleDropdownEffect::PanelHeight() const {
    const Engine::UI::RectTransform* panel = panelRect.Get();
    return panel != nullptr ? panel->GetRect().height : 0.0f;
}

// A sprite missing from the catalog counts as height 0, so a closing panel is then given its full
// height as offset.
float ToggleDropdownEffect::SpriteHeight(const std::string& sprite) {
    const Engine::UI::SpriteInfo* info = Engine::UI::SpriteCatalog::Find(sprite);
    return info != nullptr ? info->rect.height : 0.0f;
}

void ToggleDropdownEffect::SetIcon(const std::string& sprite) {
    if (Engine::UI::Image* image = targetImage.Get()) {
        image->SetSprite(sprite);
    }
}

void ToggleDropdownEffect::PlayGlow(bool on) {
    if (BoolEffectVariants* glow = glowEffect.Get()) {
        glow->Play(on);
    }
}

void ToggleDropdownEffect::ApplyInitialState() {
    height = PanelHeight();
    if (currentInitState == InitStates::closed) {
        currentEffect = hideUpEffect;
        if (Engine::UI::Toggle* t = toggle.Get()) {
            // Set without notifying, so that showing the first state does not pass for a click.
            t->SetIsOnWithoutNotify(true);
        }
        SetIcon(OnSprite);
        // The drop effect serves both first states: it gets the panel's height for closed and zero
        // for open.
        if (BaseEffect* drop = dropDownEffect.Get()) {
            drop->Play(Engine::Vector3{0, height, 0}, true);
        }
        if (activatedObjectList >= 2) {
            PlayGlow(true);
        }
    } else {
        currentEffect = dropDownEffect;
        if (Engine::UI::Toggle* t = toggle.Get()) {
            t->SetIsOnWithoutNotify(false);
        }
        SetIcon(OffSprite);
        if (BaseEffect* drop = dropDownEffect.Get()) {
            drop->Play(Engine::Vector3{0, 0, 0}, true);
        }
        PlayGlow(false);
    }
}

void ToggleDropdownEffect::CollectButtons() {
    ButtonsInGrid.clear();
    activatedObjectList = 0;
    Engine::Transform* handler = ButtonsHandler.Get();
    if (handler == nullptr) {
        Engine::Debug::Log("ButtonsHandler in ToggleDropdownEffect is NULL", this);
        return;
    }
    for (ILobbyButton* button : handler->GetGameObject()->GetComponentsInChildren<ILobbyButton>()) {
        auto* component = dynamic_cast<Engine::Component*>(button);
        if (component == nullptr) {
            continue;
        }
        ButtonsInGrid.emplace_back(component);
        // Inactive buttons are not counted. The count is taken here and not updated when buttons
        // are switched on or off later.
        if (component->GetGameObject()->ActiveInHierarchy()) {
            ++activatedObjectList;
        }
    }
}

void ToggleDropdownEffect::Start() {
    ApplyInitialState();
    if (Engine::UI::Toggle* t = toggle.Get()) {
        Engine::ObjectPtr<ToggleDropdownEffect> self(this);
        t->OnValueChanged().AddListener([self](bool on) {
            if (ToggleDropdownEffect* effect = self.Get()) {
                effect->Play(on);
            }
        });
    }
    // Must precede Subscribe, which walks the list filled here.
    CollectButtons();
    Subscribe();
}

void ToggleDropdownEffect::Subscribe() {
    // OnEnable and Start both come here; dropping the old subscriptions first keeps a button from
    // being subscribed twice.
    Unsubscribe();
    Engine::ObjectPtr<ToggleDropdownEffect> self(this);
    for (const auto& entry : ButtonsInGrid) {
        if (ILobbyButton* button = AsLobbyButton(entry)) {
            subscriptions_.push_back(button->onNeedUserReaction().Subscribe([self] {
                if (ToggleDropdownEffect* effect = self.Get()) {
                    effect->OnNeedUserReaction();
                }
            }));
        }
    }
}

void ToggleDropdownEffect::Unsubscribe() {
    for (auto& subscription : subscriptions_) {
        subscription.Dispose();
    }
    subscriptions_.clear();
}

void ToggleDropdownEffect::OnNeedUserReaction() {
    if (activatedObjectList >= 2) {
        PlayGlow(true);
    }
}

// Called with the toggle's new value: true hides the panel, false drops it down. The click event
// is sent for opening alone.
void ToggleDropdownEffect::Play(bool forward) {
    PlayGlow(forward);
    if (forward) {
        // Measured at each closing, so a panel that has changed size gets a fitting offset. A
        // height of 300 with an icon of 60 gives 240.
        height = PanelHeight();
        if (BaseEffect* hide = hideUpEffect.Get()) {
            hide->Play(Engine::Vector3{0, height - SpriteHeight(OnSprite), 0}, false);
        }
        currentEffect = hideUpEffect;
        SetIcon(OnSprite);
        return;
    }
    if (BaseEffect* drop = dropDownEffect.Get()) {
        drop->Play();
    }
    currentEffect = dropDownEffect;
    SetIcon(OffSprite);
    if (const EffectServices* services = EffectEnvironment::Current(); services != nullptr && services->analytics) {
        Analytics::AnalyticsExtensions::GetEventBuilder(*services->analytics, ClickedEvent).Send();
    }
}

// Brings the control in line with the panel's present content, without changing whether it is open
// or closed.
void ToggleDropdownEffect::Play() {
    BaseEffect::Play();
    // The first test matters when both pointers are null: they would compare equal, and the call
    // below would go through null.
    if (currentEffect && currentEffect == hideUpEffect) {
        hideUpEffect->Play(Engine::Vector3{0, PanelHeight() - SpriteHeight(OnSprite), 0}, true);
    }
    std::int32_t active = 0;
    if (const Engine::UI::RectTransform* panel = panelRect.Get()) {
        for (std::size_t i = 0; i < panel->ChildCount(); ++i) {
            active += panel->GetChild(i)->GetGameObject()->ActiveSelf() ? 1 : 0;
        }
    }
    // Counts the panel's direct children, not the gathered buttons. One active child locks the
    // toggle, two or more unlock it, and none leaves it as it was.
    if (Engine::UI::Toggle* t = toggle.Get(); t != nullptr && active > 0) {
        t->SetInteractable(active >= 2);
    }
}

void ToggleDropdownEffect::OnEnable() {
    PlayGlow(false);
    Subscribe();
}

void ToggleDropdownEffect::OnDisable() {
    Unsubscribe();
}

void ToggleDropdownEffect::OnDestroy() {
    Unsubscribe();
    if (Engine::UI::Toggle* t = toggle.Get()) {
        t->OnValueChanged().RemoveAllListeners();
    }
}

} // namespace Corvella::Effects
