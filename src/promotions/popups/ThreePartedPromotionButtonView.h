#pragma once

// A three-parted promotion lobby button as the farm shows it (the default one, or the X one of the X-parted
// variants): a title with the time left, over the rules of ThreePartedPromotionButton, with the steps every
// promotion button shares (PromotionButtonViewBase). The rules show and hide the button's root, the timer group
// (`_timerHandler`; without one, the timer's label) and set the timer's text; `_image` is the button's picture. Each
// call touches only the parts that exist. Main thread only.

#include "promotions/popups/PromotionButtonViewBase.h"
#include "promotions/threeparted/ThreePartedPromotionButton.h"

#include "framework/core/Event.h"
#include "platform/ui/Image.h"

#include <memory>
#include <string>

namespace Corvella::Tillora {

class ThreePartedPromotionButtonView final : public PromotionButtonViewBase {
public:
    ThreePartedPromotionButtonView() = default;
    ThreePartedPromotionButtonView(const ThreePartedPromotionButtonView& other)
        : PromotionButtonViewBase(other), _image(other._image), _timerHandler(other._timerHandler) {}

    Engine::ObjectPtr<Engine::UI::Image> _image;
    // The timer's group (its label and what surrounds it).
    Engine::ObjectPtr<Engine::GameObject> _timerHandler;

    // (Showing the root is the rules' view's SetEnabled; the component's own SetEnabled enables the component.)
    void SetTimerEnabled(bool enabled);
    void SetTimerText(const std::string& text);
    void SetImageSprite(const std::string& sprite);

    // The rules of `kind` over this view; refreshed at once when the component is enabled.
    void SetServices(ThreePartedPromotionButton::Kind kind, ThreePartedPromotionButtonServices services);
    const ThreePartedPromotionButton* Rules() const noexcept { return rules_.get(); }
    // Raised by a press, after the rules took it.
    Event<ThreePartedPromotionButtonView&>& Pressed() { return pressed_; }

protected:
    void OnCloned(const Engine::CloneMap& map) override;
    bool HasRules() const override { return rules_ != nullptr; }
    void EnableRules() override { rules_->Enable(); }
    void RefreshRules() override { rules_->Refresh(); }
    void Press() override;

private:
    std::unique_ptr<ThreePartedPromotionButton> rules_;
    Event<ThreePartedPromotionButtonView&> pressed_;
};

// The X-parted promotion's lobby button has the same parts and behaviour.
using XThreePartedPromotionButtonView = ThreePartedPromotionButtonView;

} // namespace Corvella::Tillora
