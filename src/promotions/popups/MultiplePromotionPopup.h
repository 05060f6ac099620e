#pragma once

// The multiple promotion's popup (`triple_promotion`, 67): the time left ("Ends in 23h 59m") and a window of three
// offers of the ladder (MultiplePromotionLadder), one panel each: its reward and stages ("Free: 50 Coins",
// "Hammer 3/3"), and its button by the kind it pays with ("Claim", the coin price, "Watch", the store price), or
// "locked" / "claimed". A free, coin or video claim is granted and recorded at once; a store purchase carries the
// payload "<promotion id>, <offer id>", is granted by the feature's purchase consumer, and then shows the
// product-purchased popup. The window moves as the ladder says.
//
// Layout component "MultiplePromotionPopup" (besides the shared popup members): `_timerText` (label), and per
// panel n of 0 to 2 `_panel<n>` (a MultiplePromotionOfferItemView); template
// resources/layouts/multiple_promotion_popup.json. Main thread only.

#include "promotions/MultiplePromotionAction.h"
#include "promotions/MultiplePromotionLadder.h"
#include "promotions/popups/MultiplePromotionOfferItemView.h"

#include "ui/popups/framework/GenericPopup.h"

#include "framework/core/Event.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"

#include <array>
#include <memory>
#include <string>

namespace Corvella::Tillora {

class MultiplePromotionPopup final : public Popups::GenericPopup<MultiplePromotionInData, Popups::DummyPopupData> {
public:
    static constexpr const char* LayoutKey = "multiple_promotion_popup";
    static constexpr std::size_t PanelCount = MultiplePromotionLadder::WindowSize;

    MultiplePromotionPopup() = default;
    MultiplePromotionPopup(const MultiplePromotionPopup& other);

    Engine::ObjectPtr<Engine::UI::TextLabel> _timerText;
    std::array<Engine::ObjectPtr<MultiplePromotionOfferItemView>, PanelCount> _panels;

    const MultiplePromotionLadder* Ladder() const { return ladder_.get(); }
    // The panel's text and its button's ("" when hidden), as the player reads them.
    std::string PanelText(std::size_t index) const;
    // Presses the panel's button.
    void Press(std::size_t index);

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void Update() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<MultiplePromotionInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;

private:
    // The panels as the ladder's window holds them.
    void Render();
    void RefreshTimer();
    void Claimed(MultiplePromotionOfferItemView& panel, const SkuBundle& reward);
    void Unsubscribe();

    std::unique_ptr<MultiplePromotionLadder> ladder_;
    std::array<EventSubscription, PanelCount> claims_;
    std::shared_ptr<const Funnel> purchaseFunnel_;
    float timerIn_ = 0;
};

} // namespace Corvella::Tillora
