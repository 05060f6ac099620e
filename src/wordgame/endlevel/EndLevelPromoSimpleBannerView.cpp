#include "wordgame/endlevel/EndLevelPromoSimpleBannerView.h"

#include "platform/engine/GameObject.h"
#include "platform/graphics/Sprite.h"
#include "ui/effects/EffectLayoutMembers.h"

namespace Corvella::Tillora {

EndLevelPromoSimpleBannerView::EndLevelPromoSimpleBannerView(const EndLevelPromoSimpleBannerView& other)
    : Behaviour(other), _picture(other._picture), _ctaButton(other._ctaButton), _ctaLabel(other._ctaLabel),
      _adsHolder(other._adsHolder), _soloHolder(other._soloHolder), orderId_(other.orderId_), banner_(other.banner_),
      ctaVisible_(other.ctaVisible_), ctaText_(other.ctaText_), adsHolder_(other.adsHolder_),
      background_(other.background_) {}

void EndLevelPromoSimpleBannerView::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    _picture.Reset(map.Remap(_picture.Get()));
    _ctaButton.Reset(map.Remap(_ctaButton.Get()));
    _ctaLabel.Reset(map.Remap(_ctaLabel.Get()));
    _adsHolder.Reset(map.Remap(_adsHolder.Get()));
    _soloHolder.Reset(map.Remap(_soloHolder.Get()));
}

void EndLevelPromoSimpleBannerView::Awake() {
    Behaviour::Awake();
    if (Engine::UI::Button* button = _ctaButton.Get()) {
        Engine::ObjectPtr<EndLevelPromoSimpleBannerView> self(this);
        press_ = button->OnClick().Subscribe([self] {
            if (EndLevelPromoSimpleBannerView* page = self.Get(); page != nullptr && page->pressed_) {
                page->pressed_();
            }
        });
    }
}

void EndLevelPromoSimpleBannerView::OnDestroy() {
    press_.Dispose();
    pressed_ = nullptr;
    Behaviour::OnDestroy();
}

void EndLevelPromoSimpleBannerView::Setup(std::int32_t orderId, const RollingBannerPage& banner,
                                          const Translate& translate) {
    orderId_ = orderId;
    banner_ = banner;
    ctaVisible_ = !banner.ctaTextKey.empty();
    std::optional<std::string> text = translate && ctaVisible_ ? translate(banner.ctaTextKey) : std::nullopt;
    ctaText_ = text && !text->empty() ? *text : std::string("Free");
    SetAdsImageVisibility(banner.ctaType == LevelRewardCtaType);
    if (Engine::UI::Button* button = _ctaButton.Get()) {
        button->GetGameObject()->SetActive(ctaVisible_);
    }
    if (Engine::UI::TextLabel* label = _ctaLabel.Get()) {
        label->SetText(ctaText_);
    }
    if (Engine::UI::Image* picture = _picture.Get()) {
        picture->GetGameObject()->SetActive(background_ != nullptr);
    }
}

void EndLevelPromoSimpleBannerView::SetBackground(std::shared_ptr<Engine::Sprite> sprite) {
    background_ = std::move(sprite);
    if (Engine::UI::Image* picture = _picture.Get()) {
        // The loaded picture's sprite, by the name the catalog holds it under while it lives.
        if (background_) {
            picture->SetSprite(background_->CatalogName());
        }
        picture->GetGameObject()->SetActive(background_ != nullptr);
    }
}

void EndLevelPromoSimpleBannerView::SetAdsImageVisibility(bool isVisible) {
    adsHolder_ = isVisible;
    if (Engine::GameObject* ads = _adsHolder.Get()) {
        ads->SetActive(isVisible);
    }
    if (Engine::GameObject* solo = _soloHolder.Get()) {
        solo->SetActive(!isVisible);
    }
}

std::string EndLevelPromoSimpleBannerView::Describe() const {
    return ctaVisible_ ? ctaText_ : std::string();
}

void EndLevelPromoSimpleBannerView::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    loader.RegisterComponent("EndLevelPromoSimpleBannerView", [](Engine::GameObject& go, const nlohmann::json& c,
                                                                 const Engine::UI::LayoutReaders::Later& later) {
        auto* page = go.AddComponent<EndLevelPromoSimpleBannerView>();
        const Effects::LayoutMembers::Members m{go, c, go.Name() + ".EndLevelPromoSimpleBannerView", later};
        m.Reference("_picture", page->_picture);
        m.Reference("_ctaButton", page->_ctaButton);
        m.Reference("_ctaLabel", page->_ctaLabel);
        m.Reference("_adsHolder", page->_adsHolder);
        m.Reference("_soloHolder", page->_soloHolder);
    });
}

} // namespace Corvella::Tillora
