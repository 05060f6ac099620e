#pragma once

// A three-parted promotion lobby button as the farm shows it (the default one, or the X one of the X-parted
// variants): a title with the time left, over the rules of ThreePartedPromotionButton. The component sits on an
// object that stays active, so that it can show its hidden button; it refreshes once a second of real time while
// enabled, and listens to its button only while enabled. Main thread only.

#include "promotions/threeparted/ThreePartedPromotionButton.h"

#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

#include <memory>

namespace Corvella::Tillora {

class ThreePartedPromotionButtonView final : public Engine::Behaviour {
public:
    ThreePartedPromotionButtonView() = default;
    ThreePartedPromotionButtonView(const ThreePartedPromotionButtonView& other);

    // The button's root (hidden while the button does not show), its button and its timer's label.
    Engine::ObjectPtr<Engine::GameObject> _root;
    Engine::ObjectPtr<Engine::UI::Button> _button;
    Engine::ObjectPtr<Engine::UI::TextLabel> _timerText;

    // The rules of `kind` over this view; refreshed at once when the component is enabled.
    void SetServices(ThreePartedPromotionButton::Kind kind, ThreePartedPromotionButtonServices services);
    const ThreePartedPromotionButton* Rules() const noexcept { return rules_.get(); }
    // Raised by a press, after the rules took it.
    Event<ThreePartedPromotionButtonView&>& Pressed() { return pressed_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Start();

    std::unique_ptr<ThreePartedPromotionButton> rules_;
    Event<ThreePartedPromotionButtonView&> pressed_;
    EventSubscription click_;
    float nextRefreshIn_ = 0;
};

} // namespace Corvella::Tillora
