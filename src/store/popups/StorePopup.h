#pragma once

// The list store popup ("store", template resources/layouts/store_popup.json): a list of the store page's
// options for the player's option segment, with a free-coins-for-video cell first when a video may show for
// "StoreItem". The options are sorted by ordinal, one on sale first of two with the same ordinal; an option whose
// bundle is endless no-ads alone is left out for a player who owns endless no-ads; an option of more than one
// item gets the big cell, the others the small one. The panels above the list (StorePopupPanels: the out-of-coins
// line, shown when the player was sent for lack of coins, and the stamp card panel) are the redesigned popup's too.
// Showing sends "store_shown", hiding "store_closed" (the funnel, the purchase service's store
// source, the page's id and type, the game funnel; "trigger" "booster_multiple_offers" for a funnel from
// "BuyMultipleBoosters").
//
// Any end of a cell's purchase closes the popup, not cancelled, with PurchaseResultOutData of the result (none
// for a failed or cancelled attempt): the store action then presents the reward. A purchase that ends when the
// popup no longer shows (closed meanwhile, or gone) queues the reward popup itself at priority 0, so that a
// purchase is presented whatever happened to the popup; it is granted once, by the purchase manager.
//
// Layout component "StorePopup" (besides the shared popup members): paths _bigBundlePrefab, _smallBundlePrefab
// (store cards), _adsBundlePrefab (the free card), _contentRect (rectangle), _headerImage (image), buyBlocker
// (object), _panels (the node placing StorePopupPanels); flag _reloadImageOnOpening. The cell templates sit inactive
// in the layout. Main thread only.

#include "store/actions/PurchaseResultOutData.h"
#include "store/actions/StorePopupInData.h"

#include "framework/common/Funnel.h"

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"
#include "store/engine/PurchaseEvents.h"
#include "store/pages/PaymentPage.h"
#include "store/popups/StorePopupPanels.h"
#include "ui/items/bundles/UIAdsBundleItem.h"
#include "ui/items/bundles/UIBundleItem.h"
#include "ui/popups/framework/GenericPopup.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class StorePopup final : public Popups::GenericPopup<StorePopupInData, PurchaseResultOutData> {
public:
    static constexpr const char* LayoutKey = "store_popup";
    static constexpr const char* VideoPlacement = "StoreItem";
    static constexpr const char* ShownEvent = "store_shown";
    static constexpr const char* ClosedEvent = "store_closed";
    // "store_shown" or "store_closed" with the funnel, the purchasing's source, the page (its type also without a
    // page when `typeWithoutPage`, as an empty text) and, for a showing from the boosters' multiple offers, their
    // trigger. Both store popups send their events through it.
    static void SendStoreEvent(const char* name, const std::shared_ptr<const Funnel>& funnel,
                               const std::shared_ptr<PaymentPage>& page, bool typeWithoutPage);

    StorePopup() = default;
    StorePopup(const StorePopup& other);

    Engine::ObjectPtr<UIBundleItem> _bigBundlePrefab;
    Engine::ObjectPtr<UIBundleItem> _smallBundlePrefab;
    Engine::ObjectPtr<UIAdsBundleItem> _adsBundlePrefab;
    Engine::ObjectPtr<Engine::UI::RectTransform> _contentRect;
    Engine::ObjectPtr<Engine::UI::Image> _headerImage;
    bool _reloadImageOnOpening = true;
    Engine::ObjectPtr<Engine::GameObject> buyBlocker;
    // The out-of-coins line and the stamp card panel, when the layout places them.
    Engine::ObjectPtr<StorePopupPanels> _panels;

    // Builds the list again.
    void UpdatePayments(bool reloadImage) { GenerateBundles(reloadImage); }

    const std::vector<Engine::ObjectPtr<UIBundleItem>>& Bundles() const noexcept { return _bundles; }
    UIAdsBundleItem* VideoCell() const noexcept { return _cachedAdsBundleItem.Get(); }
    const std::shared_ptr<PaymentPage>& Page() const noexcept { return _paymentPage; }

    // The player owns endless no-ads (the largest duration of the inventory's timer, or more than 365,000 days).
    static bool IsEndlessNoAds(SkuDuration timeLeft);
    // The bundle is exactly one endless no-ads item.
    static bool IsEndlessNoAdsBundle(const SkuBundle& bundle);
    // The options in the list's order: by ordinal, ascending; of two with one ordinal, the one on sale first.
    static void SortOptions(std::vector<PaymentPage::OptionPtr>& options);

    // The popup's component, with the shared panels read from `layouts` (resources/layouts).
    static void RegisterLayout(Engine::UI::UILayoutLoader& loader, const std::filesystem::path& layouts);

protected:
    void OnShowing(std::shared_ptr<StorePopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void GenerateBundles(bool reloadImage);
    void ClearBundles();
    void OnPurchaseCompleted(const PurchaseCompletedEventArgs& args);
    void SendEvent(const char* name) const;

    std::shared_ptr<PaymentPage> _paymentPage;
    std::vector<Engine::ObjectPtr<UIBundleItem>> _bundles;
    Engine::ObjectPtr<UIAdsBundleItem> _cachedAdsBundleItem;
    std::shared_ptr<const Funnel> _funnel;
};

} // namespace Corvella::Tillora
