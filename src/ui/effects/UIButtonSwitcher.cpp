/*
 * Relays clicks on a button to the switcher's own event and shows an on or off state through a
 * sprite or a pair of objects. Clicks and state are independent here: a click changes nothing on
 * screen, so the owner calls AddSubscription to hear clicks and SetState to alter the look.
 */
#include "ui/effects/UIButtonSwitcher.h"

#include "platform/engine/Debug.h"
#include "platform/ui/Image.h"
#include "ui/effects/EffectSupport.h"

namespace Corvella::Effects {

namespace {
constexpr const char* MissingState = "State Sprites is NULL";
} // namespace

void ButtonSwitcherBase::OnCloned(const Engine::CloneMap& map) {
    Support::Remap(map, button);
}

void ButtonSwitcherBase::AddSubscription() {
    // Runs before the null test, so a switcher whose button is gone ends up unsubscribed instead
    // of keeping its old handler.
    RemoveSubscription();
    Engine::UI::Button* target = button.Get();
    if (target == nullptr) {
        return;
    }
    Engine::ObjectPtr<ButtonSwitcherBase> self(this);
    clicked_ = target->OnClick().Subscribe([self] {
        if (ButtonSwitcherBase* switcher = self.Get(); switcher && switcher->ClickedEvent.HandlerCount() > 0) {
            switcher->ClickedEvent.Raise();
        }
    });
}

void ButtonSwitcherBase::RemoveSubscription() {
    clicked_.Dispose();
}

void ButtonSwitcherBase::OnDestroy() {
    RemoveSubscription();
}

void UIButtonSwitcher::SetState(bool state) {
    const std::string& sprite = state ? onSprite : offSprite;
    Engine::UI::Button* target = button.Get();
    auto* image = target != nullptr ? target->GetGameObject()->GetComponent<Engine::UI::Image>() : nullptr;
    // Only the sprite for the requested state is tested: with `offSprite` empty, SetState(true)
    // still works, while SetState(false) logs and leaves the image as it was.
    if (sprite.empty() || image == nullptr) {
        Engine::Debug::LogError(MissingState, this);
        return;
    }
    image->SetSprite(sprite);
}

void UIButtonSwitcherObject::OnCloned(const Engine::CloneMap& map) {
    ButtonSwitcherBase::OnCloned(map);
    Support::Remap(map, on, off);
}

void UIButtonSwitcherObject::SetState(bool state) {
    Engine::GameObject* onObject = on.Get();
    Engine::GameObject* offObject = off.Get();
    if (onObject == nullptr || offObject == nullptr) {
        Engine::Debug::LogError(MissingState, this);
        return;
    }
    onObject->SetActive(state);
    offObject->SetActive(!state);
}

} // namespace Corvella::Effects
