#pragma once

// One page of the level-completed popup's banner strip: a rolling banner's picture with its call-to-action button
// (shown when the banner has a text key; its text the key's translation or "Free") and the ads holder for a
// level-reward banner instead of the solo one (EndLevelPromoGenericView). A press of the call-to-action button is
// the page's main button click: it hands the page's banner to the strip's callback.
//
// Layout component "EndLevelPromoSimpleBannerView" (the strip's page template): path _backgroudImage (image, shown
// once the picture came) and the page members of EndLevelPromoGenericView.

#include "wordgame/endlevel/EndLevelPromoGenericView.h"

#include "promotions/IEndLevelPromotions.h"

#include "framework/core/Event.h"
#include "platform/ui/Image.h"
#include "platform/ui/UILayoutLoader.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Corvella::Engine {
class Sprite;
}

namespace Corvella::Tillora {

// The strip's callback and the banner of a page.
struct PromoSimpleBannerData {
    std::function<void()> PageCallback;
    RollingBannerPage Offer;
};

class EndLevelPromoSimpleBannerView final : public EndLevelPromoGenericView {
public:
    static constexpr std::int32_t LevelRewardCtaType = 6;

    EndLevelPromoSimpleBannerView() = default;
    EndLevelPromoSimpleBannerView(const EndLevelPromoSimpleBannerView& other);

    Engine::ObjectPtr<Engine::UI::Image> _backgroudImage;

    // The page of banner `orderId` of the group.
    void Setup(std::int32_t orderId, const RollingBannerPage& banner, const Translate& translate);
    void SetBackground(std::shared_ptr<Engine::Sprite> sprite);
    // The strip's callback and the banner (the callback is what a press of the page does).
    void SetupPromoData(PromoSimpleBannerData data);
    void SetPressed(std::function<void()> pressed) { pressed_ = std::move(pressed); }
    void MainButtonClicked() override;

    const RollingBannerPage& Banner() const noexcept { return banner_; }
    const std::shared_ptr<Engine::Sprite>& Background() const noexcept { return background_; }
    const Engine::UI::Image* Picture() const noexcept { return _backgroudImage.Get(); }
    // "<text> [Open]" style line of the page for the text play: the call to action or the banner's type.
    std::string Describe() const;

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    RollingBannerPage banner_;
    std::shared_ptr<Engine::Sprite> background_;
    std::function<void()> pressed_;
    EventSubscription press_;
};

} // namespace Corvella::Tillora
