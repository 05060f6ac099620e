#pragma once

// The lobby's dropdown of feature buttons: a toggle opens and closes the panel (on means closed), swaps the
// toggle's icon, sends "drop_down_button_clicked" when it opens, and makes the closed dropdown glow when one
// of its buttons asks for the player's attention while two or more are shown. With only one active button
// the toggle cannot be used. Each button holds at most one subscription of the dropdown at a time.

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "ui/effects/BaseEffect.h"
#include "ui/effects/BoolEffectVariants.h"
#include "ui/effects/RunTime.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvella::Effects {

class ToggleDropdownEffect : public BaseEffect {
public:
    enum class InitStates : std::int32_t { closed = 0, open = 1 };
    static constexpr const char* ClickedEvent = "drop_down_button_clicked";

    ToggleDropdownEffect() = default;
    ToggleDropdownEffect(const ToggleDropdownEffect&) = default;

    InitStates currentInitState = InitStates::closed;
    Engine::ObjectPtr<Engine::UI::Toggle> toggle;
    std::string OnSprite;
    std::string OffSprite;
    Engine::ObjectPtr<Engine::UI::Image> targetImage;
    Engine::ObjectPtr<BoolEffectVariants> glowEffect;
    Engine::ObjectPtr<BaseEffect> hideUpEffect;
    Engine::ObjectPtr<BaseEffect> dropDownEffect;
    Engine::ObjectPtr<Engine::UI::RectTransform> panelRect;
    Engine::ObjectPtr<Engine::Transform> ButtonsHandler;
    // The move chosen last.
    Engine::ObjectPtr<BaseEffect> currentEffect;
    float height = 0;
    // The lobby buttons (components implementing ILobbyButton) and how many of them are active.
    std::vector<Engine::ObjectPtr<Engine::Component>> ButtonsInGrid;
    std::int32_t activatedObjectList = 0;

    using BaseEffect::Play;
    void Play() override;
    // The toggle's new on state: true closes, false opens.
    void Play(bool forward) override;

    // Whether the dropdown holds a subscription to that button's attention notice.
    std::size_t SubscriptionCount() const noexcept { return subscriptions_.size(); }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void ApplyInitialState();
    void CollectButtons();
    void Subscribe();
    void Unsubscribe();
    void OnNeedUserReaction();
    void PlayGlow(bool on);
    void SetIcon(const std::string& sprite);
    float PanelHeight() const;
    static float SpriteHeight(const std::string& sprite);

    RunTime<std::vector<EventSubscription>> subscriptions_;
    RunTime<EventSubscription> toggleListener_;
};

} // namespace Corvella::Effects
