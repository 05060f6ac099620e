#pragma once

// One page of the level-completed popup's banner strip: a rolling banner's picture with its call-to-action button
// (shown when the banner has a text key; its text the key's translation or "Free") and the ads holder for a
// level-reward banner instead of the solo one (SetAdsImageVisibility). A click on the page hands its banner to the
// strip's callback.
//
// Layout component "EndLevelPromoSimpleBannerView" (the strip's page template): paths _picture (image, shown once
// the picture came), _ctaButton (button, hidden without a text key; its press is the page's click) and _ctaLabel
// (label of the call-to-action text), _adsHolder and _soloHolder (objects, optional: one of them shows).

#include "promotions/IEndLevelPromotions.h"

#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Engine {
class Sprite;
}

namespace Corvella::Tillora {

class EndLevelPromoSimpleBannerView final : public Engine::Behaviour {
public:
    // The translation of a text key; none when it has none.
    using Translate = std::function<std::optional<std::string>(const std::string& key)>;
    static constexpr std::int32_t LevelRewardCtaType = 6;

    EndLevelPromoSimpleBannerView() = default;
    EndLevelPromoSimpleBannerView(const EndLevelPromoSimpleBannerView& other);

    Engine::ObjectPtr<Engine::UI::Image> _picture;
    Engine::ObjectPtr<Engine::UI::Button> _ctaButton;
    Engine::ObjectPtr<Engine::UI::TextLabel> _ctaLabel;
    Engine::ObjectPtr<Engine::GameObject> _adsHolder;
    Engine::ObjectPtr<Engine::GameObject> _soloHolder;

    // The page of banner `orderId` of the group.
    void Setup(std::int32_t orderId, const RollingBannerPage& banner, const Translate& translate);
    void SetBackground(std::shared_ptr<Engine::Sprite> sprite);
    // The ads holder shown and the solo one hidden, or the reverse.
    void SetAdsImageVisibility(bool isVisible);
    // What a press of the call-to-action button does (the strip's click of this page).
    void SetPressed(std::function<void()> pressed) { pressed_ = std::move(pressed); }

    std::int32_t OrderID() const noexcept { return orderId_; }
    const RollingBannerPage& Banner() const noexcept { return banner_; }
    bool CtaButtonVisible() const noexcept { return ctaVisible_; }
    const std::string& CtaText() const noexcept { return ctaText_; }
    bool AdsHolderShown() const noexcept { return adsHolder_; }
    const std::shared_ptr<Engine::Sprite>& Background() const noexcept { return background_; }
    const Engine::UI::Image* Picture() const noexcept { return _picture.Get(); }
    // "<text> [Open]" style line of the page for the text play: the call to action or the banner's type.
    std::string Describe() const;

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    std::int32_t orderId_ = 0;
    RollingBannerPage banner_;
    bool ctaVisible_ = false;
    std::string ctaText_;
    bool adsHolder_ = false;
    std::shared_ptr<Engine::Sprite> background_;
    std::function<void()> pressed_;
    EventSubscription press_;
};

} // namespace Corvella::Tillora
