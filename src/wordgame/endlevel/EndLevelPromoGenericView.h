#pragma once

// What every page of the level-completed popup's banner strip has: its index in the taken group (OrderID), its main
// button, its call-to-action button with the label of each of its two layouts (the key's translation, "Free" without
// one), the ads holder and the solo holder of which one shows, and its sale badge's flag and text. The page kinds
// (EndLevelPromoSimpleBannerView, EndLevelPromoDefaultBundleView) say what a press of the main button and of the
// blocker does. Layout members (read by the kinds' components, paths relative to the page): _mainButton,
// _ctaButton, _ctaButtonText, _ctaButtonTextSolo, _adsHolder, _soloHolder, all optional. Main thread only.

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Corvella::Effects::LayoutMembers {
struct Members;
}

namespace Corvella::Tillora {

class EndLevelPromoGenericView : public Engine::Behaviour {
public:
    // The translation of a text key; none when it has none.
    using Translate = std::function<std::optional<std::string>(const std::string& key)>;
    static constexpr const char* FreeText = "Free";

    Engine::ObjectPtr<Engine::UI::Button> _mainButton;
    Engine::ObjectPtr<Engine::UI::Button> _ctaButton;
    Engine::ObjectPtr<Engine::UI::TextLabel> _ctaButtonText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _ctaButtonTextSolo;
    Engine::ObjectPtr<Engine::GameObject> _adsHolder;
    Engine::ObjectPtr<Engine::GameObject> _soloHolder;

    Engine::UI::Button* MainButton() const noexcept { return _mainButton.Get(); }
    // `containLoader` is not used.
    virtual void SetPageOrderID(std::int32_t orderID, bool containLoader = false);
    std::int32_t OrderID() const noexcept { return orderId_; }
    // The flag and, when set, the key's translation (`badgeDefaultText` without one) as the badge's text.
    void SetupSalesBadge(bool state, const std::string& badgeTranslationKey, const std::string& badgeDefaultText,
                         const Translate& translate);
    bool SaleBadge() const noexcept { return sale_; }
    const std::string& SaleBadgeText() const noexcept { return salesBadgeText_; }
    // Each of the two labels there is shows the key's translation, "Free" without one.
    void SetCtaButtonText(const std::string& text, const Translate& translate);
    const std::string& CtaText() const noexcept { return ctaText_; }
    void SetCtaButtonVisible(bool visible);
    bool CtaButtonVisible() const noexcept { return ctaVisible_; }
    // The ads holder shown and the solo one hidden, or the reverse.
    void SetAdsImageVisibility(bool isVisible);
    bool AdsHolderShown() const noexcept { return adsHolder_; }

    virtual void MainButtonClicked() {}
    virtual void OnBlockerClicked() {}

protected:
    EndLevelPromoGenericView() = default;
    EndLevelPromoGenericView(const EndLevelPromoGenericView& other);
    void OnCloned(const Engine::CloneMap& map) override;
    static void ReadGenericMembers(const Effects::LayoutMembers::Members& m, EndLevelPromoGenericView& page);

private:
    std::int32_t orderId_ = 0;
    bool sale_ = false;
    std::string salesBadgeText_;
    std::string ctaText_;
    bool ctaVisible_ = false;
    bool adsHolder_ = false;
};

} // namespace Corvella::Tillora
