#pragma once

// The multiple promotion's button as the screens show it: "Promotion" with the time left ("Promotion 9y"), over the
// button rules of MultiplePromotionButton (when it shows, the timer, the press). The component sits on an object
// that stays active (the screen's), so that it can show its hidden button; it refreshes once a second of real
// time while enabled. Main thread only.

#include "promotions/MultiplePromotionButton.h"
#include "promotions/popups/PromotionSprite.h"

#include "backend/images/IImageLoader.h"

#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

#include <memory>

namespace Corvella::Tillora {

class MultiplePromotionButtonView final : public Engine::Behaviour {
public:
    static constexpr const char* Title = "Promotion";

    MultiplePromotionButtonView() = default;
    MultiplePromotionButtonView(const MultiplePromotionButtonView& other);

    // The button's root (hidden while the promotion does not show), its button, its timer's label and the image
    // of the promotion's remote icon (shown once one has loaded; none: the icon is not loaded).
    Engine::ObjectPtr<Engine::GameObject> _root;
    Engine::ObjectPtr<Engine::UI::Button> _button;
    Engine::ObjectPtr<Engine::UI::TextLabel> _timerText;
    Engine::ObjectPtr<Engine::UI::Image> _icon;

    static constexpr const char* IconKind = "multi_po";

    // The rules over this view, the remote icon through `images` (none: the built-in look stays); refreshed at
    // once when the component is enabled. The icon's load ends with the component.
    void SetServices(MultiplePromotionButtonServices services, std::shared_ptr<Assets::IImageLoader> images = nullptr);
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
