/*
 * Fills one banner page and forwards its button press to a stored callback. Setup writes the
 * banner's texts and holders, SetBackground shows the picture when it arrives, and SetPressed or
 * SetupPromoData supplies the callback. Awake ties the button to MainButtonClicked, which looks
 * the callback up at press time, so it may be set or replaced after Awake.
 */
#include "wordgame/endlevel/EndLevelPromoSimpleBannerView.h"

#include "platform/engine/GameObject.h"
#include "platform/graphics/Sprite.h"
#include "ui/effects/EffectLayoutMembers.h"

namespace Corvella::Tillora {

// The callback and the button subscription are not copied: a clone starts without a callback and
// makes its own subscription in Awake.
EndLevelPromoSimpleBannerView::EndLevelPromoSimpleBannerView(const EndLevelPromoSimpleBannerView& other)
    : EndLevelPromoGenericView(other), _backgroudImage(other._backgroudImage), banner_(other.banner_),
      background_(other.background_) {}

void EndLevelPromoSimpleBannerView::OnCloned(const Engine::CloneMap& map) {
    EndLevelPromoGenericView::OnCloned(map);
    _backgroudImage.Reset(map.Remap(_backgroudImage.Get()));
}

void EndLevelPromoSimpleBannerView::Awake() {
    EndLevelPromoGenericView::Awake();
    // The call-to-action button is the page's main button unless the page has one of its own.
    Engine::UI::Button* button = _mainButton.Get() != nullptr ? _mainButton.Get() : _ctaButton.Get();
    if (button != nullptr) {
        // The handler reaches the page through an ObjectPtr, so a press that comes after the page
        // is gone finds null and does nothing.
        Engine::ObjectPtr<EndLevelPromoSimpleBannerView> self(this);
        press_ = button->OnClick().Subscribe([self] {
            if (EndLevelPromoSimpleBannerView* page = self.Get()) {
                page->MainButtonClicked();
            }
        });
    }
}

void EndLevelPromoSimpleBannerView::OnDestroy() {
    press_.Dispose();
    pressed_ = nullptr;
    EndLevelPromoGenericView::OnDestroy();
}

void EndLevelPromoSimpleBannerView::MainButtonClicked() {
    if (pressed_) {
        pressed_();
    }
}

void EndLevelPromoSimpleBannerView::SetupPromoData(PromoSimpleBannerData data) {
    pressed_ = std::move(data.PageCallback);
    banner_ = std::move(data.Offer);
}

// The press callback is left as it is, so it can be set before or after this call. A banner with
// an empty text key still gets "Free" as its text, but its button is hidden.
void EndLevelPromoSimpleBannerView::Setup(std::int32_t orderId, const RollingBannerPage& banner,
                                          const Translate& translate) {
    SetPageOrderID(orderId);
    banner_ = banner;
    SetCtaButtonText(banner.ctaTextKey, translate);
    SetCtaButtonVisible(!banner.ctaTextKey.empty());
    SetAdsImageVisibility(banner.ctaType == LevelRewardCtaType);
    // Hides the image object until there is a picture; a page set up again keeps showing the one
    // it has.
    if (Engine::UI::Image* picture = _backgroudImage.Get()) {
        picture->GetGameObject()->SetActive(background_ != nullptr);
    }
}

void EndLevelPromoSimpleBannerView::SetBackground(std::shared_ptr<Engine::Sprite> sprite) {
    // The image is given only a catalog name, so this member is what makes the page hold on to the
    // sprite. Passing null hides the image object.
    background_ = std::move(sprite);
    if (Engine::UI::Image* picture = _backgroudImage.Get()) {
        // The loaded picture's sprite, by the name the catalog holds it under while it lives.
        if (background_) {
            picture->SetSprite(background_->CatalogName());
        }
        picture->GetGameObject()->SetActive(background_ != nullptr);
    }
}

// Gives an empty string while the call-to-action button is hidden.
std::string EndLevelPromoSimpleBannerView::Describe() const {
    return CtaButtonVisible() ? CtaText() : std::string();
}

void EndLevelPromoSimpleBannerView::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    loader.RegisterComponent("EndLevelPromoSimpleBannerView", [](Engine::GameObject& go, const nlohmann::json& c,
                                                                 const Engine::UI::LayoutReaders::Later& later) {
        auto* page = go.AddComponent<EndLevelPromoSimpleBannerView>();
        const Effects::LayoutMembers::Members m{go, c, go.Name() + ".EndLevelPromoSimpleBannerView", later};
        m.Reference("_backgroudImage", page->_backgroudImage);
        ReadGenericMembers(m, *page);
    });
}

} // namespace Corvella::Tillora
