#pragma once

// The in-app badge's view as the badge sub-states share it: the loaded badge object, which tells when the
// player taps it and shows the badge's picture with its caption. Its holder is the root's
// SharedView<InAppBadgeView>.
//
// Build makes the view the game shows under a screen's badge container: the picture as a button (its tap raises
// Clicked), with the caption on its plate at its foot. A view made without widgets keeps only what it was given.

#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/graphics/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

#include <functional>
#include <memory>
#include <string>

namespace Corvella::App {

class InAppBadgeView : public Engine::Behaviour {
public:
    static constexpr float Size = 150.0f;

    InAppBadgeView() = default;
    InAppBadgeView(const InAppBadgeView& other)
        : Behaviour(other), _button(other._button), _icon(other._icon), _textContainer(other._textContainer),
          _textBackground(other._textBackground), _caption(other._caption) {}

    Engine::ObjectPtr<Engine::UI::Button> _button;
    Engine::ObjectPtr<Engine::UI::Image> _icon;
    Engine::ObjectPtr<Engine::GameObject> _textContainer;
    Engine::ObjectPtr<Engine::GameObject> _textBackground;
    Engine::ObjectPtr<Engine::UI::TextLabel> _caption;

    // The view with its widgets under `parent`, filling it.
    static InAppBadgeView* Build(Engine::GameObject& parent) {
        Engine::GameObject* root = Engine::GameObject::Create("InAppBadgeView", &parent);
        root->AddComponent<Engine::UI::RectTransform>()->SetAnchors({0, 0}, {1, 1});
        auto* view = root->AddComponent<InAppBadgeView>();
        Engine::GameObject* icon = Engine::GameObject::Create("Badge", root);
        icon->AddComponent<Engine::UI::RectTransform>()->SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {Size, Size});
        view->_icon.Reset(icon->AddComponent<Engine::UI::Image>());
        view->_icon->SetPreserveAspect(true);
        view->_button.Reset(icon->AddComponent<Engine::UI::Button>());
        // Under the picture's button, so that the button reads as its caption.
        Engine::GameObject* text = Engine::GameObject::Create("Caption", icon);
        text->AddComponent<Engine::UI::RectTransform>()->SetPlacement({0.5f, 0}, {0.5f, 0}, {0, -10}, {Size, 44});
        Engine::GameObject* plate = Engine::GameObject::Create("Plate", text);
        plate->AddComponent<Engine::UI::RectTransform>()->SetAnchors({0, 0}, {1, 1});
        plate->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color{0.2f, 0.2f, 0.25f, 0.85f});
        Engine::GameObject* label = Engine::GameObject::Create("Label", text);
        label->AddComponent<Engine::UI::RectTransform>()->SetAnchors({0, 0}, {1, 1});
        auto* caption = label->AddComponent<Engine::UI::TextLabel>();
        caption->SetFontSize(30);
        caption->SetAlignment(Engine::UI::TextAlignment::Center);
        caption->SetRaycastTarget(false);
        view->_caption.Reset(caption);
        view->_textContainer.Reset(text);
        view->_textBackground.Reset(plate);
        text->SetActive(false);
        return view;
    }

    // Raised when the player taps the badge.
    Event<>& Clicked() noexcept { return clicked_; }
    // A tap listener calling `action`; disposing the subscription removes exactly that listener.
    [[nodiscard]] EventSubscription SubscribeOnClick(std::function<void()> action) {
        return clicked_.Subscribe(std::move(action));
    }

    // Without a caption text the caption and its plate hide; with one the caption shows `text` and the plate
    // shows as `needTextBackground` says. The icon shows `sprite`.
    void SetToActive(std::string text, bool needTextBackground, std::shared_ptr<Engine::Sprite> sprite) {
        captionShown_ = !text.empty();
        plateShown_ = captionShown_ && needTextBackground;
        caption_ = std::move(text);
        sprite_ = std::move(sprite);
        if (Engine::UI::Image* icon = _icon.Get()) {
            icon->SetSprite(sprite_ ? sprite_->CatalogName() : std::string());
        }
        if (Engine::UI::TextLabel* label = _caption.Get()) {
            label->SetText(caption_);
        }
        if (Engine::GameObject* container = _textContainer.Get()) {
            container->SetActive(captionShown_);
        }
        if (Engine::GameObject* plate = _textBackground.Get()) {
            plate->SetActive(plateShown_);
        }
    }
    const std::string& Caption() const noexcept { return caption_; }
    bool CaptionShown() const noexcept { return captionShown_; }
    bool PlateShown() const noexcept { return plateShown_; }
    const std::shared_ptr<Engine::Sprite>& Icon() const noexcept { return sprite_; }

protected:
    void OnEnable() override {
        Behaviour::OnEnable();
        if (Engine::UI::Button* button = _button.Get()) {
            pressed_ = button->OnClick().Subscribe([this] { clicked_.Raise(); });
        }
    }
    void OnDisable() override {
        pressed_.Dispose();
        Behaviour::OnDisable();
    }

private:
    Event<> clicked_;
    EventSubscription pressed_;
    std::string caption_;
    bool captionShown_ = false;
    bool plateShown_ = false;
    std::shared_ptr<Engine::Sprite> sprite_;
};

} // namespace Corvella::App
