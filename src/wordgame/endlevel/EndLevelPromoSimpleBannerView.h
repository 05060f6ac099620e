#pragma once

// One page of the level-completed popup's banner strip: a rolling banner's picture with its call-to-action button
// (shown when the banner has a text key; its text the key's translation or "Free") and the ads holder for a
// level-reward banner instead of the solo one. A click on the page hands its banner to the strip's callback.

#include "promotions/IEndLevelPromotions.h"

#include "platform/engine/Behaviour.h"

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
    EndLevelPromoSimpleBannerView(const EndLevelPromoSimpleBannerView& other) = default;

    // The page of banner `orderId` of the group.
    void Setup(std::int32_t orderId, const RollingBannerPage& banner, const Translate& translate);
    void SetBackground(std::shared_ptr<Engine::Sprite> sprite) { background_ = std::move(sprite); }

    std::int32_t OrderID() const noexcept { return orderId_; }
    const RollingBannerPage& Banner() const noexcept { return banner_; }
    bool CtaButtonVisible() const noexcept { return ctaVisible_; }
    const std::string& CtaText() const noexcept { return ctaText_; }
    bool AdsHolderShown() const noexcept { return adsHolder_; }
    const std::shared_ptr<Engine::Sprite>& Background() const noexcept { return background_; }
    // "<text> [Open]" style line of the page for the text play: the call to action or the banner's type.
    std::string Describe() const;

private:
    std::int32_t orderId_ = 0;
    RollingBannerPage banner_;
    bool ctaVisible_ = false;
    std::string ctaText_;
    bool adsHolder_ = false;
    std::shared_ptr<Engine::Sprite> background_;
};

} // namespace Corvella::Tillora
