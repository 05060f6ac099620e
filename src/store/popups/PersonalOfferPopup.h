#pragma once

// The personal offer popup ("personal_offer", 24; resources/layouts/personal_offer_popup.json): one offer on its
// bundle card with the price, the sale decorations, the background picture, the ads badge and the time left.
//
// Showing: the offer opened is reported (SendOfferOpened); an offer of visual type `Piggy` takes the piggy card,
// any other the default card, set up with the offer's option, the funnel and the placement's name as the payload
// (its buy press reports SendOfferClicked); an option on sale (a sale mode, or inside its sale window) shows "SALE!"
// (followed by "<n>%" for a percent sale), the sale badge and, for a was-price sale with a previous price, the was
// price. The timer shows the offer's time left once a second, or "N/A" without an offer.
//
// A purchase that completes (bought or failed) while the popup shows closes it with a PurchaseResultOutData marked
// purchased (with the result when bought): the action presents the reward. One that completes after the popup has
// gone (closed meanwhile, or destroyed) hands the reward popup to the placements' default queue. The grant itself
// is the feature's (the PO page's consumer), once.
//
// Layout component "PersonalOfferPopup" (besides the shared popup members): paths _bundle (a UIBundleItem),
// _piggyBundle (a PiggyExtraRewardView), _timer_Text, saleBadge, salePercentsText, wasPriceBadge, wasPriceText,
// _was_price_Handler, _adsBadge, _backgroundImage (an ImageLoader), and the list AnchoredUis (paths of
// UIAnchorePercentage rectangles, which take their positions for the screen again at each showing); every one may be
// missing. Main thread only.

#include "store/actions/PersonalOfferAction.h"
#include "store/actions/PurchaseResultOutData.h"
#include "store/bundles/PiggyExtraRewardView.h"

#include "backend/images/presentation/ImageLoader.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"
#include "ui/items/bundles/UIBundleItem.h"
#include "ui/popups/framework/GenericPopup.h"
#include "ui/widgets/UIAnchorePercentage.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class PersonalOfferPopup final : public Popups::GenericPopup<PersonalOfferPopupInData, PurchaseResultOutData> {
public:
    static constexpr const char* LayoutKey = "personal_offer_popup";
    static constexpr const char* NoTimerText = "N/A";

    PersonalOfferPopup() = default;
    PersonalOfferPopup(const PersonalOfferPopup& other);

    Engine::ObjectPtr<UIBundleItem> _bundle;
    Engine::ObjectPtr<PiggyExtraRewardView> _piggyBundle;
    Engine::ObjectPtr<Engine::UI::TextLabel> _timer_Text;
    Engine::ObjectPtr<Engine::GameObject> saleBadge;
    Engine::ObjectPtr<Engine::UI::TextLabel> salePercentsText;
    Engine::ObjectPtr<Engine::GameObject> wasPriceBadge;
    Engine::ObjectPtr<Engine::UI::TextLabel> wasPriceText;
    Engine::ObjectPtr<Engine::GameObject> _was_price_Handler;
    Engine::ObjectPtr<Engine::GameObject> _adsBadge;
    Engine::ObjectPtr<Presentation::ImageLoader> _backgroundImage;
    std::vector<Engine::ObjectPtr<Widgets::UIAnchorePercentage>> AnchoredUis;

    const std::shared_ptr<PersonalOffer>& Offer() const noexcept { return _po; }
    const std::string& Source() const noexcept { return _source; }

    void UpdateEverySecond() override;
    // The sale text of an option: "SALE!" (localized "lobby_sale"), then "<n>%" for a percent sale above 0.
    static std::string SaleText(const PaymentPageOption& option);

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void OnShowing(std::shared_ptr<PersonalOfferPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    // The bundle card's purchase-completed callback: holds the popup weakly.
    static void OnPurchaseCompleted(Engine::ObjectPtr<PersonalOfferPopup> popup,
                                    const PurchaseCompletedEventArgs& args);
    void ShowSale(const PaymentPageOption& option);
    void UpdateTimer();

    std::shared_ptr<PersonalOffer> _po;
    std::string _source;
    FunnelPtr _funnel;
};

} // namespace Corvella::Tillora
