#pragma once

// The multiple promotion's button as the screens show it: "Promotion" with the time left ("Promotion 9y"), over the
// button rules of MultiplePromotionButton (when it shows, the timer, the press). The component sits on an object
// that stays active (the screen's), so that it can show its hidden button; it refreshes once a second of real
// time while enabled. Main thread only.

#include "promotions/MultiplePromotionButton.h"

#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

#include <memory>

namespace Corvella::Tillora {

class MultiplePromotionButtonView final : public Engine::Behaviour {
public:
    static constexpr const char* Title = "Promotion";

    MultiplePromotionButtonView() = default;
    MultiplePromotionButtonView(const MultiplePromotionButtonView& other);

    // The button's root (hidden while the promotion does not show), its button and its timer's label.
    Engine::ObjectPtr<Engine::GameObject> _root;
    Engine::ObjectPtr<Engine::UI::Button> _button;
    Engine::ObjectPtr<Engine::UI::TextLabel> _timerText;

    // The rules over this view; refreshed at once when the component is enabled.
    void SetServices(MultiplePromotionButtonServices services);
    const MultiplePromotionButton* Rules() const noexcept { return rules_.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Start();

    std::unique_ptr<MultiplePromotionButton> rules_;
    EventSubscription click_;
    float nextRefreshIn_ = 0;
};

} // namespace Corvella::Tillora
