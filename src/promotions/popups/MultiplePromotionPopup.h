#pragma once

// The multiple promotion's popup (`triple_promotion`, 67): the time left ("Ends in 23h 59m") and a window of three
// offers of the ladder (MultiplePromotionLadder), one panel each: its reward and stages ("Free: 50 Coins",
// "Hammer 3/3"), and its button by the kind it pays with ("Claim", the coin price, "Watch", the store price), or
// "locked" / "claimed". A free, coin or video claim is granted and recorded at once; a store purchase carries the
// payload "<promotion id>, <offer id>", is granted by the feature's purchase consumer, and then shows the
// product-purchased popup. The window moves as the ladder says.
//
// Layout component "MultiplePromotionPopup" (besides the shared popup members): `_timerText` (label), and per
// panel n of 0 to 2 `_panel<n>Text` (label), `_panel<n>Button` (button), `_panel<n>ButtonText` (label); template
// resources/layouts/multiple_promotion_popup.json. Main thread only.

#include "promotions/MultiplePromotionAction.h"
#include "promotions/MultiplePromotionLadder.h"

#include "ui/popups/framework/GenericPopup.h"

#include "framework/core/Event.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

class PaymentPageOption;
class PlacementCollection;

// What the popup needs of the game, set by the game's composition.
struct MultiplePromotionPopupServices {
    std::function<std::shared_ptr<MultiplePromotionFeature>()> Feature;
    std::shared_ptr<IPurchasingApi> Purchasing;
    // The store option of a Hard offer's option group on the Promotion page (none: no price, not payable).
    std::function<std::shared_ptr<const PaymentPageOption>(std::int32_t groupId)> Option;
    // A rewarded video can show for the placement "MultiplePromotion"; and showing one for the showing's purchase
    // funnel: `rewarded` once it paid, `ended` once its flow is over, watched or not (after `rewarded`).
    std::function<bool()> CanShowVideo;
    std::function<void(const std::string& purchaseFunnelId, std::function<void()> rewarded,
                       std::function<void()> ended)>
        ShowVideo;
    // The time left as the player reads it.
    std::function<std::string(std::chrono::seconds)> TimerText;
    std::shared_ptr<PlacementCollection> Placements;

    static MultiplePromotionPopupServices& Current();
};

class MultiplePromotionPopup final : public Popups::GenericPopup<MultiplePromotionInData, Popups::DummyPopupData> {
public:
    static constexpr const char* LayoutKey = "multiple_promotion_popup";
    static constexpr std::size_t PanelCount = MultiplePromotionLadder::WindowSize;

    struct PanelWidgets {
        Engine::ObjectPtr<Engine::UI::TextLabel> text;
        Engine::ObjectPtr<Engine::UI::Button> button;
        Engine::ObjectPtr<Engine::UI::TextLabel> buttonText;
    };

    MultiplePromotionPopup() = default;
    MultiplePromotionPopup(const MultiplePromotionPopup& other);

    Engine::ObjectPtr<Engine::UI::TextLabel> _timerText;
    std::array<PanelWidgets, PanelCount> _panels;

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
    MultiPromotionOfferType KindOf(const MultiplePromotionOfferData& offer) const;
    void Render();
    void RefreshTimer();
    void Claimed(std::int32_t offerId, MultiPromotionOfferType kind, const SkuBundle& reward);
    void Unsubscribe();

    std::unique_ptr<MultiplePromotionLadder> ladder_;
    std::array<EventSubscription, PanelCount> clicks_;
    std::shared_ptr<const Funnel> purchaseFunnel_;
    float timerIn_ = 0;
    bool purchasing_ = false;
    // A video runs for the open panel: it pays once, and the panel takes no press meanwhile.
    bool watching_ = false;
};

} // namespace Corvella::Tillora
