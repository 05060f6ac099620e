#include "wordgame/endlevel/EndLevelPromoSimpleBannerView.h"

namespace Corvella::Tillora {

void EndLevelPromoSimpleBannerView::Setup(std::int32_t orderId, const RollingBannerPage& banner,
                                          const Translate& translate) {
    orderId_ = orderId;
    banner_ = banner;
    ctaVisible_ = !banner.ctaTextKey.empty();
    std::optional<std::string> text = translate && ctaVisible_ ? translate(banner.ctaTextKey) : std::nullopt;
    ctaText_ = text && !text->empty() ? *text : std::string("Free");
    adsHolder_ = banner.ctaType == LevelRewardCtaType;
}

std::string EndLevelPromoSimpleBannerView::Describe() const {
    return ctaVisible_ ? ctaText_ : std::string();
}

} // namespace Corvella::Tillora
