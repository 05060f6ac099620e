#pragma once

// The info line of the tapped choice on the design points bar: the choice's name, the points it earns (with
// the gold frame while it earns any) and the gift row with the item's reward (one SKU item, or the default
// bundle box for several). Main thread only.

#include "backend/images/presentation/ImageLoader.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "player/skus/SkuBundle.h"
#include "ui/effects/BaseEffect.h"
#include "ui/items/sku/GenericUISkuItemExtendetView.h"

#include <string>

namespace Corvella::Tillora {

class DesignPointsInfoView : public Engine::Behaviour {
public:
    // The log line of a price text that is not a whole number.
    static constexpr const char* NotIntError = "This value is not int";

    DesignPointsInfoView() = default;
    DesignPointsInfoView(const DesignPointsInfoView& other);

    Engine::ObjectPtr<Engine::GameObject> _infoContainer;
    Engine::ObjectPtr<Engine::UI::TextLabel> _descriptionTMP;
    Engine::ObjectPtr<Engine::UI::TextLabel> _priceTMP;
    Engine::ObjectPtr<Engine::GameObject> _priceIcon;
    Engine::ObjectPtr<Engine::GameObject> _giftTextContainer;
    Engine::ObjectPtr<GenericUISkuItemExtendetView> _rewardView;
    Engine::ObjectPtr<Engine::GameObject> _additionalRow;
    Engine::ObjectPtr<Engine::UI::Image> frameImage;
    std::string _normalFrameSprite;
    std::string _goldFrameSprite;
    Engine::ObjectPtr<Presentation::ImageLoader> _skuImageLoader;
    Engine::ObjectPtr<Effects::BaseEffect> _showEffect;
    Engine::ObjectPtr<Effects::BaseEffect> _hideEffect;

    void Show(const std::string& description);
    void Hide();
    void SetDescription(const std::string& description);
    // The points as text: empty or "0" is the normal look (no price, no gift row), any other whole number the
    // gold look with the price shown; other text is logged and takes the normal look.
    void SetPrice(const std::string& value);
    void SetDesignPointURL(const std::string& url);
    void SetGiftActive(bool active);
    void SetRewardGiftInfo(const SkuBundle& bundle);
    void SetFrame(bool normal);
    void SetViewActive(bool active);

    std::string Description() const;
    std::string Price() const;
    bool IsGiftRowShown() const;

protected:
    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Tillora
